#pragma once
// libcurl, loaded when the first transfer starts instead of with the game: a run that fetches
// nothing (offline, or a round that needs no download) does not map or set up curl and the dozens
// of libraries behind it (TLS, HTTP/2, Kerberos, LDAP...). The library is the one the game was
// built against (its major version is in the name), so the header's types hold for it.
//
//   const curl::Library* c = curl::load(error);
//   if (c) c->curl_easy_setopt(easy, CURLOPT_URL, url);

#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK // the checks are macros over the functions, which are pointers here
#endif
#include <curl/curl.h>
#include <string>

namespace qt::net::curl {

// Every libcurl function the game calls.
#define QT_CURL_FUNCTIONS(F)                                                                                 \
    F(curl_global_init)                                                                                      \
    F(curl_version_info)                                                                                     \
    F(curl_easy_init)                                                                                        \
    F(curl_easy_setopt)                                                                                      \
    F(curl_easy_perform)                                                                                     \
    F(curl_easy_getinfo)                                                                                     \
    F(curl_easy_strerror)                                                                                    \
    F(curl_easy_cleanup)                                                                                     \
    F(curl_multi_init)                                                                                       \
    F(curl_multi_add_handle)                                                                                 \
    F(curl_multi_remove_handle)                                                                              \
    F(curl_multi_perform)                                                                                    \
    F(curl_multi_info_read)                                                                                  \
    F(curl_multi_poll)                                                                                       \
    F(curl_multi_wakeup)                                                                                     \
    F(curl_multi_cleanup)

struct Library {
#define QT_CURL_POINTER(name) decltype(&::name) name = nullptr;
    QT_CURL_FUNCTIONS(QT_CURL_POINTER)
#undef QT_CURL_POINTER
};

// libcurl, loaded and set up (curl_global_init) at the first call (thread-safe) and kept for the
// rest of the run; null, with `error` telling why, when the library or a function is missing.
const Library* load(std::string& error);

} // namespace qt::net::curl
