/*
 * Sends a GET to the current client, or returns a request already finished with an error, so
 * callers can wait either way.
 */
#include "platform/net/web_request.h"

#include "platform/net/web_client.h"

namespace qt::net {

void WebRequest::finish(long status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    done_ = true;
}

Request get(const std::string& url, const Limits& limits) {
    if (WebClient* client = WebClient::current()) return client->get(url, limits);
    auto request = std::make_shared<WebRequest>(url);
    request->finish(0, "web requests are not available in this run");
    return request;
}

wait::until completion(const Request& request) {
    // Captured by value: the copy counts as a holder, so pump() does not cancel a request that is
    // being waited for.
    return wait::until([request] { return request->isDone(); });
}

} // namespace qt::net
