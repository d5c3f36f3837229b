#pragma once
// The settings every transfer shares (the frame loop's and the blocking probe's): protocol list,
// certificate checks, limits, and a body sink that stops at the size limit.

#include "platform/net/curl_library.h"
#include "platform/net/tls_trust.h"
#include "platform/net/web_request.h"

#include <string>

namespace qt::net {

struct EasyTransfer {
    const curl::Library* curl = nullptr; // loaded
    CURL* easy = nullptr;
    std::string* body = nullptr;
    std::size_t maxBytes = 0;
    bool keepPrefix = false; // past maxBytes: keep what fits and stop, without failing
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// `protocols` is curl's list form, "https" or "http,https".
void configureEasy(EasyTransfer& t, const std::string& url, const Limits& limits, const TlsTrust& trust,
                   const char* protocols);

// The request's error text for a finished transfer: empty on success and on a status below 400.
std::string transferError(const EasyTransfer& t, CURLcode result, long status);

} // namespace qt::net
