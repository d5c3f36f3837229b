#pragma once
// FFmpeg, loaded when a decoder first opens a clip instead of with the program: the game's decoder
// process loads it, and the game itself only when it has to decode in its own process. The libraries are
// the ones the game was built against (their major versions are in the names), so the headers'
// types and inline helpers hold for them.
//
//   const ffmpeg::Library* ff = ffmpeg::load(error);
//   if (ff) ff->avformat_open_input(&format, path, nullptr, &options);

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace qt::ffmpeg {

// Every FFmpeg function the video player calls.
#define QT_FFMPEG_FUNCTIONS(F)                                                                               \
    F(avutil, av_strerror)                                                                                   \
    F(avutil, av_log_set_level)                                                                              \
    F(avutil, av_pix_fmt_desc_get)                                                                           \
    F(avutil, av_get_pix_fmt_name)                                                                           \
    F(avutil, av_dict_set)                                                                                   \
    F(avutil, av_dict_free)                                                                                  \
    F(avutil, av_frame_alloc)                                                                                \
    F(avutil, av_frame_free)                                                                                 \
    F(avutil, av_frame_unref)                                                                                \
    F(avcodec, avcodec_alloc_context3)                                                                       \
    F(avcodec, avcodec_free_context)                                                                         \
    F(avcodec, avcodec_parameters_to_context)                                                                \
    F(avcodec, avcodec_open2)                                                                                \
    F(avcodec, avcodec_send_packet)                                                                          \
    F(avcodec, avcodec_receive_frame)                                                                        \
    F(avcodec, avcodec_flush_buffers)                                                                        \
    F(avcodec, av_packet_alloc)                                                                              \
    F(avcodec, av_packet_free)                                                                               \
    F(avcodec, av_packet_unref)                                                                              \
    F(avformat, avformat_open_input)                                                                         \
    F(avformat, avformat_find_stream_info)                                                                   \
    F(avformat, avformat_close_input)                                                                        \
    F(avformat, av_find_best_stream)                                                                         \
    F(avformat, av_read_frame)                                                                               \
    F(avformat, av_seek_frame)                                                                               \
    F(swscale, sws_getCachedContext)                                                                         \
    F(swscale, sws_scale)                                                                                    \
    F(swscale, sws_freeContext)

struct Library {
#define QT_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    QT_FFMPEG_FUNCTIONS(QT_FFMPEG_POINTER)
#undef QT_FFMPEG_POINTER
};

// FFmpeg, loaded at the first call (thread-safe) and kept for the rest of the run; null, with
// `error` telling why, when a library or a function is missing.
const Library* load(std::string& error);

} // namespace qt::ffmpeg
