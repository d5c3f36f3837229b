// Every name the scenes and the scenario scripts wire by text must reach something: each button's
// click actions an operation of its target, each script `call` an operation and each `set` a field
// of a class some scene builds, each script `click` an object some scene builds. A misspelt name
// fails here with the name, not silently in a run ("no operation ..." in a log nobody reads). And
// no class names a field twice, where the dump would show one value and `set` write another.

#include "game/game_fixture.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/core/ui.h"
#include "runner/script.h"
#include "scenes/sample_scene.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qt::testing {
namespace {

namespace fs = std::filesystem;

// The names a component's field list gives, in its order.
class FieldNames final : public Inspector {
  public:
    std::vector<std::string> names;
    void field(const char* n, bool&) override { names.push_back(n); }
    void field(const char* n, int&) override { names.push_back(n); }
    void field(const char* n, float&) override { names.push_back(n); }
    void field(const char* n, std::string&) override { names.push_back(n); }
    void field(const char* n, Vec2&) override { names.push_back(n); }
    void field(const char* n, Vec3&) override { names.push_back(n); }
    void field(const char* n, Quat&) override { names.push_back(n); }
    void field(const char* n, Handle<Object>&) override { names.push_back(n); }
    void field(const char* n, Handle<Image>&) override { names.push_back(n); }
    void field(const char* n, Handle<Text>&) override { names.push_back(n); }
    void field(const char* n, Handle<Button>&) override { names.push_back(n); }
    void field(const char* n, std::vector<Handle<Object>>&) override { names.push_back(n); }
    void field(const char* n, std::vector<bool>&) override { names.push_back(n); }
    void field(const char* n, std::vector<int>&) override { names.push_back(n); }
    void field(const char* n, std::vector<float>&) override { names.push_back(n); }
    void field(const char* n, std::vector<Vec3>&) override { names.push_back(n); }
    void field(const char* n, std::vector<std::string>&) override { names.push_back(n); }
    void field(const char* n, std::shared_ptr<const PcmClip>&) override { names.push_back(n); }
    void field(const char* n, std::shared_ptr<const Texture>&) override { names.push_back(n); }
    void componentField(const char* n, HandleId) override { names.push_back(n); }
    void componentListField(const char* n, const std::vector<HandleId>&) override { names.push_back(n); }
};

// What the scenes hold, gathered over every scene built in turn.
struct Built {
    std::set<std::string> objectNames;
    std::map<std::string, std::set<std::string>> operationsByClass; // class name -> its operations
    std::map<std::string, std::set<std::string>> fieldsByClass;     // class name -> its fields
    std::vector<std::string> unresolvedActions;                     // "scene: button -> Class.op"
    std::set<std::string> fieldsListedTwice;                        // "Class.field"
};

class SceneWiringTest : public GameTest {
  protected:
    SceneWiringTest() { registerSampleScene(engine.scenes); }

    // Each scene is built and run for a few frames, so what behaviours wire at start and what
    // persistent services create (the ad overlay) is there too.
    Built buildEveryScene() {
        Built built;
        for (int index : {0, 1, 2, kSampleSceneIndex}) {
            engine.loadSceneImmediately(index);
            frames(3);
            gather(engine.scenes.nameOf(index), built);
        }
        return built;
    }

    void gather(const std::string& scene, Built& built) const {
        for (Object* o : engine.objects()) {
            built.objectNames.insert(o->name);
            for (const auto& c : o->components()) {
                auto& ops = built.operationsByClass[c->typeName()];
                for (const Operation& op : c->operations())
                    ops.insert(std::string(op.name));
                FieldNames fields;
                c->inspect(fields);
                std::set<std::string> seen;
                for (const std::string& name : fields.names)
                    if (!seen.insert(name).second)
                        built.fieldsListedTwice.insert(c->typeName() + ("." + name));
                built.fieldsByClass[c->typeName()].insert(seen.begin(), seen.end());
                if (const auto* button = dynamic_cast<const Button*>(c.get()))
                    checkActions(scene, *button, built);
            }
        }
    }

    static void checkActions(const std::string& scene, const Button& button, Built& built) {
        for (const ClickAction& a : button.onClick) {
            if (a.operation.empty()) continue; // a show/hide step
            const Component* target = a.target.get();
            if (!target || !findOperation(*target, a.operation))
                built.unresolvedActions.push_back(scene + ": " + button.object().name + " -> " +
                                                  (target ? target->typeName() : "(gone)") + "." +
                                                  a.operation);
        }
    }
};

std::vector<fs::path> scenarioScripts() {
    std::vector<fs::path> scripts;
    const fs::path root = fs::path(QT_SOURCE_DIR) / "tests" / "scenarios";
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            scripts.push_back(entry.path());
    return scripts;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(SceneWiringTest, EveryButtonActionReachesAnOperationOfItsTarget) {
    const Built built = buildEveryScene();
    ASSERT_FALSE(built.objectNames.empty());
    EXPECT_TRUE(built.unresolvedActions.empty()) << ::testing::PrintToString(built.unresolvedActions);
}

TEST_F(SceneWiringTest, NoClassListsAFieldTwice) {
    const Built built = buildEveryScene();
    ASSERT_FALSE(built.fieldsByClass.empty());
    EXPECT_TRUE(built.fieldsListedTwice.empty()) << ::testing::PrintToString(built.fieldsListedTwice);
}

// The members of `cls` that `byClass` gives; a failure when no scene builds that class.
const std::set<std::string>* membersOf(const std::map<std::string, std::set<std::string>>& byClass,
                                       const std::string& cls, const std::string& where) {
    const auto found = byClass.find(cls);
    if (found != byClass.end()) return &found->second;
    ADD_FAILURE() << where << "no scene builds a " << cls;
    return nullptr;
}

TEST_F(SceneWiringTest, EveryScriptCallSetAndClickNamesWhatTheScenesBuild) {
    const Built built = buildEveryScene();
    const std::vector<fs::path> scripts = scenarioScripts();
    ASSERT_FALSE(scripts.empty());
    int checked = 0;
    for (const fs::path& path : scripts) {
        std::string error;
        const auto lines = runner::parseScript(readAll(path), error);
        if (!lines) continue; // the scripts that test a bad script
        for (const runner::ScriptLine& line : *lines) {
            const std::string where = path.filename().string() + ":" + std::to_string(line.lineNumber) + " ";
            if (line.command == "click") {
                ++checked;
                EXPECT_TRUE(built.objectNames.count(line.args[0]))
                    << where << "click: no object " << line.args[0];
            } else if (line.command == "call" || line.command == "set") {
                ++checked;
                const std::string& qualified = line.args[0];
                const std::string cls = qualified.substr(0, qualified.find('.'));
                const std::string member = qualified.substr(cls.size() + 1);
                const bool call = line.command == "call";
                const auto* members =
                    membersOf(call ? built.operationsByClass : built.fieldsByClass, cls, where);
                if (members) {
                    EXPECT_TRUE(members->count(member))
                        << where << cls << " has no " << (call ? "operation " : "field ") << member;
                }
            }
        }
    }
    EXPECT_GT(checked, 0); // the scripts were read
}

} // namespace
} // namespace qt::testing
