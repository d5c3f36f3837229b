/*
 * Parses JSON text into one shared tree and hands out small values that each point at a node in
 * it. Every value shares ownership of the whole tree, so it stays usable after the document it
 * came from is gone. A failed lookup gives a value without a node, which the accessors accept, so
 * a chain of lookups needs no test at each step.
 */
#include "platform/core/json_reader.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace qt {

// Counts brackets without checking that they pair up, which is left to the parser. "[[1]]" reaches
// depth 2: it passes a limit of 2 and exceeds a limit of 1.
bool jsonNestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<JsonValue> JsonValue::parse(std::string_view text, const JsonLimits& limits,
                                          std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(limits.maxBytes);
        return std::nullopt;
    }
    if (jsonNestsDeeperThan(text, limits.maxDepth)) {
        error = "document nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "document is not JSON";
        return std::nullopt;
    }
    auto root = std::make_shared<const nlohmann::json>(std::move(doc));
    // Taken before root is moved from; the move leaves the tree where it is, so the pointer stays
    // valid.
    const nlohmann::json* node = root.get();
    return JsonValue(std::move(root), node);
}

JsonValue JsonValue::member(const std::string& key) const {
    if (!node_ || !node_->is_object()) return {root_, nullptr};
    const auto it = node_->find(key);
    return {root_, it == node_->end() ? nullptr : &*it};
}

JsonValue JsonValue::element(std::size_t index) const {
    // The bounds test must come first, as the const index operator does not check.
    if (!node_ || !node_->is_array() || index >= node_->size()) return {root_, nullptr};
    return {root_, &(*node_)[index]};
}

std::size_t JsonValue::count() const {
    // The type test matters because the library reports size 1 for a string or number.
    return node_ && (node_->is_array() || node_->is_object()) ? node_->size() : 0;
}

std::string JsonValue::text() const {
    if (!node_) return {};
    if (node_->is_string()) return node_->get<std::string>();
    // A null present in the document gives "null", unlike an absent value.
    return node_->dump();
}

std::optional<double> JsonValue::number() const {
    if (!node_ || !node_->is_number()) return std::nullopt;
    return node_->get<double>();
}

std::optional<int> parseInt32(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars refuses a leading plus, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace qt
