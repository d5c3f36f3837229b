/*
 * Runs one curl transfer to its end on the calling thread, collecting the body straight into the
 * Response it returns.
 */
#include "platform/net/blocking_fetch.h"

#include "platform/net/curl_easy.h"

namespace qt::net {

std::optional<Response> fetchBlocking(const std::string& url, const Limits& limits, const TlsTrust& trust,
                                      Schemes schemes, std::string& error) {
    const curl::Library* c = curl::load(error);
    if (!c) return std::nullopt;
    Response response;
    EasyTransfer t;
    t.curl = c;
    t.easy = c->curl_easy_init();
    t.body = &response.bodyStart;
    t.keepPrefix = true;
    configureEasy(t, url, limits, trust, schemes == Schemes::HttpsOnly ? "https" : "http,https");
    const CURLcode result = c->curl_easy_perform(t.easy);
    c->curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Cutting the body at the limit makes curl report a write error, so a cut body counts as an
    // answer once a status is known. An error status such as 404 is also returned as a Response.
    const bool answered = result == CURLE_OK || (t.tooLarge && response.status > 0);
    if (!answered) error = transferError(t, result, response.status);
    c->curl_easy_cleanup(t.easy);
    if (!answered) return std::nullopt;
    return response;
}

} // namespace qt::net
