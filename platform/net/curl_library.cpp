/*
 * Fills the table of libcurl function pointers from the shared library and initialises curl, with
 * loadOnce running open for load.
 */
#include "platform/net/curl_library.h"

#include "platform/core/shared_library.h"

namespace qt::net::curl {

namespace {

std::string open(Library& lib) {
    SharedLibrary so("libcurl.so.4"); // the ABI of every libcurl 7.16 and later
#define QT_CURL_RESOLVE(name) so.resolve(lib.name, #name);
    QT_CURL_FUNCTIONS(QT_CURL_RESOLVE)
#undef QT_CURL_RESOLVE
    if (!so.problem().empty()) return so.problem();
    if (const CURLcode result = lib.curl_global_init(CURL_GLOBAL_DEFAULT); result != CURLE_OK)
        return std::string("curl_global_init failed (") + lib.curl_easy_strerror(result) + ")";
    return {};
}

} // namespace

const Library* load(std::string& error) {
    return loadOnce<Library, open>("libcurl", error);
}

} // namespace qt::net::curl
