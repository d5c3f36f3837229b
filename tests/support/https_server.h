#pragma once
// A small HTTPS server on 127.0.0.1 for tests: serves fixed answers by path, counts requests, and
// fails on demand (dropped connection, slow answer, truncated or endless body). Each connection is
// answered on its own thread and closed after one answer; finished threads are joined as new
// connections come in, so a long run does not pile them up; everything stops with the server.
//
//   HttpsServer server(testCertificates().serverCert, testCertificates().serverKey);
//   server.route("/a.json", {.body = "{}"});
//   server.route("/gone", {.status = 404});
//   std::string url = server.base() + "/a.json";

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qt::testing {

enum class Fault {
    None,
    Drop,     // reads the request, then closes without a word
    Slow,     // waits `delaySeconds` before answering
    Truncate, // declares twice the body's length, sends the body, closes
    Endless,  // sends zeros until the client gives up (declaring 1 GB unless undeclared)
};

struct Route {
    int status = 200;
    std::string body = "";
    Fault fault = Fault::None;
    double delaySeconds = 0;
    bool undeclaredLength = false; // no Content-Length: the body ends when the connection closes
    std::string location = "";     // a Location header (with a 3xx status: a redirect)
};

class HttpsServer {
  public:
    HttpsServer(const std::string& certFile, const std::string& keyFile);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // Unknown paths answer 404.
    void route(const std::string& path, Route r);
    // Chooses every answer instead of the fixed routes (called on the connection's thread, under
    // the server's lock): for answers that change from one request to the next.
    using Responder = std::function<Route(const std::string& path)>;
    void respondWith(Responder responder);
    int hits(const std::string& path) const;

  private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void acceptLoop();
    void joinFinishedConnections();
    void serve(int socket);
    Route lookup(const std::string& path);

    void* ctx_ = nullptr; // SSL_CTX
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    Responder responder_;
    std::list<Connection> connections_; // touched only by the acceptor and the destructor
    std::thread acceptor_;
};

} // namespace qt::testing
