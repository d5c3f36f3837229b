#pragma once
// An engine with a web client that trusts the test authority, and a loopback HTTPS server signed
// by it. `waitFor` runs frames (with a short real pause each, for the server's threads) until the
// request is done, for at most a few seconds.

#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/net/web_client.h"
#include "support/https_server.h"
#include "support/test_ca.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace qt::testing {

class NetTest : public ::testing::Test {
  protected:
    Engine engine;
    HttpsServer server{testCertificates().serverCert, testCertificates().serverKey};
    net::WebClient* client = nullptr; // the engine's

    NetTest() { startClient(testCertificates().authority); }

    void startClient(const std::string& caFile) {
        if (client) engine.removeSystem(*client);
        engine.settings.set("contentCaFile", caFile);
        client = &engine.addSystem<net::WebClient>();
    }

    void frame() {
        engine.runFrame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // True when it finished in time.
    bool waitFor(const net::Request& request, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!request->isDone() && std::chrono::steady_clock::now() < until)
            frame();
        return request->isDone();
    }
};

} // namespace qt::testing
