#pragma once
// One web request as the caller sees it: created by the web client, filled in by the frame loop,
// read by the caller once done. Releasing the last reference before it is done cancels the transfer.
//
//   auto request = net::get(url, net::Limits{.maxBytes = 1 << 20});
//   co_await net::completion(request);
//   if (request->failed()) log(request->error()); else use(request->body());

#include "platform/core/routine.h"

#include <cstddef>
#include <memory>
#include <string>

namespace qt::net {

// What one request may take. A body over `maxBytes` fails the request; so does a transfer that
// takes longer than `timeoutSeconds`, or that cannot connect within `connectSeconds`.
struct Limits {
    std::size_t maxBytes = 1 << 20;
    double timeoutSeconds = 30;
    double connectSeconds = 10;
};

class WebRequest {
  public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // A network error or an HTTP error status (400 or more); `error()` says which.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; } // HTTP status, 0 before a response
    const std::string& body() const { return body_; }

    // --- the web client's side ---
    std::string& receiving() { return body_; }
    void finish(long status, std::string error);

  private:
    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

using Request = std::shared_ptr<WebRequest>;

// A GET through the running web client; without one the request is done at once, failed.
Request get(const std::string& url, const Limits& limits);

// A routine's wait until the request is done (it is polled once per frame).
wait::until completion(const Request& request);

} // namespace qt::net
