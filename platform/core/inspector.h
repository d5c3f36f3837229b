#pragma once
// One field list per class, shared by the state dump and the runner's `set`: each behaviour
// names its fields as the game names them (its operations are in operations.h).
//
//   void GameUI::inspect(Inspector& in) {
//       in.field("totalLifes", totalLifes);
//       in.field("gameOver", gameOver);
//   }

#include "platform/core/handle.h"
#include "platform/core/math.h"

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
};

} // namespace qt
