// Scenes built on a shared base: the base's objects in its order, each replaced by the scene's entry
// of the same name, the scene's overrides applied last; a base that cannot serve is refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/core/TestComponents.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;

// A scratch data directory that starts out with the shared base and the files the checker needs.
// Each test writes its own scenes/a.json before making an Engine.
struct Data {
    ScratchDir scratch{"scene-base"};
    // Creates missing folders and replaces a file of the same name. The stream is a temporary, so
    // the file is closed, and its text written out, before the call returns.
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((scratch.path() / name).parent_path());
        std::ofstream(scratch.path() / name) << text;
    }
    Data() {
        write("build.json", R"({"scenes": ["scenes/a.json"]})");
        // The files the checker requires of every data directory.
        write("sounds.json", R"({"kind": "sounds", "sounds": []})");
        write("config/links.json", R"({"kind": "links", "privacyPolicy": "https://a.example/p",
            "moreGames": "https://a.example/m", "gamePage": "https://a.example/g"})");
        // The base has no scene name and is not listed in build.json; it is reached only through
        // another scene's "base". Slot has no components, so whatever is found on it later came
        // from the replacement.
        write("scenes/shared.json", R"({"objects": [
            {"name": "First", "components": [{"type": "Recorder", "label": "first"}]},
            {"name": "Slot"},
            {"name": "Last", "components": [{"type": "Recorder", "label": "last"}]}]})");
    }
};

TEST(SceneBase, TheBaseObjectsInOrderWithReplacementsAndOverrides) {
    Data d;
    // An override key reads object, colon, component, dot, field. "Object" in the component's
    // place reaches the object's own settings, here its active flag.
    d.write("scenes/a.json", R"({"scene": "A", "base": "scenes/shared.json",
        "set": {"Last:Recorder.label": "last-a", "First:Object.active": false},
        "replace": [{"name": "Slot", "components": [{"type": "Recorder", "label": "slot-a"}]}]})");
    Engine engine(d.scratch.str());
    ASSERT_TRUE(engine.loadScene("A"));
    engine.applyPendingSwitch();
    Object& root = engine.scene()->root();
    ASSERT_EQ(root.children().size(), 3u);
    const char* names[] = {"First", "Slot", "Last"};
    const char* labels[] = {"first", "slot-a", "last-a"};
    // Slot must stay in the middle: a replacement takes over the position of the base object it
    // replaces and is not added at the end.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(root.children()[i]->name, names[i]);
        EXPECT_EQ(root.children()[i]->getComponent<Recorder>()->label, labels[i]) << names[i];
    }
    EXPECT_FALSE(root.children()[0]->activeSelf()) << "an override may hide an object of the base";
    EXPECT_TRUE(engine.library().checkAll().empty());
}

TEST(SceneBase, ABaseThatCannotServeIsRefusedNamingTheScene) {
    // In order: a replacement for a name the base lacks, a base file that does not exist, a base
    // that has a base itself, "objects" used together with "base", and an override for a component
    // Slot does not have.
    const struct {
        const char* scene;
        const char* mustMention;
    } cases[] = {
        {R"({"scene": "A", "base": "scenes/shared.json", "replace": [{"name": "Nowhere"}]})", "Nowhere"},
        {R"({"scene": "A", "base": "scenes/none.json"})", "none.json"},
        {R"({"scene": "A", "base": "scenes/based.json"})", "a base of its own"},
        {R"({"scene": "A", "base": "scenes/shared.json", "objects": []})", "replace"},
        {R"({"scene": "A", "base": "scenes/shared.json", "set": {"Slot:Recorder.label": "x"}})", "no such component"},
    };
    for (const auto& c : cases) {
        // A new directory for each case, so no file from an earlier case can affect the next.
        Data d;
        d.write("scenes/based.json", R"({"base": "scenes/shared.json", "objects": []})");
        d.write("scenes/a.json", c.scene);
        Engine engine(d.scratch.str());
        const auto errors = engine.library().checkAll();
        // Exactly one error is expected, so one mistake must not be reported twice or set off
        // further errors.
        ASSERT_EQ(errors.size(), 1u) << c.scene;
        EXPECT_NE(errors[0].find("scenes/a.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mustMention), std::string::npos) << errors[0];
        // The load has to refuse what the check refuses, by returning false.
        EXPECT_FALSE(engine.loadScene("A")) << c.scene;
    }
}

}  // namespace
}  // namespace colossal::test
