/*
 * Prepares a curl handle and interprets its outcome, with EasyTransfer as the shared state:
 * configureEasy registers it with curl, collect fills it during the transfer, and transferError
 * reads it afterwards. The caller sets curl, easy, body and keepPrefix before configureEasy. The
 * EasyTransfer must then stay at its address while the handle is in use, since curl holds pointers
 * to it and to errorText.
 */
#include "platform/net/curl_easy.h"

namespace qt::net {

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<EasyTransfer*>(user);
    const std::size_t n = size * count;
    if (t.body->size() + n > t.maxBytes) {
        // With maxBytes 100 and 90 bytes held, a chunk of 20 adds its first 10. The body never
        // grows past maxBytes, so the subtraction cannot wrap.
        if (t.keepPrefix) t.body->append(data, t.maxBytes - t.body->size());
        t.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t.body->append(data, n);
    return n;
}

long millis(double seconds) {
    // Fractions of a millisecond are cut off: 2.5 seconds gives 2500, and 0.0004 gives 0, which
    // curl takes as no total time limit.
    return long(seconds * 1000.0);
}

} // namespace

void configureEasy(EasyTransfer& t, const std::string& url, const Limits& limits, const TlsTrust& trust,
                   const char* protocols) {
    const curl::Library& c = *t.curl;
    CURL* e = t.easy;
    t.maxBytes = limits.maxBytes;
    c.curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    c.curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    c.curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    c.curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Transfers run off the main thread as well, where curl must not use signals for its timeouts.
    c.curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(limits.connectSeconds));
    c.curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(limits.timeoutSeconds));
    // Refuses a body whose announced length is too large before reading it. A prefix fetch wants
    // the beginning of just such a body, so there only collect enforces the limit.
    if (!t.keepPrefix) c.curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    c.curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c.curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trust.extraCaFile.empty()) {
        // The extra file replaces curl's bundle, so the system's authorities come from its folder.
        c.curl_easy_setopt(e, CURLOPT_CAINFO, trust.extraCaFile.c_str());
        const curl_version_info_data* v = c.curl_version_info(CURLVERSION_NOW);
        c.curl_easy_setopt(e, CURLOPT_CAPATH, v->capath ? v->capath : "/etc/ssl/certs");
    }
    c.curl_easy_setopt(e, CURLOPT_USERAGENT, "QuarryTrail");
    c.curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
    c.curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    c.curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
}

std::string transferError(const EasyTransfer& t, CURLcode result, long status) {
    // A prefix cut short on purpose is no failure, so curl's write error is passed over and only
    // the status counts.
    if (t.keepPrefix && t.tooLarge) return status >= 400 ? "HTTP status " + std::to_string(status) : "";
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return "response is larger than " + std::to_string(t.maxBytes) + " bytes";
    // errorText holds the more specific message; when curl left it empty, the general text for the
    // code is used.
    if (result != CURLE_OK) return t.errorText[0] ? t.errorText : t.curl->curl_easy_strerror(result);
    if (status >= 400) return "HTTP status " + std::to_string(status);
    return {};
}

} // namespace qt::net
