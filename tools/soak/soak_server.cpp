// The content server of a soak run: the cross-promotion catalogue, its icon bundle, the promo
// videos and the notification banner on a loopback HTTPS server signed by a throwaway authority.
// Each answer is drawn at random: most are right, the rest fail as real networks do (404, 500, a
// dropped connection, a truncated body, a slow answer, or bytes that are not what was asked for).
//
//   soak_server CLIP.mp4 [SEED]
//
// Prints "base URL" and "ca FILE" on standard output once it listens, serves until SIGINT or
// SIGTERM, then prints how it answered and removes the authority.
#include "platform/core/random.h"
#include "support/https_server.h"
#include "support/test_ca.h"
#include "support/test_files.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qt::testing::Fault;
using qt::testing::Route;

constexpr const char* kCatalogue = "/games/android/crosspromotion/newcrosspromotion/gamespromotion.JSON";
constexpr const char* kBundle =
    "/games/android/crosspromotion/newcrosspromotion/crosspromotionbundle.bundlepak";
constexpr const char* kVideoFolder = "/videos/";

const std::vector<std::pair<std::string, std::string>> kGames = {
    {"com.tidewell.harborbakery", "Harbor Bakery"},
    {"com.tidewell.skyrally", "Sky Rally"},
    {"com.tidewell.pinecove", "Pine Cove"}};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The last part of a package id names its icon in the bundle.
std::string iconOf(const std::string& packageId) {
    return packageId.substr(packageId.rfind('.') + 1);
}

// Every good catalogue answer carries a newer version, so the game fetches a new bundle for it.
std::string catalogueDocument(const std::string& base, int version) {
    std::string packages, names, videos, videoPackages, titles;
    for (std::size_t i = 0; i < kGames.size(); ++i) {
        const std::string sep = i ? "," : "";
        packages += sep + "{\"name\":\"" + kGames[i].first + "\"}";
        names += sep + "{\"name\":\"" + kGames[i].second + "\"}";
        videos += sep + "{\"name\":\"" + base + kVideoFolder + iconOf(kGames[i].first) + ".mp4\"}";
        videoPackages += sep + "{\"name\":\"" + kGames[i].first + "\"}";
        titles += sep + "{\"name\":\"" + kGames[i].second + "\"}";
    }
    return "{\"Version\":" + std::to_string(version) + ",\"PackagesURL\":[" + packages +
           "],\"PackagesNAME\":[" + names + "],\"VideoURL\":[" + videos + "],\"VideoPackageNAME\":[" +
           videoPackages + "],\"VideoTITLE\":[" + titles + "]}";
}

std::string iconBundle() {
    std::vector<std::pair<std::string, std::string>> entries;
    unsigned colour = 0x3080c0ffu;
    for (const auto& game : kGames)
        entries.emplace_back(iconOf(game.first) + ".png",
                             qt::testing::pngImage(64, 64, colour += 0x20100000u));
    return qt::testing::zipArchive(entries);
}

class Answers {
  public:
    Answers(std::string base, std::string clip, unsigned seed)
        : base_(std::move(base)), clip_(std::move(clip)), bundle_(iconBundle()), random_(seed) {}

    // Called under the server's lock: one request at a time.
    Route answer(const std::string& path) {
        std::string body;
        if (path == kCatalogue)
            body = catalogueDocument(base_, version_ + 1);
        else if (path == kBundle)
            body = bundle_;
        else if (path.rfind(kVideoFolder, 0) == 0)
            body = clip_;
        else if (path.rfind("/games/android/notificationbanner/", 0) == 0)
            body = qt::testing::pngImage(32, 16);
        else
            return tally("unknown path 404", {.status = 404, .body = "not here"});
        const int roll = random_.range(0, 100);
        if (roll < 10) return tally("404", {.status = 404, .body = "not here"});
        if (roll < 20) return tally("500", {.status = 500, .body = "server error"});
        if (roll < 30) return tally("dropped", {.fault = Fault::Drop});
        if (roll < 40) return tally("truncated", {.body = body, .fault = Fault::Truncate});
        if (roll < 47) return tally("garbage", {.body = garbage(body.size())});
        if (roll < 55) {
            const double delay = 0.5 + 3.5 * random_.fraction();
            return tally("slow", {.body = body, .fault = Fault::Slow, .delaySeconds = delay});
        }
        if (path == kCatalogue) ++version_;
        return tally("ok", {.body = body});
    }

    void report() const {
        std::printf("served");
        for (const auto& [what, count] : tally_)
            std::printf(" %s=%d", what.c_str(), count);
        std::printf("\n");
    }

  private:
    Route tally(const std::string& what, Route r) {
        ++tally_[what];
        return r;
    }
    std::string garbage(std::size_t size) {
        std::string bytes(std::max<std::size_t>(size / 4, 16), '\0');
        for (char& c : bytes)
            c = char(random_.below(256));
        return bytes;
    }

    std::string base_, clip_, bundle_;
    qt::Random random_;
    int version_ = 0;
    std::map<std::string, int> tally_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: soak_server CLIP.mp4 [SEED]\n");
        return 2;
    }
    const std::string clip = readFile(argv[1]);
    if (clip.empty()) {
        std::fprintf(stderr, "soak_server: cannot read %s\n", argv[1]);
        return 2;
    }
    // Blocked before the server's threads start, so only sigwait below sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    const auto& certs = qt::testing::testCertificates();
    {
        qt::testing::HttpsServer server(certs.serverCert, certs.serverKey);
        Answers chosen(server.base(), clip, argc > 2 ? unsigned(std::stoul(argv[2])) : 1u);
        server.respondWith([&](const std::string& path) { return chosen.answer(path); });
        std::printf("base %s\nca %s\n", server.base().c_str(), certs.authority.c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
        server.respondWith({});
        chosen.report();
    }
    return 0;
}
