/*
 * Tests the connection by fetching the start of a page and sets flags on the menu and the game
 * manager when it answers. checkNetConnection relies on GetHtmlFromUri returning empty text only
 * for a failure; the page's content is not examined.
 */
#include "promo/find_net.h"

#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/main_ui.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/settings.h"
#include "platform/net/blocking_fetch.h"

namespace qt {

namespace {

// A UTF-8 character takes at most 4 bytes, so the limit of 4 * 80 = 320 bytes below has room for
// 80 characters.
constexpr std::size_t kProbeChars = 80;
// The probe holds the frame loop while it waits, so it gives up early.
constexpr net::Limits kProbeLimits{.maxBytes = 4 * kProbeChars, .timeoutSeconds = 5, .connectSeconds = 3};
constexpr const char* kDefaultProbe = "http://google.com";

// The first `count` UTF-8 characters of `bytes`, padded with code 0 to `count` characters.
std::string firstCharacters(const std::string& bytes, std::size_t count) {
    std::string out;
    std::size_t chars = 0, i = 0;
    while (chars < count && i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
        // 14, so three. A stray continuation byte counts as one character, so the loop always
        // advances.
        const std::size_t len = lead < 0x80         ? 1
                                : (lead >> 5) == 6  ? 2
                                : (lead >> 4) == 14 ? 3
                                : (lead >> 3) == 30 ? 4
                                                    : 1;
        if (i + len > bytes.size()) break; // a character cut off by the read
        out.append(bytes, i, len);
        i += len;
        ++chars;
    }
    // An answer with an empty body still becomes 80 zero characters, which keeps it distinct from
    // a failure.
    out.append(count - chars, '\0');
    return out;
}

} // namespace

std::string FindNet::GetHtmlFromUri(const std::string& resource) {
    std::string error;
    const net::TlsTrust trust = net::trustFromSetting(gameSettings().text("contentCaFile", ""), gameLog());
    const auto response = net::fetchBlocking(resource, kProbeLimits, trust, net::Schemes::HttpOrHttps, error);
    if (!response || response->status < 200 || response->status > 298) return {};
    return firstCharacters(response->bodyStart, kProbeChars);
}

void FindNet::checkNetConnection() {
    const std::string html = GetHtmlFromUri(gameSettings().text("connectivityProbeUrl", kDefaultProbe));
    // A failed probe leaves both flags alone, so an earlier confirmation stands.
    if (html.empty()) return;
    if (MainUI* menu = MainUI::instance.get()) menu->morebuttonClicked = true;
    if (GameUI::instance && GameManager::instance) GameManager::instance->moreGamesShow = true;
}

std::span<const Operation> FindNet::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&FindNet::checkNetConnection>("checkNetConnection"),
    };
    return kOperations;
}

} // namespace qt
