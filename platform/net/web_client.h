#pragma once
// The web client of a run. Transfers run on a network thread of their own (libcurl's multi
// interface, waiting on the sockets there); the frame loop only hands new requests over and picks
// up finished ones, so neither the network nor setting up a secure connection ever holds up a
// frame. One client per run, reachable while it exists through `current()`; requests only take
// https addresses.

#include "platform/core/engine_system.h"
#include "platform/net/tls_trust.h"
#include "platform/net/web_request.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qt {
class Engine;
}

namespace qt::net {

namespace curl {
struct Library;
}

class WebClient : public EngineSystem {
  public:
    // Reads the "contentCaFile" setting; libcurl and the network thread wait for the first request.
    explicit WebClient(Engine& engine);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The web client of the running engine, or nullptr when it has none.
    static WebClient* current();

    Request get(const std::string& url, const Limits& limits);
    // Main thread: finished transfers reach their requests; requests nobody holds are cancelled.
    void pump();
    // Requests handed over and not yet finished.
    std::size_t activeTransfers() const { return inFlight_.size(); }

    // Step 6 of the frame: a request finished here is seen by its routine in the next frame.
    void animate(float) override { pump(); }

  private:
    struct Transfer;
    bool start(std::string& error);
    void networkLoop();

    Engine& engine_;
    TlsTrust trust_;
    const curl::Library* curl_ = nullptr;             // loaded by the first request
    void* multi_ = nullptr;                           // CURLM, used by the network thread only
    std::vector<std::shared_ptr<Transfer>> inFlight_; // main thread's view
    std::mutex mutex_;                                // guards the three lists below and stopping_
    std::vector<std::shared_ptr<Transfer>> submitted_, cancelled_, finished_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace qt::net
