#include "platform/core/settings.h"

#include "platform/core/log.h"

#include <fstream>
#include <sstream>

namespace qt {

bool Settings::load(const std::string& path, Log& log) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        log.error("settings file " + path + " is not a JSON object; using defaults");
        return true;
    }
    doc_ = std::move(doc);
    return true;
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = doc_.find(key);
    return it != doc_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = doc_.find(key);
    return it != doc_.end() && it->is_number() ? it->get<double>() : fallback;
}

} // namespace qt
