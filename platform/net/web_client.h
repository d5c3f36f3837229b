#pragma once
// The web client of a run: every transfer advances a little in each frame (libcurl's multi
// interface, never waiting on a socket), so no frame is held up by the network. One client per
// run, reachable while it exists through `current()`; requests only take https addresses.

#include "platform/core/engine_system.h"
#include "platform/net/tls_trust.h"
#include "platform/net/web_request.h"

#include <memory>
#include <vector>

namespace qt {
class Engine;
}

namespace qt::net {

class WebClient : public EngineSystem {
  public:
    // Reads the "contentCaFile" setting and adds itself to the engine's systems.
    explicit WebClient(Engine& engine);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    static WebClient* current();

    Request get(const std::string& url, const Limits& limits);
    // Moves every transfer on as far as the sockets allow now, and finishes the completed ones.
    void pump();
    std::size_t activeTransfers() const { return transfers_.size(); }

    // Step 6 of the frame: a request finished here is seen by its routine in the next frame.
    void animate(float) override { pump(); }

  private:
    struct Transfer;
    void finish(Transfer& t, int result);
    void remove(std::size_t index);

    Engine& engine_;
    TlsTrust trust_;
    void* multi_ = nullptr; // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace qt::net
