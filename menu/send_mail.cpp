#include "menu/send_mail.h"

#include "base/pref_keys.h"
#include "platform/core/app_info.h"
#include "platform/core/device_info.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/link_opener.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"

#include <vector>

namespace qt {

namespace {

// Every piece between separators, empty ones too; a text without one is one piece.
std::vector<std::string> split(const std::string& text, char separator) {
    // Starting with one empty piece means the result is never empty, so back() below and front()
    // in mailBody are valid.
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

std::string pieceOr(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? parts[i] : std::string();
}

std::string mailBody(const std::string& model, const std::string& os) {
    // A model of "Acme One" gives the brand Acme and the model One; a single word leaves the model
    // blank.
    const auto words = split(model, ' ');
    return std::string("Please Enter your message here\n\n\n\n \n\nDevice details:\n\nGame Name:") +
           app::kProductName + "\n\nBrand: " + pieceOr(words, 0) + "\n\nModel: " + pieceOr(words, 1) +
           "\n\nAndroid Version: " + split(os, '/').front() + "\n\nGame Version: " + app::kVersion +
           "\n\n________________________________\n\n";
}

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A plain address, local@domain: the local part of letters, digits and . _ % + - (no dot at
// either end or twice in a row), the domain two or more labels of letters, digits and inner
// hyphens. Whatever else a setting holds (a query, a second recipient, a line break) is no address.
bool isMailAddress(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || at > 64 || text.size() > 254) return false;
    const std::string local = text.substr(0, at), domain = text.substr(at + 1);
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) return false;
    for (char c : local)
        if (!isLetterOrDigit(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') return false;
    const auto labels = split(domain, '.');
    if (labels.size() < 2) return false;
    for (const std::string& label : labels) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!isLetterOrDigit(c) && c != '-') return false;
    }
    return true;
}

} // namespace

SendMail::SendMail() : PackageName(app::kPackageName) {}

void SendMail::awake() {
    email = engine().settings.text("feedbackEmail", "");
}

void SendMail::EmailUs() {
    Engine& e = engine();
    e.prefs.set(keys::kRateUsRingsSet, 1);
    const std::string subject = MyEscapeURL("FEEDBACK/SUGGESTION");
    const std::string body = MyEscapeURL(mailBody(deviceModel(e.settings), operatingSystem(e.settings)));
    // Only an address, escaped as the body is, so the setting cannot add to the link.
    std::string recipient;
    if (isMailAddress(email))
        recipient = MyEscapeURL(email);
    else if (!email.empty())
        e.log.error("feedback mail: \"" + email +
                    "\" is not a mail address; the mail opens without a recipient");
    e.links.open("mailto:" + recipient + "?subject=" + subject + "&body=" + body, e.log);
}

void SendMail::GiveStar() {
    engine().prefs.set(keys::kRateUsRingsSet, 1);
    engine().links.open("market://details?id=" + PackageName, engine().log);
}

void SendMail::HidePanel() {
    object().setActive(false);
}

std::string SendMail::MyEscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, so a byte above 127 gives a table index of 8 to 15 below instead of a negative
        // one.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.';
        if (plain) {
            out += c;
        } else if (c == ' ') {
            out += "%20"; // form data's "+", replaced as the mail link needs
        } else {
            out += '%';
            // High four bits first, then the low four: '/' is 0x2F and becomes %2F.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

void SendMail::inspect(Inspector& in) {
    in.field("PackageName", PackageName);
    in.field("email", email);
}

std::span<const Operation> SendMail::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&SendMail::EmailUs>("EmailUs"),
        operation<&SendMail::GiveStar>("GiveStar"),
        operation<&SendMail::HidePanel>("HidePanel"),
    };
    return kOperations;
}

} // namespace qt
