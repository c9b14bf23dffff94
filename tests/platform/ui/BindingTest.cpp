/*
 * Follows the calls that buttons and sliders make on other objects, from the text of a scene file
 * to their effect. SceneLibrary reads and checks the calls while it builds the scene. Pointer
 * events are then handled by a frame, the control makes its calls, and a UiProbe shows the result
 * in its total or in the journal. Calls with a target that no longer exists, and mistakes in the
 * data, are covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "UiTestKit.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;
using Journal = std::vector<std::string>;

class Bindings : public UiScene {
protected:
    // Runs one frame after opening, so tests start from a scene that has already been updated
    // once.
    void load(const std::string& file) {
        SceneLibrary lib("");
        engine.openScene(lib.buildScene(file, -1));
        engine.frame(1.0 / 60);
    }
    // Uses the screen size of the UI under test, so the point is in the same pixels as the pointer
    // events. The path must exist, as the result of find is used unchecked.
    Vec2 centreOf(const std::string& path) {
        return UiLayout::screenRect(*engine.find(path), ui->screenSize()).center();
    }
};

TEST_F(Bindings, ClicksMakeTheirCallsFromASceneFile) {
    load(COLOSSAL_FIXTURES_DIR "/ui/bindings.json");
    Object* panel = engine.find("/Canvas/Panel");
    auto* counter = engine.find("/Counter")->getComponent<UiProbe>();
    EXPECT_EQ(engine.find("/Canvas/Panel/Add/Label")->getComponent<Text>()->plainText(), "50%");

    // The press adds 100, the click 5 and then Hit.
    down(0, centreOf("/Canvas/Panel/Add"));
    frame();
    // With the pointer still down, just the press has made its call; the click's two calls wait
    // for the release.
    EXPECT_EQ(counter->total, 100);
    up(0, centreOf("/Canvas/Panel/Add"));
    frame();
    EXPECT_EQ(counter->total, 105);
    EXPECT_EQ(uiJournal(), (Journal{"Counter.Hit"}));

    tap(centreOf("/Canvas/Panel/Close"));
    EXPECT_FALSE(panel->activeSelf());
    // Hidden, its controls take nothing.
    tap({640, 360});
    EXPECT_EQ(counter->total, 105);
    tap(centreOf("/Canvas/Show"));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Bindings, ACallWhoseTargetIsGoneIsSkipped) {
    load(COLOSSAL_FIXTURES_DIR "/ui/bindings.json");
    Object* add = engine.find("/Canvas/Panel/Add");
    Engine::current()->destroy(engine.find("/Counter"));
    frame();
    std::vector<std::string> warnings;
    Log::setQuiet(true);
    // Keeps the text of warnings and drops other events, so the count below is not upset by
    // unrelated ones.
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "warning") warnings.push_back(e.value("message", ""));
    });
    std::string why;
    ASSERT_TRUE(ui->click(*add, &why));
    frame();
    // Removed before the checks, because the sink refers to the local list and a failed ASSERT
    // leaves the function early.
    Log::setSink(nullptr);
    Log::setQuiet(false);
    // One missing target does not end the list of calls: the click warns about Add and still goes
    // on to Hit.
    ASSERT_EQ(warnings.size(), 3u);  // the press's call, then each call of the click on its own
    EXPECT_NE(warnings[0].find("/Canvas/Panel/Add Button.onPointerDown: the target of UiProbe.Add is gone"),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[2].find("Button.onClick: the target of UiProbe.Hit is gone"), std::string::npos)
        << warnings[2];
    EXPECT_EQ(uiJournal(), Journal{});
}

TEST_F(Bindings, ReadBackAsWritten) {
    load(COLOSSAL_FIXTURES_DIR "/ui/bindings.json");
    auto* b = engine.find("/Canvas/Panel/Add")->getComponent<Button>();
    // Goes through the type's field description, not the member itself, so this checks the way
    // back from the stored calls to JSON. The second call must come back without an "arg" key, as
    // it was written.
    const FieldInfo* f = b->type().findField("onClick");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get(*b), Json::parse(R"([{"target":"/Counter","call":"UiProbe.Add","arg":5},
                                          {"target":"/Counter","call":"UiProbe.Hit"}])"));
}

TEST_F(Bindings, SliderCallsOnlyWhenItsValueChanges) {
    Object* c = canvas("Canvas");
    Object* counter = scene->createObject("Counter");
    counter->addComponent<UiProbe>();
    Object* bar = element(c, "Bar", {0.5f, 0.5f}, {300, 20});
    Image* fill = bar->addComponent<Image>();
    fill->fillMethod = ImageFill::Horizontal;
    Slider* slider = bar->addComponent<Slider>();
    slider->fillImage = fill;
    slider->onValueChanged.calls.push_back({Ref<Object>(counter), "UiProbe.Hit", false, {}});
    // The order matters: this is set before open, so the picture follows it at once or on opening
    // but no call is made, which the empty journal below confirms.
    slider->setValue(0.5f);  // set while the scene is being built: shown, not announced
    open();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_EQ(uiJournal(), Journal{});
    slider->setValue(0.75f);
    slider->setValue(0.75f);
    slider->setValue(3);
    slider->setValue(1);
    // Four settings make two calls: 0.75 is a change, 0.75 again is not, 3 is limited to 1 and is
    // a change, and 1 is then the value already held.
    EXPECT_EQ(uiJournal(), (Journal{"Counter.Hit", "Counter.Hit"}));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

// Nothing is opened or clicked here: a bad call must already stop buildScene with a DataError.
// Each row breaks one rule, from the shape of the list and its keys to the type, the operation,
// its argument and the component on the target.
TEST(BindingData, MistakesAreReportedWhenTheFileIsRead) {
    struct Case {
        const char* binding;
        const char* message;  // part of the error
    } cases[] = {
        {R"([{"target": "/Nowhere", "call": "UiProbe.Hit"}])", "no object at /Nowhere"},
        {R"([{"target": "/Counter", "call": "Nothing.Hit"}])", "unknown component type Nothing"},
        {R"([{"target": "/Counter", "call": "UiProbe.Miss"}])", "UiProbe has no operation Miss"},
        {R"([{"target": "/Counter", "call": "UiProbe.Add"}])", "needs an \"arg\""},
        {R"([{"target": "/Counter", "call": "UiProbe.Hit", "arg": 1}])", "takes no \"arg\""},
        {R"([{"target": "/Counter", "call": "Image.Hit"}])", "Image has no operation"},
        {R"([{"target": "/Counter", "call": "Object.SetActive", "arg": 1}])", "true or false"},
        {R"([{"target": "/Counter", "call": "Hit"}])", "expected Type.operation"},
        {R"([{"call": "UiProbe.Hit"}])", "\"target\" must be an object path"},
        {R"([{"target": "/Counter", "call": "UiProbe.Hit", "when": 1}])", "unknown key \"when\""},
        {R"({"target": "/Counter", "call": "UiProbe.Hit"})", "expected a list of calls"},
        {R"([{"target": "/Canvas", "call": "UiProbe.Hit"}])", "object /Canvas has no UiProbe"},
    };
    ScratchDir scratch("binding");
    const fs::path& dir = scratch.path();
    for (const Case& c : cases) {
        fs::path file = dir / "scene.json";
        // The file is rewritten for each row, and the temporary stream closes at the end of the
        // statement, so buildScene reads the complete text. Apart from the inserted binding the
        // scene is valid, so the error can be put down to that row.
        std::ofstream(file) << R"({ "scene": "Bad", "objects": [
            { "name": "Counter", "components": [ { "type": "UiProbe" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "B", "components": [ { "type": "Button", "onClick": )"
                            << c.binding << R"( } ] } ] } ] })";
        SceneLibrary lib("");
        try {
            lib.buildScene(file.string(), -1);
            // Reached if the bad binding did not throw. It records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << "accepted " << c.binding;
        } catch (const DataError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
            // The message must also say where the mistake is, by component and field, not just
            // what it is.
            EXPECT_NE(msg.find("Button.onClick"), std::string::npos) << msg;
        }
    }
}

}  // namespace
}  // namespace colossal::test
