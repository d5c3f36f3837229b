#pragma once
// The JSON reader game code uses for downloaded documents: a parse that refuses oversized or
// deeply nested input before building a tree, and a read-only view of members, elements and counts.
//
//   std::string error;
//   auto doc = JsonValue::parse(text, {.maxBytes = 1 << 20, .maxDepth = 16}, error);
//   if (!doc) log(error);
//   int n = doc->member("PackagesURL").count();
//   std::string id = doc->member("PackagesURL").element(0).member("name").text();

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qt {

struct JsonLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 32; // arrays and objects inside each other
};

class JsonValue {
  public:
    // nullopt with `error` set for text over the limits or that is not JSON.
    static std::optional<JsonValue> parse(std::string_view text, const JsonLimits& limits,
                                          std::string& error);

    // A missing member or element reads as an absent value: count 0, empty text.
    JsonValue member(const std::string& key) const;
    JsonValue element(std::size_t index) const;
    bool exists() const { return node_ != nullptr; }
    // Elements of an array (members of an object); 0 for anything else.
    std::size_t count() const;
    // A string unchanged, a number in decimal, anything else as JSON text; empty when absent.
    std::string text() const;
    // The value of a number; nullopt for anything else.
    std::optional<double> number() const;

  private:
    JsonValue(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node)
        : root_(std::move(root)), node_(node) {}
    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* node_ = nullptr;
};

// Whether the text's arrays and objects nest deeper than `maxDepth` (strings are skipped).
bool jsonNestsDeeperThan(std::string_view text, int maxDepth);

// The decimal integer in `text` as a 32-bit signed value (surrounding spaces allowed).
std::optional<int> parseInt32(std::string_view text);

} // namespace qt
