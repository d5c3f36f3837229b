#pragma once
// An engine with a data folder of its own, a web client that trusts the test authority, and a
// loopback HTTPS server as the content server. The log is kept (the catalogue switches it off).

#include "platform/core/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/reachability.h"
#include "platform/core/settings.h"
#include "platform/net/web_client.h"
#include "support/https_server.h"
#include "support/test_ca.h"
#include "support/test_files.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace qt::testing {

inline constexpr const char* kCatalogueRoute =
    "/games/android/crosspromotion/newcrosspromotion/gamespromotion.JSON";
inline constexpr const char* kBundleRoute =
    "/games/android/crosspromotion/newcrosspromotion/crosspromotionbundle.bundlepak";

class PromoTest : public ::testing::Test {
  protected:
    std::vector<std::string> lines; // declared first: outlives the engine's teardown
    std::filesystem::path data;
    Engine engine;
    HttpsServer server{testCertificates().serverCert, testCertificates().serverKey};
    net::WebClient* client = nullptr; // the engine's
    std::function<bool()> busy;       // work besides transfers that settle() waits for

    PromoTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data =
            std::filesystem::temp_directory_path() / ("qt-promo-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine.setDataDir(data.string());
        engine.prefs.open("", &engine.log);
        engine.log.setForceEnabled(true);
        engine.log.setSink([this](bool, const std::string& l) { lines.push_back(l); });
        engine.settings.set("contentServer", server.base());
        engine.settings.set("contentCaFile", testCertificates().authority);
        client = &engine.addSystem<net::WebClient>();
        setInternetReachability(Reachability::ViaLocalNetwork);
    }
    ~PromoTest() override {
        engine.shutdown();
        std::filesystem::remove_all(data);
    }

    std::string cataloguePath() const { return (data / "Resources/crosspromotion.json").string(); }
    std::string bundlePath() const { return (data / "Resources/crosspromotionbundle.bundlepak").string(); }

    void cache(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(writeFileAtomically(path, bytes, error)) << error;
    }
    std::string read(const std::string& path) const {
        std::string bytes;
        return readSmallFile(path, 64 << 20, bytes) ? bytes : "<missing>";
    }

    void frame() {
        engine.runFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until nothing has been in flight (transfers, and whatever `busy` says) for a few frames in a row
    // (a routine that saw an answer may start its next request in the frame after), for at most `seconds`.
    void settle(double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int quiet = 0; quiet < 4 && std::chrono::steady_clock::now() < until;) {
            frame();
            quiet = client->activeTransfers() > 0 || (busy && busy()) ? 0 : quiet + 1;
        }
    }

    bool logged(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// A catalogue document: (package id, name) for the shelf and (url, package, title) for the videos.
struct Game {
    std::string id, name;
};
struct Video {
    std::string url, package, title;
};
std::string catalogueDocument(const std::string& version, const std::vector<Game>& games,
                              const std::vector<Video>& videos = {});

} // namespace qt::testing
