#include "platform/net/curl_library.h"

#include <dlfcn.h>
#include <mutex>

namespace qt::net::curl {

namespace {

constexpr const char* kSoname = "libcurl.so.4"; // the ABI of every libcurl 7.16 and later

std::string loadOnce(Library& lib) {
    void* handle = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL); // kept open for the rest of the run
    if (!handle) return std::string("cannot load ") + kSoname + " (" + ::dlerror() + ")";
#define QT_CURL_RESOLVE(name)                                                                                \
    lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, #name));                                 \
    if (!lib.name) return std::string(kSoname) + " has no " #name;
    QT_CURL_FUNCTIONS(QT_CURL_RESOLVE)
#undef QT_CURL_RESOLVE
    if (const CURLcode result = lib.curl_global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK)
        return std::string("curl_global_init failed (") + lib.curl_easy_strerror(result) + ")";
    return {};
}

} // namespace

const Library* load(std::string& error) {
    static Library library;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] { failure = loadOnce(library); });
    if (!failure.empty()) {
        error = "libcurl: " + failure;
        return nullptr;
    }
    return &library;
}

} // namespace qt::net::curl
