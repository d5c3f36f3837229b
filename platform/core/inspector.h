#pragma once
// One mechanism for the state dump, the runner's `call` and `set`, and UI control wiring:
// each behaviour lists its fields (by the names the game uses) and its public operations.
//
//   void GameUI::inspect(Inspector& in) {
//       in.field("totalLifes", totalLifes);
//       in.op("checkGameOver", [this] { checkGameOver(); });
//       in.op("increseLife", [this](int n) { increseLife(n); });
//   }

#include "platform/core/handle.h"
#include "platform/core/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class Object;
class Component;
class Image;
class Text;
class Button;
struct PcmClip;
struct Texture;

class Inspector {
  public:
    virtual ~Inspector() = default;
    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vec2& v) = 0;
    virtual void field(const char* name, Vec3& v) = 0;
    virtual void field(const char* name, Quat& v) = 0; // shown as Euler angles, degrees
    virtual void field(const char* name, Handle<Object>& v) = 0;
    virtual void field(const char* name, Handle<Image>& v) = 0;
    virtual void field(const char* name, Handle<Text>& v) = 0;
    virtual void field(const char* name, Handle<Button>& v) = 0;
    virtual void field(const char* name, std::vector<Handle<Object>>& v) = 0;
    virtual void field(const char* name, std::vector<bool>& v) = 0;
    virtual void field(const char* name, std::vector<int>& v) = 0;
    virtual void field(const char* name, std::vector<float>& v) = 0;
    virtual void field(const char* name, std::vector<Vec3>& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
    // A sound clip is shown by its name; text cannot set it.
    virtual void field(const char* name, std::shared_ptr<const PcmClip>& v) = 0;
    // An image is shown by its name; text cannot set it.
    virtual void field(const char* name, std::shared_ptr<const Texture>& v) = 0;
    // Any other component handle is shown by its object.
    template <class T> void field(const char* name, Handle<T>& v) { componentField(name, v.id()); }
    virtual void componentField(const char* name, HandleId component) = 0;
    // Lists of other component handles are shown by their objects; text cannot set them.
    template <class T> void field(const char* name, std::vector<Handle<T>>& v) {
        std::vector<HandleId> ids;
        for (const Handle<T>& h : v)
            ids.push_back(h.id());
        componentListField(name, ids);
    }
    virtual void componentListField(const char* name, const std::vector<HandleId>& components) = 0;

    virtual void op(const char* name, std::function<void()> fn) = 0;
    virtual void op(const char* name, std::function<void(int)> fn) = 0;
};

// Calls operation `name` of `target` (with `arg` when the operation takes one).
// Returns false when no such operation exists.
bool invokeOperation(Component& target, const std::string& name, const int* arg);

} // namespace qt
