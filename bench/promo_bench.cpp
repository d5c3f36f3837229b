// Cross-promotion costs on the frame loop: the web client's frame step while the catalogue, the
// icon bundle and a promo video download at once from a loopback HTTPS server, and decoding the
// 640 x 360 promo clip into the popup's texture.
#include "platform/core/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/net/web_client.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_decoder.h"
#include "support/https_server.h"
#include "support/test_ca.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace {
using namespace qt;

// One frame's web step with three transfers in flight (1 MB catalogue, 8 MB bundle, 24 MB video:
// each is restarted once done). Loopback delivers faster than any phone network, so each frame
// finds as much data waiting as a socket buffer holds: the worst case for the frame.
void BM_WebStepWithThreeDownloads(benchmark::State& state) {
    Engine engine;
    engine.settings.set("contentCaFile", testing::testCertificates().authority);
    net::WebClient& client = engine.addSystem<net::WebClient>();
    testing::HttpsServer server(testing::testCertificates().serverCert,
                                testing::testCertificates().serverKey);
    const char* paths[3] = {"/catalogue.json", "/bundle.bundlepak", "/video.mp4"};
    const std::size_t sizes[3] = {1 << 20, 8 << 20, 24 << 20};
    for (int i = 0; i < 3; ++i)
        server.route(paths[i], {.body = std::string(sizes[i], 'x')});
    std::vector<net::Request> requests(3);
    double worst = 0;
    std::int64_t frames = 0, completed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i)
            if (!requests[i] || requests[i]->isDone()) {
                completed += requests[i] ? 1 : 0;
                requests[i] = net::get(server.base() + paths[i], {.maxBytes = sizes[i]});
            }
        // A frame's worth of wall time for the server and the sockets.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        client.pump();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    state.counters["worst_ms"] = worst;
    state.counters["downloads_done"] = double(completed);
    state.SetLabel("catalogue + bundle + video in flight");
}
BENCHMARK(BM_WebStepWithThreeDownloads)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One frame of the promo clip: decode and convert into the 640 x 360 texture's pixels.
void BM_DecodePromoFrame640x360(benchmark::State& state) {
    VideoDecoder decoder;
    std::string error;
    if (!decoder.open(builtInClip("promo_default.mp4").path, 640, 360, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!decoder.next()) {
            decoder.rewind();
            decoder.next();
        }
        benchmark::DoNotOptimize(decoder.frame().data());
    }
    state.SetLabel("MPEG-4 part 2, 640 x 360 into RGBA");
}
BENCHMARK(BM_DecodePromoFrame640x360)->Unit(benchmark::kMicrosecond);

} // namespace
