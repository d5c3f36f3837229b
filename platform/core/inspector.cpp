/*
 * Writes a component's declared fields out as JSON and sets one of them from text. Both jobs go
 * through the component's own inspect call, which hands each field to an inspector by name: one
 * inspector copies the values into a JSON object, the other ignores fields until the wanted name
 * comes up. Handles are resolved while the dump runs, and one that no longer leads to anything is
 * written as null. Floating-point values are rounded on the way out to keep the text short.
 */
#include "platform/core/inspector.h"

#include "platform/core/json_inspector.h"
#include "platform/core/mesh_data.h"
#include "platform/core/object.h"
#include "platform/core/texture.h"
#include "platform/core/ui.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace qt {
namespace {

using nlohmann::json;

json vec(const Vec3& v) {
    return json::array({dumpNumber(v.x), dumpNumber(v.y), dumpNumber(v.z)});
}
json colour(const Vec4& c) {
    return json::array({dumpNumber(c.r), dumpNumber(c.g), dumpNumber(c.b), dumpNumber(c.a)});
}

// Reports every field into a JSON object.
class DumpInspector final : public Inspector {
  public:
    // Starts as an empty object, since a default json value would be null: a component that
    // reports no fields dumps as {}. A name reported twice keeps its last value.
    json out = json::object();
    void field(const char* n, bool& v) override { out[n] = v; }
    void field(const char* n, int& v) override { out[n] = v; }
    void field(const char* n, float& v) override { out[n] = dumpNumber(v); }
    void field(const char* n, std::string& v) override { out[n] = v; }
    void field(const char* n, Vec2& v) override { out[n] = json::array({dumpNumber(v.x), dumpNumber(v.y)}); }
    void field(const char* n, Vec3& v) override { out[n] = vec(v); }
    void field(const char* n, Quat& v) override { out[n] = vec(toEuler(v)); }
    // An empty handle needs no test here, because objectSummary turns a null pointer into JSON
    // null.
    void field(const char* n, Handle<Object>& v) override { out[n] = objectSummary(v.get()); }
    void field(const char* n, Handle<Image>& v) override {
        Image* i = v.get();
        out[n] = i ? json{{"name", i->object().name},
                          {"active", i->object().activeSelf()},
                          {"enabled", i->enabled()},
                          {"fill", dumpNumber(i->fillAmount())},
                          {"color", colour(i->color)}}
                   : json(nullptr);
    }
    void field(const char* n, Handle<Text>& v) override {
        Text* t = v.get();
        out[n] = t ? json{{"name", t->object().name}, {"active", t->object().activeSelf()}, {"text", t->text}}
                   : json(nullptr);
    }
    void field(const char* n, Handle<Button>& v) override {
        Button* b = v.get();
        out[n] = b ? json{{"name", b->object().name},
                          {"active", b->object().activeSelf()},
                          {"enabled", b->enabled()}}
                   : json(nullptr);
    }
    void field(const char* n, std::vector<Handle<Object>>& v) override {
        json a = json::array();
        for (auto& h : v)
            a.push_back(objectSummary(h.get()));
        out[n] = a;
    }
    void field(const char* n, std::vector<bool>& v) override { out[n] = v; }
    void field(const char* n, std::vector<int>& v) override { out[n] = v; }
    // Built one by one because assigning the vector directly would widen each float unrounded, and
    // 0.02 would show as 0.0199999995….
    void field(const char* n, std::vector<float>& v) override {
        json a = json::array();
        for (float f : v)
            a.push_back(dumpNumber(f));
        out[n] = a;
    }
    void field(const char* n, std::vector<Vec3>& v) override {
        json a = json::array();
        for (const Vec3& p : v)
            a.push_back(vec(p));
        out[n] = a;
    }
    void field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
    void field(const char* n, std::shared_ptr<const PcmClip>& v) override {
        out[n] = v ? json(v->name) : json(nullptr);
    }
    void field(const char* n, std::shared_ptr<const Texture>& v) override {
        out[n] = v ? json(v->name) : json(nullptr);
    }
    // The id carries no component type, and none is needed: component slots hold a Component*,
    // which is enough to reach the owning object. Two components on the same object therefore look
    // alike in the dump.
    void componentField(const char* n, HandleId id) override {
        Component* c = Handle<Component>::fromId(id).get();
        out[n] = c ? objectSummary(&c->object()) : json(nullptr);
    }
    void componentListField(const char* n, const std::vector<HandleId>& ids) override {
        json a = json::array();
        for (HandleId id : ids) {
            Component* c = Handle<Component>::fromId(id).get();
            // An empty handle still takes its place as null, so positions in the dump match
            // positions in the component's list.
            a.push_back(c ? objectSummary(&c->object()) : json(nullptr));
        }
        out[n] = a;
    }
};

// Succeeds only if the number uses up the whole text: "12" parses, "12px" does not, and "1.5"
// fails for an int because parsing stops at the dot. `out` can be written even on failure, so
// callers pass a scratch variable.
template <class T> bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_same_v<T, float>) {
        char* end = nullptr;
        out = std::strtof(s.c_str(), &end);
        // With empty text strtof stops at the start, which is also the end, so the separate
        // emptiness test is what rejects it.
        return !s.empty() && end == s.c_str() + s.size();
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}

