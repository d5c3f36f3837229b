#pragma once
// The inspector seen as JSON: the state dump and the runner's `set`.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace qt {

class Component;
class Object;

// Every declared field of `c`, by the names the game uses.
nlohmann::json fieldsToJson(Component& c);
// An object as dumps show it: {"name", "active", "children": [active of each child]}; null when empty.
nlohmann::json objectSummary(const Object* o);

// A float as dumps show it: seven significant digits.
double dumpNumber(double v);

enum class SetFieldResult { Ok, NoSuchField, BadValue };
// `value` is text from a script: true/false, a number, or text.
SetFieldResult setField(Component& c, const std::string& field, const std::string& value);

} // namespace qt
