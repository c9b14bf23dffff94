/*
 * Feeds keyboard, gamepad and console input into the input system and checks the buttons and axes
 * that result. Device events and console presses are queued or set first, and a call to frame()
 * then makes them visible, so the tests alternate between input and frame. Held state lasts until
 * release, while the down and up edges belong to a single frame.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestKit.h"

namespace colossal::test {
namespace {

class Input : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        open();
    }
    // Only queues the event; the state changes when the next frame processes it. The id tells
    // gamepads apart and defaults to the first one.
    void pad(PlatformEvent::Type type, const std::string& name, float value = 0, int id = 0) {
        PlatformEvent e;
        e.type = type;
        e.name = name;
        e.value = value;
        e.gamepad = id;
        input->queueEvent(e);
    }
    void padAxis(const std::string& name, float v, int id = 0) {
        pad(PlatformEvent::Type::GamepadAxis, name, v, id);
    }
    void padButton(const std::string& name, bool down, int id = 0) {
        pad(down ? PlatformEvent::Type::GamepadButtonDown : PlatformEvent::Type::GamepadButtonUp, name, 0,
            id);
    }
    // held, down this frame, up this frame
    std::tuple<bool, bool, bool> state(const std::string& b) const {
        return {input->button(b), input->buttonDown(b), input->buttonUp(b)};
    }
};

using State = std::tuple<bool, bool, bool>;

TEST_F(Input, ConsoleButtonIsDownForTheNextFrameOnlyAndUpForOneFrame) {
    input->setButton("Jump", true);
    EXPECT_EQ(state("Jump"), State(false, false, false));  // takes effect in the next input phase
    frame();
    EXPECT_EQ(state("Jump"), State(true, true, false));
    frame();
    EXPECT_EQ(state("Jump"), State(true, false, false));
    // Pressing a held button again must not raise buttonDown a second time.
    input->setButton("Jump", true);  // already held: no new edge
    frame();
    EXPECT_EQ(state("Jump"), State(true, false, false));
    input->setButton("Jump", false);
    frame();
    EXPECT_EQ(state("Jump"), State(false, false, true));
    frame();
    EXPECT_EQ(state("Jump"), State(false, false, false));
}

TEST_F(Input, PressAndReleaseInOneFrameGiveBothEdgesThatFrame) {
    key("space", true);
    key("space", false);
    frame();
    // The button ends the frame released, so held is false, yet both edges are reported and a
    // quick tap is not lost.
    EXPECT_EQ(state("Jump"), State(false, true, true));
    frame();
    EXPECT_EQ(state("Jump"), State(false, false, false));
}

TEST_F(Input, KeysMapToButtonsAndAxes) {
    // The axis values expected while the key is down; a null button means the key must press none
    // of the four buttons checked.
    struct Case {
        const char* key;
        const char* button;  // or null
        float h, v;
    } cases[] = {
        {"w", nullptr, 0, 1},     {"s", nullptr, 0, -1},          {"a", nullptr, -1, 0},
        {"d", nullptr, 1, 0},     {"up", nullptr, 0, 1},          {"down", nullptr, 0, -1},
        {"left", nullptr, -1, 0}, {"right", nullptr, 1, 0},       {"space", "Jump", 0, 0},
        {"f", "Fire", 0, 0},      {"left shift", "Sprint", 0, 0}, {"right shift", "Sprint", 0, 0},
        {"e", "Up", 0, 0},        {"q", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        key(c.key, true);
        frame();
        EXPECT_FLOAT_EQ(input->axis("Horizontal"), c.h) << c.key;
        EXPECT_FLOAT_EQ(input->axis("Vertical"), c.v) << c.key;
        // Checks all four buttons for each key, so a key that also pressed a second button would
        // be caught.
        for (const char* b : {"Jump", "Fire", "Sprint", "Up"})
            EXPECT_EQ(input->button(b), c.button && std::string(c.button) == b) << c.key << " " << b;
        if (c.button) {
            EXPECT_TRUE(input->buttonDown(c.button)) << c.key;
        }
        EXPECT_TRUE(input->key(c.key) && input->keyDown(c.key)) << c.key;
        // Released before the next case, as a key still held would add to that case's axes.
        key(c.key, false);
        frame();
        EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0) << c.key;
        EXPECT_FLOAT_EQ(input->axis("Vertical"), 0) << c.key;
        if (c.button) {
            EXPECT_TRUE(input->buttonUp(c.button)) << c.key;
        }
        EXPECT_TRUE(!input->key(c.key) && input->keyUp(c.key)) << c.key;
    }
}

TEST_F(Input, KeyCombinations) {
    key("a", true);
    key("d", true);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0);  // opposite keys cancel
    key("d", false);
    // In this frame "d" goes up and "left" goes down while "a" stays held, so two keys pull left
    // and the sum is still limited to -1.
    key("left", true);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -1);  // two keys one way are still -1
    key("a", false);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -1);
    // A repeat is not a new press; both shift keys hold Sprint until the last one is let go.
    key("left shift", true);
    frame();
    key("left shift", true, /*repeat=*/true);
    key("right shift", true);
    frame();
    // The right shift is a new key press, but Sprint was already held, so there is no down edge
    // for the button.
    EXPECT_EQ(state("Sprint"), State(true, false, false));
    key("left shift", false);
    frame();
    EXPECT_EQ(state("Sprint"), State(true, false, false));
    key("right shift", false);
    frame();
    EXPECT_EQ(state("Sprint"), State(false, false, true));
}

