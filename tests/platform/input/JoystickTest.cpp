/*
 * Drives an on-screen stick and button with simulated fingers and checks the input axes, the
 * button state and the placement of the stick's parts. The finger's offset from its first touch,
 * divided by the radius, gives the axes, cut to length 1. Each finger has an id, and a control
 * follows the finger that pressed it until that finger lifts. Pointer changes are followed by a
 * frame before the results are read.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestKit.h"
#include "platform/input/ControlButton.h"
#include "platform/input/Joystick.h"

namespace colossal::test {
namespace {

// A 400x400 stick area in the lower-left corner (radius 200 px at 1280x720) with a base and a knob
// inside the base, and a Jump button in the lower-right corner.
class Stick : public UiScene {
protected:
    // The knob is a child of the base and the base a child of the area, so the local positions
    // checked later are offsets from the parent's centre. The tree is complete before open()
    // starts the scene.
    void SetUp() override {
        UiScene::SetUp();
        Object* c = canvas("Hud");
        area = element(c, "Stick", {0, 0}, {400, 400}, {}, {0, 0});
        baseObj = element(area, "Base", {0.5f, 0.5f}, {160, 160});
        knobObj = element(baseObj, "Knob", {0.5f, 0.5f}, {60, 60});
        stick = area->addComponent<Joystick>();
        stick->base = baseObj;
        stick->knob = knobObj;
        Object* jump = element(c, "Jump", {1, 0}, {120, 120}, {-20, 20}, {1, 0});  // x 1140..1260, y 20..140
        jump->addComponent<Image>();
        jump->addComponent<ControlButton>()->buttonName = "Jump";
        open();
    }
    Vec2 axes() const { return {input->axis("Horizontal"), input->axis("Vertical")}; }
    Vec2 local(Object* o) const {
        Vec3 p = o->transform().localPosition();
        return {p.x, p.y};
    }
    Object *area = nullptr, *baseObj = nullptr, *knobObj = nullptr;
    Joystick* stick = nullptr;
};

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

// With a radius of 200, moving from (200, 200) to (300, 200) gives 100 / 200 = 0.5. At (400, 400)
// the offset is (1, 1) with length 1.41, so it is scaled back to 0.7071 on both axes.
TEST_F(Stick, AxesFollowTheFingerFromWhereItTouched) {
    struct Case {
        Vec2 to;
        Vec2 axes;
    } cases[] = {
        {{200, 200}, {0, 0}},
        {{300, 200}, {0.5f, 0}},
        {{200, 0}, {0, -1}},
        {{100, 300}, {-0.5f, 0.5f}},
        {{700, 200}, {1, 0}},                      // dragged out of the area: still its pointer
        {{400, 400}, {0.70710678f, 0.70710678f}},  // kept on the unit circle
        {{200, -500}, {0, -1}},
    };
    down(1, {200, 200});
    frame();
    EXPECT_TRUE(stick->touched());
    for (const Case& c : cases) {
        move(1, c.to);
        frame();
        expectNear(axes(), c.axes, "to " + std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        expectNear(stick->value(), c.axes, "value");
    }
    up(1, {200, -500});
    frame();
    expectNear(axes(), {0, 0}, "released");
    EXPECT_FALSE(stick->touched());
}

TEST_F(Stick, BaseAppearsUnderTheTouchAndTheKnobFollows) {
    down(1, {100, 150});
    frame();
    // The touch at (100, 150) minus the centre (200, 200) gives (-100, -50).
    expectNear(local(baseObj), {-100, -50}, "base");  // from the area's centre (200, 200)
    expectNear(local(knobObj), {0, 0}, "knob");
    move(1, {150, 150});
    frame();
    expectNear(local(knobObj), {50, 0}, "knob moved");
    // The offset is 450 upwards, and the knob is held at the radius of 200.
    move(1, {100, 600});  // far beyond the radius: the knob stops at it
    frame();
    expectNear(local(knobObj), {0, 200}, "knob at the rim");
    up(1, {100, 600});
    frame();
    expectNear(local(baseObj), {0, 0}, "base back");
    expectNear(local(knobObj), {0, 0}, "knob back");
}

TEST_F(Stick, RadiusScalesWithTheWindow) {
    // The width ratio 800 / 1280 = 0.625 is smaller than the height ratio 480 / 720 = 0.667 and
    // sets the scale.
    resize(800, 480);  // scale 0.625: the 400-unit area is 250 px, a 100-unit radius 62.5 px
    down(1, {100, 100});
    move(1, {100 + 62.5f, 100});
    frame();
    expectNear(axes(), {0.5f, 0}, "default radius");  // half the smaller side: 125 px
    // Changed while the finger is down, and used from the next move on: 31.25 px of 62.5 px is
    // 0.5.
    stick->radius = 100;
    move(1, {100 + 31.25f, 100});
    frame();
    expectNear(axes(), {0.5f, 0}, "radius field");
}

TEST_F(Stick, SwitchedOffItReadsZeroAndIgnoresPointers) {
    down(1, {200, 200});
    move(1, {300, 200});
    frame();
    ASSERT_FLOAT_EQ(axes().x, 0.5f);
    stick->setEnabled(false);
    // Checked before any frame runs: disabling clears the axes at once.
    expectNear(axes(), {0, 0}, "switched off while held");
    move(1, {400, 200});
    frame();
    expectNear(axes(), {0, 0}, "moves ignored");
    up(1, {400, 200});
    down(2, {200, 200});
    move(2, {300, 200});
    frame();
    expectNear(axes(), {0, 0}, "new touches ignored");
    up(2, {300, 200});
    frame();
    stick->setEnabled(true);
    // A fresh touch after enabling must work, showing that the ignored fingers left nothing
    // behind.
    down(3, {200, 200});
    move(3, {200, 300});
    frame();
    expectNear(axes(), {0, 0.5f}, "on again");
}

TEST_F(Stick, StickAndButtonWorkTogetherWithTwoFingers) {
    down(1, {200, 200});
    frame();
    down(2, {1200, 80});
    move(1, {200, 400});
    frame();
    expectNear(axes(), {0, 1}, "stick while the button is held");
    EXPECT_TRUE(input->button("Jump"));
    EXPECT_TRUE(input->buttonDown("Jump"));
    // The stick's finger moving over the button does not touch it; only finger 2 does.
    move(1, {1200, 80});
    up(2, {1200, 80});
    frame();
    EXPECT_FALSE(input->button("Jump"));
    EXPECT_TRUE(input->buttonUp("Jump"));
    // Finger 1 went from (200, 200) to (1200, 80), far past the radius, so the axes are that
    // offset scaled to length 1, about (0.993, -0.119).
    Vec2 d{1000, -120};
    expectNear(axes(), d * (1 / d.length()), "stick still driven by finger 1");
    up(1, {1200, 80});
    frame();
    expectNear(axes(), {0, 0}, "both up");
    // Finger 1 lifts over the button without ever having pressed it, so no up edge may appear.
    EXPECT_FALSE(input->buttonUp("Jump"));
}

TEST_F(Stick, AButtonHiddenWhileHeldLetsGo) {
    down(2, {1200, 80});
    frame();
    ASSERT_TRUE(input->button("Jump"));
    // Hiding the button must release Jump, or it would stay held with nothing on screen to let it
    // go.
    engine.find("/Hud/Jump")->setActive(false);
    frame();
    EXPECT_FALSE(input->button("Jump"));
    EXPECT_TRUE(input->buttonUp("Jump"));
    // The finger's late release must not disturb a button that has already let go.
    up(2, {1200, 80});
    frame();
    EXPECT_FALSE(input->button("Jump"));
}

// Presses by object rather than by screen position; a refused press returns false and gives its
// reason in why, which the assertion prints.
TEST_F(Stick, ConsolePressOnAnOnScreenButton) {
    std::string why;
    Object* jump = engine.find("/Hud/Jump");
    ASSERT_TRUE(ui->press(*jump, &why)) << why;
    frame();
    EXPECT_TRUE(input->buttonDown("Jump"));
    ASSERT_TRUE(ui->release(*jump, &why)) << why;
    frame();
    EXPECT_TRUE(input->buttonUp("Jump"));
}

}  // namespace
}  // namespace colossal::test
