/*
 * Runs https downloads on one network thread and delivers their results on the main thread. get
 * configures a Transfer and hands it over in submitted_; networkLoop drives it and returns it in
 * finished_; pump completes the request, so nothing is delivered unless pump is called. Those two
 * lists, cancelled_ and stopping_ are shared under mutex_, while inFlight_ belongs to the main
 * thread alone.
 */
#include "platform/net/web_client.h"

#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/net/curl_easy.h"

#include <algorithm>

namespace qt::net {

// `request` belongs to the main thread; everything else, once submitted, to the network thread
// until the transfer comes back in the finished list.
struct WebClient::Transfer {
    Request request;
    EasyTransfer easy;
    std::string body;
    long status = 0;
    std::string error;
};

WebClient::WebClient(Engine& engine) : engine_(engine) {
    trust_ = trustFromSetting(engine.settings.text("contentCaFile", ""), engine.log);
}

WebClient::~WebClient() {
    // multi_ also tells whether start succeeded; without it there is no thread to join.
    if (!multi_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_->curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The thread uses multi_ until it returns, so the cleanup has to wait for the join.
    thread_.join();
    curl_->curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// libcurl and the network thread come with the first request.
bool WebClient::start(std::string& error) {
    // A failed load leaves multi_ null, so the next get tries again.
    if (multi_) return true;
    curl_ = curl::load(error);
    if (!curl_) return false;
    multi_ = curl_->curl_multi_init();
    // Started last, because networkLoop reads curl_ and multi_ without a lock.
    thread_ = std::thread([this] { networkLoop(); });
    return true;
}

WebClient* WebClient::current() {
    return Engine::exists() ? Engine::current().system<WebClient>() : nullptr;
}

Request WebClient::get(const std::string& url, const Limits& limits) {
    auto t = std::make_shared<Transfer>();
    t->request = std::make_shared<WebRequest>(url);
    if (std::string error; !start(error)) { // no transfer without libcurl: the request fails at once
        t->request->finish(0, std::move(error));
        return t->request;
    }
    t->easy.curl = curl_;
    t->easy.easy = curl_->curl_easy_init();
    t->easy.body = &t->body;
    configureEasy(t->easy, url, limits, trust_, "https");
    // Everything in the transfer is set up by now: once it is in submitted_, the network thread
    // may use its handle at any moment.
    inFlight_.push_back(t);
    {
        std::lock_guard lock(mutex_);
        submitted_.push_back(t);
    }
    // Ends the network thread's poll early; otherwise the transfer could wait out the 100 ms
    // timeout.
    curl_->curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return t->request;
}

void WebClient::pump() {
    if (inFlight_.empty()) return;
    std::vector<std::shared_ptr<Transfer>> finished, cancelled;
    // A request nobody holds any more is cancelled rather than finished.
    for (auto it = inFlight_.begin(); it != inFlight_.end();) {
        // A count of 1 means that only the Transfer itself still holds the request.
        if ((*it)->request.use_count() == 1) {
            cancelled.push_back(*it);
            it = inFlight_.erase(it);
        } else {
            ++it;
        }
    }
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
        cancelled_.insert(cancelled_.end(), cancelled.begin(), cancelled.end());
    }
    if (!cancelled.empty()) curl_->curl_multi_wakeup(static_cast<CURLM*>(multi_));
    for (const auto& t : finished) {
        const auto it = std::find(inFlight_.begin(), inFlight_.end(), t);
        if (it == inFlight_.end()) continue; // cancelled meanwhile
        // The body is moved in before finish, so it is in place when the request completes.
        t->request->receiving() = std::move(t->body);
        t->request->finish(t->status, std::move(t->error));
        inFlight_.erase(it);
    }
}

// The network thread: adds handed-over transfers, drops cancelled ones, moves the rest on, and
// sleeps on the sockets until something happens (or it is woken).
void WebClient::networkLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::shared_ptr<Transfer>> active;
    // A handle must leave the multi handle before it is cleaned up. The body, status and error
    // live in the Transfer and outlast it.
    const auto drop = [&](const std::shared_ptr<Transfer>& t) {
        curl_->curl_multi_remove_handle(multi, t->easy.easy);
        curl_->curl_easy_cleanup(t->easy.easy);
        t->easy.easy = nullptr;
    };
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> submitted, cancelled;
        {
            std::lock_guard lock(mutex_);
            // Leaves submitted_ unswapped, so transfers that were never started are still there
            // for the cleanup at the end.
            if (stopping_) break;
            submitted.swap(submitted_);
            cancelled.swap(cancelled_);
        }
        // Submissions go before cancellations: a transfer submitted and cancelled between two
        // turns is in both lists, and must be in active for the cancellation to find it.
        for (const auto& t : submitted) {
            curl_->curl_multi_add_handle(multi, t->easy.easy);
            active.push_back(t);
        }
        for (const auto& t : cancelled) {
            const auto it = std::find(active.begin(), active.end(), t);
            if (it == active.end()) continue; // already finished
            drop(t);
            active.erase(it);
        }
        int running = 0;
        curl_->curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_->curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(active.begin(), active.end(),
                                         [&](const auto& t) { return t->easy.easy == msg->easy_handle; });
            if (it == active.end()) continue;
            // A copy of the pointer, since erasing the entry from active would otherwise end the
            // reference still needed for finished_.
            const std::shared_ptr<Transfer> t = *it;
            curl_->curl_easy_getinfo(t->easy.easy, CURLINFO_RESPONSE_CODE, &t->status);
            // The result is read before drop, because removing the handle invalidates msg.
            t->error = transferError(t->easy, msg->data.result, t->status);
            drop(t);
            active.erase(it);
            // From here the main thread may take the transfer, so all its fields are written
            // beforehand.
            std::lock_guard lock(mutex_);
            finished_.push_back(t);
        }
        curl_->curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (const auto& t : active)
        drop(t);
    std::lock_guard lock(mutex_);
    // These were never added to the multi handle, so they need only the cleanup and not drop.
    for (const auto& t : submitted_)
        curl_->curl_easy_cleanup(t->easy.easy);
}

} // namespace qt::net
