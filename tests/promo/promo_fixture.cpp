/*
 * Builds the JSON catalogue text that the promo tests cache, as parallel arrays in which entry i
 * of each video list describes the same video.
 */
#include "promo_fixture.h"

#include <nlohmann/json.hpp>

namespace qt::testing {

std::string catalogueDocument(const std::string& version, const std::vector<Game>& games,
                              const std::vector<Video>& videos) {
    nlohmann::json doc;
    // Parsed rather than stored as a string: "1" becomes the number 1, and text that is not valid
    // JSON throws.
    doc["Version"] = nlohmann::json::parse(version);
    const auto names = [](auto&& pick, const auto& items) {
        // Starting from an explicit array makes an empty input come out as [] instead of null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : items)
            list.push_back({{"name", pick(item)}});
        return list;
    };
    doc["PackagesURL"] = names([](const Game& g) { return g.id; }, games);
    doc["PackagesNAME"] = names([](const Game& g) { return g.name; }, games);
    doc["VideoURL"] = names([](const Video& v) { return v.url; }, videos);
    doc["VideoPackageNAME"] = names([](const Video& v) { return v.package; }, videos);
    doc["VideoTITLE"] = names([](const Video& v) { return v.title; }, videos);
    return doc.dump();
}

} // namespace qt::testing
