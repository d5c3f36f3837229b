/*
 * Keeps the settings as one JSON object, filled from a file or key by key. A load replaces the
 * whole object, check() then reports unknown keys and drops known ones of the wrong kind, and the
 * readers look their key up on every call. Each reader tests the type again itself, so it is
 * correct even when check() was not run.
 */
#include "platform/core/settings.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace qt {

// An empty object, not the null a default-built json holds, so doc_ is an object from the start.
Settings::Settings() : doc_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
// Defined here because unique_ptr needs the complete json type to delete it, and the header only
// forward-declares it.
Settings::~Settings() = default;

void Settings::set(const std::string& key, nlohmann::json value) {
    (*doc_)[key] = std::move(value);
}

// False means only that the file could not be read. Text that is not a JSON object returns true
// and leaves doc_ and source_ as they were.
bool Settings::load(const std::string& path, Log& log) {
    std::string text, reason;
    // A link to a settings file is fine here (it is the user's own choice of file, outside the data
    // folder); a device, a pipe or a huge file is not one.
    const FileRead read = readDataFile(path, kMaxFileBytes, text, &reason, Links::Followed);
    if (read != FileRead::Ok) {
        log.error("settings file " + path + " " + describe(read, reason));
        return false;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object either,
    // so one test catches both broken text and a valid `[1]`.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        log.error("settings file " + path + " is not a JSON object; using defaults");
        return true;
    }
    *doc_ = std::move(doc);
    source_ = path;
    return true;
}

namespace {

bool fits(const nlohmann::json& value, Settings::Kind kind) {
    switch (kind) {
    case Settings::Kind::Text:
        return value.is_string();
    case Settings::Kind::Number:
        return value.is_number();
    case Settings::Kind::Flag:
        return value.is_boolean();
    case Settings::Kind::TextList:
        // An empty array fits, as all_of is true for no elements.
        return value.is_array() &&
               std::all_of(value.begin(), value.end(), [](auto& v) { return v.is_string(); });
    }
    return false;
}

const char* kindName(Settings::Kind kind) {
    switch (kind) {
    case Settings::Kind::Text:
        return "a text";
    case Settings::Kind::Number:
        return "a number";
    case Settings::Kind::Flag:
        return "true or false";
    case Settings::Kind::TextList:
        return "an array of texts";
    }
    return "";
}

} // namespace

void Settings::check(std::span<const Known> known, Log& log) {
    const std::string where = "settings file " + (source_.empty() ? std::string("(none)") : source_) + ": ";
    // No increment in the loop header: erase() already returns the next element, and a second step
    // would skip one.
    for (auto it = doc_->begin(); it != doc_->end();) {
        const auto entry =
            std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.key == it.key(); });
        if (entry == known.end()) {
            log.error(where + "unknown key \"" + it.key() + "\", ignored");
            ++it;
        } else if (!fits(it.value(), entry->kind)) {
            // For `["a", 2]` the type name would only say "array", which is what was asked for, so
            // this case gets its own wording.
            const std::string held = entry->kind == Kind::TextList && it->is_array()
                                         ? "an array with other values"
                                         : std::string("a JSON ") + it->type_name();
            log.error(where + it.key() + " must be " + kindName(entry->kind) + " (the file holds " + held +
                      "); using its default");
            it = doc_->erase(it);
        } else {
            ++it;
        }
    }
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = doc_->find(key);
    return it != doc_->end() && it->is_string() ? it->get<std::string>() : fallback;
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = doc_->find(key);
    return it != doc_->end() && it->is_number() ? it->get<double>() : fallback;
}

// One element that is not a text rejects the whole list: `["a", 2]` reads as empty, not as "a".
std::vector<std::string> Settings::textList(const std::string& key, Log& log) const {
    std::vector<std::string> out;
    auto it = doc_->find(key);
    if (it == doc_->end()) return out;
    const bool texts =
        it->is_array() && std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_string(); });
    if (!texts) {
        log.error("setting " + key + " must be an array of texts; using none");
        return out;
    }
    for (const auto& v : *it)
        out.push_back(v.get<std::string>());
    return out;
}

bool Settings::flag(const std::string& key, bool fallback) const {
    auto it = doc_->find(key);
    return it != doc_->end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace qt
