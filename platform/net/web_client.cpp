#include "platform/net/web_client.h"

#include "platform/core/engine.h"
#include "platform/net/curl_easy.h"

#include <algorithm>

namespace qt::net {

namespace {
WebClient* gCurrent = nullptr;
}

struct WebClient::Transfer {
    Request request;
    EasyTransfer easy;
};

WebClient::WebClient(Engine& engine) : engine_(engine) {
    ensureCurlInitialised();
    trust_ = trustFromSetting(engine.settings.text("contentCaFile", ""), engine.log);
    multi_ = curl_multi_init();
    engine_.addSystem(this);
    gCurrent = this;
}

WebClient::~WebClient() {
    if (gCurrent == this) gCurrent = nullptr;
    engine_.removeSystem(this);
    while (!transfers_.empty())
        remove(transfers_.size() - 1);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebClient* WebClient::current() {
    return gCurrent;
}

Request WebClient::get(const std::string& url, const Limits& limits) {
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<WebRequest>(url);
    t->easy.easy = curl_easy_init();
    t->easy.body = &t->request->receiving();
    configureEasy(t->easy, url, limits, trust_, "https");
    curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy.easy);
    Request request = t->request;
    transfers_.push_back(std::move(t));
    return request;
}

void WebClient::pump() {
    if (transfers_.empty()) return;
    // A request nobody holds any more is cancelled rather than finished.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.use_count() == 1) remove(i);

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                     [&](const auto& t) { return t->easy.easy == msg->easy_handle; });
        if (it == transfers_.end()) continue;
        finish(**it, msg->data.result);
        remove(std::size_t(it - transfers_.begin()));
    }
}

void WebClient::finish(Transfer& t, int result) {
    long status = 0;
    curl_easy_getinfo(t.easy.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->finish(status, transferError(t.easy, CURLcode(result), status));
}

void WebClient::remove(std::size_t index) {
    CURL* easy = transfers_[index]->easy.easy;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    transfers_.erase(transfers_.begin() + std::ptrdiff_t(index));
}

} // namespace qt::net
