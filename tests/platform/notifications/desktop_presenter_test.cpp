// A notification's banner: fetched over HTTPS once and kept; a plain-text address, an error
// answer or an oversized body leave the notification without it, with one line. Without a
// session bus the desktop shows nothing.
#include "platform/core/log.h"
#include "platform/notifications/banner_cache.h"
#include "platform/notifications/presenter.h"
#include "support/https_server.h"
#include "support/mapped_libraries.h"
#include "support/temp_folder.h"
#include "support/test_ca.h"
#include "support/without_library.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qt::notifications {
namespace {

// Member order matters: banners is built from data and log, so both have to be declared before it.
// The sink collects errors only; other lines are dropped.
class BannerCacheTest : public ::testing::Test {
  protected:
    testing::TempFolder data;
    testing::HttpsServer server{testing::testCertificates().serverCert,
                                testing::testCertificates().serverKey};
    Log log;
    std::vector<std::string> errors;
    BannerCache banners{data / "notificationbanner", {testing::testCertificates().authority}, log};
    BannerCacheTest() {
        log.setSink([this](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
    }
};

TEST_F(BannerCacheTest, ABannerIsFetchedOnceAndKept) {
    server.route("/games/android/notificationbanner/com.ferncastle.quarrytrail.webp", {.body = "RIFF-webp"});
    const std::string url =
        server.base() + "/games/android/notificationbanner/com.ferncastle.quarrytrail.webp";
    const std::string file = banners.localFile(url);
    // The message is also built when the list of errors is empty, hence the check before taking
    // the first one.
    ASSERT_FALSE(file.empty()) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(testing::readFile(file), "RIFF-webp");
    EXPECT_NE(file.find("com.ferncastle.quarrytrail.webp"), std::string::npos);
    // The second call must give the same path without another request, which the hit count of 1
    // confirms.
    EXPECT_EQ(banners.localFile(url), file);
    EXPECT_EQ(server.hits("/games/android/notificationbanner/com.ferncastle.quarrytrail.webp"), 1);
}

TEST_F(BannerCacheTest, WhatLeavesANotificationWithoutItsBanner) {
    server.route("/gone.webp", {.status = 404});
    // The body is 2,097,162 bytes, ten more than 2 MiB.
    server.route("/huge.webp", {.body = std::string((2 << 20) + 10, 'x')});
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(server.port()) + "/plain.webp",
        server.base() + "/gone.webp",
        server.base() + "/huge.webp",
        "https://127.0.0.1:1/refused.webp",
    };
    for (const std::string& url : cases) {
        // Cleared for each address, so every case has to log exactly one line of its own.
        errors.clear();
        EXPECT_TRUE(banners.localFile(url).empty()) << url;
        EXPECT_EQ(errors.size(), 1u) << url;
        // pathFor names the place where the banner would be kept; nothing, not even a partial
        // download, may remain there.
        EXPECT_FALSE(std::filesystem::exists(banners.pathFor(url))) << url;
    }
}

// A plain-HTTP server on loopback that answers every request with the same body and counts them.
class PlainHttpServer {
  public:
    // The address is zeroed, so the port is 0 and the system picks a free one, which getsockname
    // then reads back. Listening starts before the thread does, so a client can connect as soon as
    // the constructor returns.
    explicit PlainHttpServer(std::string body) : body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), size);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            // Serves one connection at a time. The close sits in the loop's step, so it runs after
            // the answer was sent, and a negative result from accept ends the thread.
            for (int client; (client = ::accept(listener_, nullptr, nullptr)) >= 0; ::close(client)) {
                // Counted on connecting, before anything is read, so even a client that sends
                // nothing shows up in hits().
                ++hits_;
                char request[4096];
                (void)::recv(client, request, sizeof request, 0);
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                    "\r\nConnection: close\r\n\r\n" + body_;
                (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        });
    }
    // Shutting the listener down wakes the thread blocked in accept, which then fails and leaves
    // its loop. Without that the join could wait forever.
    ~PlainHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Joining has to come before the members go, since the thread uses body_, listener_ and
        // hits_, and destroying a joinable std::thread terminates the program.
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int hits() const { return hits_; }

  private:
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the server's thread counts while the test's thread reads.
    std::atomic<int> hits_{0};
    std::thread thread_;
};

