#include "platform/video/ffmpeg_library.h"

#include "platform/core/shared_library.h"

namespace qt::ffmpeg {

namespace {

#define QT_STRINGIFY2(x) #x
#define QT_STRINGIFY(x) QT_STRINGIFY2(x)

std::string open(Library& lib) {
    // The libraries of the major versions the game was built against, in dependency order.
    SharedLibrary avutil("libavutil.so." QT_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    SharedLibrary avcodec("libavcodec.so." QT_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    SharedLibrary avformat("libavformat.so." QT_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    SharedLibrary swscale("libswscale.so." QT_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
#define QT_FFMPEG_RESOLVE(library, name) library.resolve(lib.name, #name);
    QT_FFMPEG_FUNCTIONS(QT_FFMPEG_RESOLVE)
#undef QT_FFMPEG_RESOLVE
    for (const SharedLibrary* so : {&avutil, &avcodec, &avformat, &swscale})
        if (!so->problem().empty()) return so->problem();
    // FFmpeg's own lines would go to the console, past the game's log; the decoder reports its errors.
    lib.av_log_set_level(AV_LOG_FATAL);
    return {};
}

} // namespace

const Library* load(std::string& error) {
    return loadOnce<Library, open>("FFmpeg", error);
}

} // namespace qt::ffmpeg
