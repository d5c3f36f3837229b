#include "platform/video/ffmpeg_library.h"

#include <dlfcn.h>
#include <mutex>

namespace qt::ffmpeg {

namespace {

#define QT_STRINGIFY2(x) #x
#define QT_STRINGIFY(x) QT_STRINGIFY2(x)

// The libraries of the major versions the game was built against.
struct Sonames {
    const char* avutil = "libavutil.so." QT_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
    const char* avcodec = "libavcodec.so." QT_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
    const char* avformat = "libavformat.so." QT_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
    const char* swscale = "libswscale.so." QT_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);
};

struct Handles {
    void* avutil = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
    void* swscale = nullptr;
};

std::string loadOnce(Library& lib) {
    const Sonames names;
    Handles handles;
    // In dependency order; kept open for the rest of the run.
    for (auto [handle, name] :
         {std::pair{&handles.avutil, names.avutil}, std::pair{&handles.avcodec, names.avcodec},
          std::pair{&handles.avformat, names.avformat}, std::pair{&handles.swscale, names.swscale}}) {
        *handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!*handle) return std::string("cannot load ") + name + " (" + ::dlerror() + ")";
    }
#define QT_FFMPEG_RESOLVE(library, name)                                                                     \
    lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handles.library, #name));                        \
    if (!lib.name) return std::string(names.library) + " has no " #name;
    QT_FFMPEG_FUNCTIONS(QT_FFMPEG_RESOLVE)
#undef QT_FFMPEG_RESOLVE
    // FFmpeg's own lines would go to the console, past the game's log; the decoder reports its errors.
    lib.av_log_set_level(AV_LOG_FATAL);
    return {};
}

} // namespace

const Library* load(std::string& error) {
    static Library library;
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] { failure = loadOnce(library); });
    if (!failure.empty()) {
        error = "FFmpeg: " + failure;
        return nullptr;
    }
    return &library;
}

} // namespace qt::ffmpeg
