#include <gtest/gtest.h>

#include "../ui/UiTestKit.h"
#include "platform/input/ControlButton.h"

namespace colossal::test {
namespace {

using Journal = std::vector<std::string>;

// Keys and pad buttons press the on-screen controls they stand for. The HUD: a Fire button
// (Button + ControlButton "Fire", x 1000..1140, y 20..160), a Pause button with the key "escape"
// (top right), and a hidden full-screen Panel holding a Resume button with the same key.
class StandIn : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Object* hud = canvas("Hud");
        fire = button(hud, "Fire", {1, 0}, {140, 140}, {-210, 90});
        fire->addComponent<ControlButton>()->buttonName = "Fire";
        pause = button(hud, "Pause", {1, 1}, {80, 80}, {-60, -60});
        pause->getComponent<Button>()->key = "escape";
        pause->getComponent<Button>()->padButton = "start";
        panel = element(hud, "Panel", {0.5f, 0.5f}, {1280, 720});
        panel->addComponent<Image>();
        Button* resume = button(panel, "Resume", {0.5f, 0.5f}, {200, 80})->getComponent<Button>();
        resume->key = "escape";
        resume->padButton = "start";
        panel->setActive(false);
        open();
    }
    void pressKey(const std::string& name) {
        uiJournal().clear();
        key(name, true);
        frame();
    }
    void releaseKey(const std::string& name) {
        key(name, false);
        frame();
    }
    void padButton(const std::string& name, bool isDown) {
        PlatformEvent e;
        e.type = isDown ? PlatformEvent::Type::GamepadButtonDown : PlatformEvent::Type::GamepadButtonUp;
        e.name = name;
        input->queueEvent(e);
        frame();
    }
    Object *fire = nullptr, *pause = nullptr, *panel = nullptr;
};

// A pad button presses the Button that names it, as its key does: the shown one only.
TEST_F(StandIn, APadButtonPressesTheButtonThatNamesIt) {
    uiJournal().clear();
    padButton("start", true);
    padButton("start", false);
    EXPECT_EQ(uiJournal(), Journal({"Pause:down", "Pause:up", "Pause:click"}));
    uiJournal().clear();
    padButton("b", true);
    padButton("b", false);
    EXPECT_TRUE(uiJournal().empty()) << "no Button names it";
    pause->setActive(false);
    panel->setActive(true);
    frame();
    uiJournal().clear();
    padButton("start", true);
    padButton("start", false);
    EXPECT_EQ(uiJournal(), Journal({"Resume:down", "Resume:up", "Resume:click"}));
}

TEST_F(StandIn, FireKeyPressesTheFireControlAsAFingerWould) {
    pressKey("f");
    // The control's own press runs (its bindings: the flames), and it holds the named button.
    EXPECT_EQ(uiJournal(), Journal({"Fire:down"}));
    EXPECT_TRUE(fire->getComponent<Button>()->pressed());
    EXPECT_TRUE(fire->getComponent<ControlButton>()->held());
    EXPECT_TRUE(input->button("Fire"));
    EXPECT_TRUE(input->buttonDown("Fire"));
    frame();
    EXPECT_TRUE(input->button("Fire"));
    EXPECT_FALSE(input->buttonDown("Fire"));
    releaseKey("f");
    EXPECT_EQ(uiJournal(), Journal({"Fire:down", "Fire:up", "Fire:click"}));
    EXPECT_FALSE(fire->getComponent<Button>()->pressed());
    EXPECT_FALSE(input->button("Fire"));
    EXPECT_TRUE(input->buttonUp("Fire"));

    // The gamepad's X is the same finger.
    uiJournal().clear();
    padButton("x", true);
    EXPECT_EQ(uiJournal(), Journal({"Fire:down"}));
    EXPECT_TRUE(input->button("Fire"));
    padButton("x", false);
    EXPECT_FALSE(input->button("Fire"));
}

TEST_F(StandIn, KeyDoesOnlyWhatAFingerCouldDo) {
    struct Case {
        const char* what;
        void (*arrange)(Object* fire, Object* panel);
        bool held;       // "Fire" held while the key is down
        bool journaled;  // the control saw the press
    } cases[] = {
        {"shown", [](Object*, Object*) {}, true, true},
        {"covered by a panel", [](Object*, Object* panel) { panel->setActive(true); }, false, false},
        {"not interactable",
         [](Object* fire, Object*) { fire->getComponent<Button>()->interactable = false; }, false, false},
        // No Fire control on screen at all: the key holds the button itself.
        {"hidden", [](Object* fire, Object*) { fire->setActive(false); }, true, false},
    };
    for (const Case& c : cases) {
        c.arrange(fire, panel);
        pressKey("f");
        EXPECT_EQ(input->button("Fire"), c.held) << c.what;
        EXPECT_EQ(!uiJournal().empty(), c.journaled) << c.what;
        releaseKey("f");
        EXPECT_FALSE(input->button("Fire")) << c.what;
        fire->setActive(true);
        fire->getComponent<Button>()->interactable = true;
        panel->setActive(false);
        frame();
    }
}

TEST_F(StandIn, KeyAndFingerOnOneControlHoldItUntilBothLetGo) {
    const Vec2 centre{1070, 90};
    down(0, centre);
    frame();
    pressKey("f");
    releaseKey("f");
    EXPECT_TRUE(input->button("Fire"));  // the mouse still holds it
    up(0, centre);
    frame();
    EXPECT_FALSE(input->button("Fire"));
}

TEST_F(StandIn, ButtonKeyClicksTheReachableButtonOnRelease) {
    pressKey("escape");
    EXPECT_EQ(uiJournal(), Journal({"Pause:down"}));
    releaseKey("escape");
    EXPECT_EQ(uiJournal(), Journal({"Pause:down", "Pause:up", "Pause:click"}));
    // With the panel up, Pause lies under it: the same key reaches Resume.
    panel->setActive(true);
    frame();
    pressKey("escape");
    releaseKey("escape");
    EXPECT_EQ(uiJournal(), Journal({"Resume:down", "Resume:up", "Resume:click"}));
    // Another key clicks nothing; a repeat is not a new press.
    pressKey("p");
    releaseKey("p");
    EXPECT_TRUE(uiJournal().empty());
    key("escape", true);
    key("escape", true, /*repeat=*/true);
    frame();
    releaseKey("escape");
    EXPECT_EQ(std::count(uiJournal().begin(), uiJournal().end(), "Resume:click"), 1);
}

}  // namespace
}  // namespace colossal::test