TEST_F(BannerCacheTest, ARedirectToPlainHttpIsNotFollowed) {
    // This server would answer with a 200 and a body, so a followed redirect would show both as a
    // hit and as a kept file.
    PlainHttpServer plain("PLAIN-webp");
    server.route("/moved.webp", {.status = 302, .location = plain.base() + "/banner.webp"});
    const std::string url = server.base() + "/moved.webp";
    EXPECT_TRUE(banners.localFile(url).empty());
    EXPECT_EQ(plain.hits(), 0) << "the plain-text address was fetched";
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(banners.pathFor(url)));
}

TEST_F(BannerCacheTest, TheKeptNameHasOnlySafeCharacters) {
    // The last part of the address mixes encoded slashes, dots, a space and a query. The parent
    // folder is compared too, so the name cannot lead out of the banner folder.
    const std::string path = banners.pathFor("https://cdn.example/a/..%2F..%2Fx y.webp?v=1");
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(data / "notificationbanner"));
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(' '), std::string::npos);
    EXPECT_EQ(name.find('?'), std::string::npos);
}

} // namespace
} // namespace qt::notifications

namespace qt::notifications {
namespace {

// Restores an environment variable when it goes.
class ScopedEnv {
  public:
    // A null value unsets the variable for the scope. The old value is copied into a string
    // because setenv may invalidate the pointer from getenv. Only the pointer to the name is kept,
    // so the name must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopPresenter, WithoutASessionBusNothingIsShownAndTheRunSaysSo) {
    testing::TempFolder runtime; // no bus socket in it
    // Both variables have to be changed: with the address unset, a bus can still be found through
    // its socket in the runtime folder, so that one points to an empty folder.
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.str().c_str());
    Log log;
    std::vector<std::string> lines;
    log.setSink([&](bool, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(desktopPresenter(log, nullptr), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no session bus"), std::string::npos);
}

// A round that shows no notification never maps libnotify and GLib, GObject and GIO behind it.
// The bus named here is not there, so the show itself fails, with its line.
TEST(DesktopPresenter, LibnotifyIsLoadedByTheFirstNotificationShownOnly) {
    testing::TempFolder runtime;
    // A named address is enough for desktopPresenter to return a presenter, although no socket
    // exists there; the missing bus only matters at show.
    const std::string address = "unix:path=" + (runtime / "no-bus");
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());
    Log log;
    std::vector<std::string> errors;
    log.setSink([&](bool error, const std::string& line) {
        if (error) errors.push_back(line);
    });
    const auto presenter = desktopPresenter(log, nullptr);
    ASSERT_NE(presenter, nullptr);
    // The check looks at the whole process, so it holds only while nothing that ran earlier in it
    // has loaded these libraries.
    for (const char* library : {"libnotify.so", "libglib-2.0.so", "libgobject-2.0.so", "libgio-2.0.so"})
        EXPECT_FALSE(testing::libraryMapped(library)) << library << " loaded with the program";
    RepeatingNotification notification;
    notification.title = "Back to the trail";
    presenter->show(notification);
    // The library is loaded although the show itself fails, because the bus is contacted through
    // it.
    EXPECT_TRUE(testing::libraryMapped("libnotify.so"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("notifications: showing failed"), std::string::npos) << errors[0];
}

// Without a usable libnotify a due notification is not shown, and the run says why each time.
TEST(DesktopPresenter, WithoutLibnotifyNothingIsShownAndTheRunSaysWhy) {
    // As this run's child process, the test only prints its log lines; the parent below looks for
    // them in the output.
    if (testing::inRunWithoutLibrary()) {
        // An address must be set to get past the check for a session bus, or no presenter would be
        // returned and show never reached.
        const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        Log log;
        log.setSink([](bool, const std::string& line) { std::cout << line << "\n"; });
        const auto presenter = desktopPresenter(log, nullptr);
        if (!presenter) return;
        presenter->show(RepeatingNotification{});
        // Shown twice so that the parent can tell a reason given each time from one given only
        // once.
        presenter->show(RepeatingNotification{});
        return;
    }
    const std::string child = testing::runWithoutLibrary("libnotify.so.4");
    const std::string line = "notifications: nothing is shown (libnotify: libnotify.so.4 has no notify_";
    const auto first = child.find(line);
    ASSERT_NE(first, std::string::npos) << child;
    // Searching from one character past the first match finds the line of the second show.
    EXPECT_NE(child.find(line, first + 1), std::string::npos) << child;
}

} // namespace
} // namespace qt::notifications