// Sets one plain field from script text.
class SetInspector final : public Inspector {
  public:
    SetInspector(const std::string& name, const std::string& value) : name_(name), value_(value) {}
    // Stays NoSuchField unless some reported field has the wanted name.
    SetFieldResult result = SetFieldResult::NoSuchField;
    void field(const char* n, bool& v) override {
        if (!match(n)) return;
        // The comma keeps both assignments under the if. Other spellings, such as "True" or "1",
        // leave the field alone and the result at BadValue.
        if (value_ == "true" || value_ == "false") v = value_ == "true", result = SetFieldResult::Ok;
    }
    void field(const char* n, int& v) override { number(n, v); }
    void field(const char* n, float& v) override { number(n, v); }
    void field(const char* n, std::string& v) override {
        if (match(n)) v = value_, result = SetFieldResult::Ok;
    }
    void field(const char* n, Vec2&) override { match(n); }
    void field(const char* n, Vec3&) override { match(n); }
    void field(const char* n, Quat&) override { match(n); }
    void field(const char* n, Handle<Object>&) override { match(n); }
    void field(const char* n, Handle<Image>&) override { match(n); }
    void field(const char* n, Handle<Text>&) override { match(n); }
    void field(const char* n, Handle<Button>&) override { match(n); }
    void field(const char* n, std::vector<Handle<Object>>&) override { match(n); }
    void field(const char* n, std::vector<bool>&) override { match(n); }
    void field(const char* n, std::vector<int>&) override { match(n); }
    void field(const char* n, std::vector<float>&) override { match(n); }
    void field(const char* n, std::vector<Vec3>&) override { match(n); }
    void field(const char* n, std::vector<std::string>&) override { match(n); }
    void field(const char* n, std::shared_ptr<const PcmClip>&) override { match(n); }
    void field(const char* n, std::shared_ptr<const Texture>&) override { match(n); }
    void componentField(const char* n, HandleId) override { match(n); }
    void componentListField(const char* n, const std::vector<HandleId>&) override { match(n); }

  private:
    // A field of a kind that text cannot set reads as a bad value.
    bool match(const char* n) {
        // Only the first field with the name counts; a later one of the same name can neither be
        // written nor change the result.
        if (name_ != n || seen_) return false;
        seen_ = true;
        // Failure is recorded first, and the settable kinds replace it with Ok once the text has
        // been converted.
        result = SetFieldResult::BadValue;
        return true;
    }
    template <class T> void number(const char* n, T& v) {
        if (!match(n)) return;
        // Parsing into a local keeps the field's old value when the text is bad.
        T parsed{};
        if (parseNumber(value_, parsed)) v = parsed, result = SetFieldResult::Ok;
    }
    // References, not copies, so both strings must outlive the inspector. setField meets this by
    // using it within a single call.
    const std::string& name_;
    const std::string& value_;
    bool seen_ = false;
};

} // namespace

double dumpNumber(double v) {
    // Seven significant digits: what a float holds, without binary noise such as 0.0199999996.
    char text[32];
    // Rounds by printing and reading back: the float nearest 0.02 prints as "0.02" and returns as
    // the double nearest 0.02, while 16777216 comes back as 16777220. Even a long result such as
    // -1.234567e-308 fits the buffer easily.
    std::snprintf(text, sizeof text, "%.7g", v);
    return std::strtod(text, nullptr);
}

json fieldsToJson(Component& c) {
    DumpInspector dump;
    c.inspect(dump);
    return dump.out;
}

// Goes one level down only: each child adds its own active flag, in child order, and grandchildren
// are not visited.
json objectSummary(const Object* o) {
    if (!o) return nullptr;
    json children = json::array();
    for (const Object* c : o->children())
        children.push_back(c->activeSelf());
    // Each inner pair begins with a string, which makes the json library build an object here and
    // not an array of arrays.
    return {{"name", o->name}, {"active", o->activeSelf()}, {"children", children}};
}

SetFieldResult setField(Component& c, const std::string& field, const std::string& value) {
    SetInspector set(field, value);
    // Nothing stops the walk at a match, so the remaining fields are still reported and ignored.
    c.inspect(set);
    return set.result;
}

} // namespace qt
