#pragma once
// Scenes by build index and name, each with a builder that creates its objects.

#include <functional>
#include <string>
#include <vector>

namespace qt {

class Engine;

class SceneRegistry {
  public:
    using Builder = std::function<void(Engine&)>;
    void add(int buildIndex, const std::string& name, Builder builder);
    const Builder* builder(int buildIndex) const;
    int indexOf(const std::string& name) const; // -1 when unknown
    std::string nameOf(int buildIndex) const;

  private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    std::vector<Entry> entries_;
};

} // namespace qt