// Console key names ignore case here, and plain "shift" stands for the left shift key.
TEST_F(Input, ConsoleKeysUseTheWindowsNames) {
    input->setKey("Space", true);
    input->setKey("shift", true);
    frame();
    EXPECT_TRUE(input->button("Jump"));
    EXPECT_TRUE(input->button("Sprint"));
    EXPECT_TRUE(input->key("left shift"));
    EXPECT_TRUE(input->keyDown("space"));
}

// The dead zone of 0.2 applies to the length of the stick vector, not to each axis. (0.1, 0.1) has
// length 0.14 and reads zero; (-0.6, 0.8) has length 1 and keeps its full size, where a per-axis
// rule would turn -0.6 into -0.5. The vertical sign is flipped.
TEST_F(Input, GamepadStickWithDeadZoneAndButtons) {
    struct Case {
        float x, y;  // as SDL reports: y down
        float h, v;
    } cases[] = {
        {0.1f, 0.1f, 0, 0},  // inside the dead zone
        {1, 0, 1, 0},
        {0, -1, 0, 1},                // pushed up
        {0.6f, 0, 0.5f, 0},           // (0.6 - 0.2) / 0.8
        {-0.6f, 0.8f, -0.6f, -0.8f},  // full tilt stays full
    };
    for (const Case& c : cases) {
        padAxis("leftx", c.x);
        padAxis("lefty", c.y);
        frame();
        EXPECT_NEAR(input->axis("Horizontal"), c.h, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(input->axis("Vertical"), c.v, 1e-5) << c.x << "," << c.y;
    }
    // Centres the stick first so that the -1 below can only come from the directional pad.
    padAxis("leftx", 0);
    padAxis("lefty", 0);
    padButton("dpleft", true);
    frame();
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -1);
    // Takes effect in the first frame of the button loop below.
    padButton("dpleft", false);

    struct ButtonCase {
        const char* name;
        const char* button;
    } buttons[] = {{"a", "Jump"}, {"x", "Fire"}, {"y", "Up"}};
    for (auto& b : buttons) {
        padButton(b.name, true);
        frame();
        EXPECT_EQ(state(b.button), State(true, true, false)) << b.name;
        padButton(b.name, false);
        frame();
        EXPECT_EQ(state(b.button), State(false, false, true)) << b.name;
    }
}

// Pressing needs a higher value than staying pressed: 0.4 does not press a released trigger but
// keeps a pressed one held, down to 0.35 at least. After the drop to 0.2, 0.45 is not enough to
// press again.
TEST_F(Input, TriggersHoldWithAGap) {
    struct Step {
        float value;
        bool held;
    } steps[] = {{0.4f, false}, {0.6f, true},   {0.4f, true}, {0.35f, true},
                 {0.2f, false}, {0.45f, false}, {1, true}};
    for (const char* t : {"triggerright", "triggerleft"}) {
        const char* button = std::string(t) == "triggerright" ? "Sprint" : "Up";
        for (const Step& s : steps) {
            padAxis(t, s.value);
            frame();
            EXPECT_EQ(input->button(button), s.held) << t << " at " << s.value;
        }
        // The last step leaves the trigger fully pulled, so it is let go before the other trigger
        // is tried.
        padAxis(t, 0);
        frame();
    }
}

// Sources are compared after the dead zone and the strongest one wins; they are not added. A stick
// at 0.6 counts as 0.5 and so beats a console value of 0.4, while a held right key beats a console
// value of -0.5.
TEST_F(Input, AxisTakesTheLargestMagnitudeOfItsSources) {
    struct Case {
        bool rightKey;
        float stick;  // gamepad leftx
        float console;
        float expected;
    } cases[] =
        {
            {false, 0, 0, 0},      {true, 0, -0.5f, 1},       {false, 0, -0.5f, -0.5f},
            {false, -1, 0.5f, -1}, {false, 0.6f, 0.4f, 0.5f}, {false, 0.6f, 0, 0.5f},
            {true, -1, 0, 1},  // equal magnitudes: the keys come first
        };
    for (const Case& c : cases) {
        key("right", c.rightKey);
        padAxis("leftx", c.stick);
        input->setAxis("Horizontal", c.console);
        frame();
        EXPECT_FLOAT_EQ(input->axis("Horizontal"), c.expected)
            << c.rightKey << " " << c.stick << " " << c.console;
    }
    input->setAxis("Throttle", 3);  // any name; kept in -1..1
    // Read without a frame in between: a console axis value is visible at once, unlike a console
    // button. The 3 comes back as 1.
    EXPECT_FLOAT_EQ(input->axis("Throttle"), 1);
    // An axis that nobody has set reads zero.
    EXPECT_FLOAT_EQ(input->axis("Nothing"), 0);
}

}  // namespace
}  // namespace colossal::test
