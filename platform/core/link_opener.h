#pragma once
// Opens links outside the game (web pages, the store, mail, the social apps) with the desktop's
// opener, started as a child process with the link as its one argument: no shell ever reads it.
// Only the schemes the game uses are opened; anything else is refused with a log line. Without
// an opener (headless runs, a desktop without xdg-open) a link is only logged.
//
//   engine().links.open("market://details?id=" + package);

#include <string>
#include <string_view>
#include <vector>

namespace qt {

class Log;

// https, http, market, mailto and the Twitter and Facebook apps' deep links; no control characters.
bool isOpenableLink(std::string_view url);

// The full path of `program` on $PATH, or empty.
std::string findOnPath(const std::string& program);

class LinkOpener {
  public:
    LinkOpener() = default;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    ~LinkOpener();

    // The opener program's path; empty: links are logged, not opened.
    void setProgram(std::string path) { program_ = std::move(path); }
    const std::string& program() const { return program_; }

    // False when the link is refused or the opener cannot start (both logged).
    bool open(const std::string& url, Log& log);

  private:
    void reapFinished();
    std::string program_;
    std::vector<int> children_; // opener processes not yet reaped
};

} // namespace qt
