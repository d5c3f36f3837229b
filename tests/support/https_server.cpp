/*
 * Answers HTTPS requests on a loopback port, one per connection. An acceptor thread takes
 * connections and starts a thread for each, which does the handshake, reads the path, looks up the
 * answer and sends it, spoiled in the way the answer's fault asks. Routes, the responder and the
 * hit counts are shared with the test's thread and guarded by one mutex; the connection list needs
 * none, since the destructor touches it only after the acceptor has ended.
 */
#include "support/https_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qt::testing {

namespace {

// SSL_write may take less than it was given, hence the loop. False means the write failed, as when
// the client is gone, which is what ends an endless answer early.
bool sendAll(SSL* ssl, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const int n = SSL_write(ssl, data.data() + done, int(data.size() - done));
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// The request's path, or empty when the client sent no complete request head.
std::string readRequestPath(SSL* ssl) {
    std::string head;
    char buffer[2048];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return {};
        head.append(buffer, std::size_t(n));
    }
    // For GET /a.json HTTP/1.1 the spaces are at 3 and 11, giving the 7 characters from 4 on:
    // /a.json.
    const auto start = head.find(' ');
    const auto end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return head.substr(start + 1, end - start - 1);
}

// lengthLine is empty or holds whole lines ending in CRLF; a Location line may travel in it too.
std::string header(int status, const std::string& lengthLine) {
    return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n" + lengthLine +
           "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
}

} // namespace

HttpsServer::HttpsServer(const std::string& certFile, const std::string& keyFile) {
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the test process
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        std::fprintf(stderr, "https server: cannot load %s\n", certFile.c_str());
        std::abort();
    }
    ctx_ = ctx;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, read back by getsockname, so servers running at the
    // same time do not collide.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        std::abort();
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the listener and each connection uses the context.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpsServer::~HttpsServer() {
    // The order matters: the acceptor must end before the list is walked, and the connection
    // threads before the context they use is freed. A silent client can hold this up until its 5
    // second receive timeout.
    stopping_ = true;
    acceptor_.join();
    for (Connection& c : connections_)
        c.thread.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void HttpsServer::route(const std::string& path, Route r) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(r);
}

void HttpsServer::respondWith(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

int HttpsServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

Route HttpsServer::lookup(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Counted before an answer is chosen, so unknown paths count as well. The mutex is held while
    // the responder runs, so a responder must not call route, respondWith or hits, which lock it
    // again.
    ++hits_[path];
    if (responder_) return responder_(path);
    const auto it = routes_.find(path);
    return it == routes_.end() ? Route{.status = 404, .body = "not here"} : it->second;
}

void HttpsServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // Waking every 20 ms lets the loop notice stopping_ even when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) continue;
        timeval timeout{5, 0}; // a client that never speaks does not hold the server's end
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        joinFinishedConnections();
        // A list keeps its elements in place, so the thread's reference to c stays valid while
        // others are added and erased.
        Connection& c = connections_.emplace_back();
        c.thread = std::thread([this, s, &c] {
            serve(s);
            c.done = true;
        });
    }
}

void HttpsServer::joinFinishedConnections() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = connections_.erase(it);
    }
}

void HttpsServer::serve(int socket) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, socket);
    // A failed handshake leaves the path empty: no hit is counted and no answer is sent.
    const std::string path = SSL_accept(ssl) == 1 ? readRequestPath(ssl) : "";
    if (!path.empty()) {
        const Route r = lookup(path);
        const std::string length = r.undeclaredLength ? "" : "Content-Length: ";
        const std::string location = r.location.empty() ? "" : "Location: " + r.location + "\r\n";
        switch (r.fault) {
        case Fault::None:
            sendAll(ssl, header(r.status,
                                location +
                                    (length.empty() ? "" : length + std::to_string(r.body.size()) + "\r\n")) +
                             r.body);
            break;
        case Fault::Drop:
            break;
        case Fault::Slow: {
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(r.delaySeconds);
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sendAll(ssl,
                    header(r.status, "Content-Length: " + std::to_string(r.body.size()) + "\r\n") + r.body);
            break;
        }
        case Fault::Truncate:
            // A 10 byte body is declared as 21; the extra 1 makes even an empty body fall short.
            sendAll(ssl,
                    header(r.status, "Content-Length: " + std::to_string(r.body.size() * 2 + 1) + "\r\n") +
                        r.body);
            ::shutdown(socket, SHUT_RDWR); // no orderly TLS close: the body just stops
            break;
        case Fault::Endless: {
            if (!sendAll(ssl, header(r.status, length.empty() ? "" : length + "1073741824\r\n"))) break;
            const std::string zeros(64 * 1024, '\0');
            // 16384 blocks of 64 KiB make up exactly the 1073741824 bytes declared.
            for (int i = 0; i < 16384 && !stopping_ && sendAll(ssl, zeros); ++i) {
            }
            break;
        }
        }
        if (r.fault != Fault::Truncate) SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(socket);
}

} // namespace qt::testing
