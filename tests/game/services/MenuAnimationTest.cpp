/*
 * Drives four small menu components, panelDelay, tweenButtons, ButtonTweening and Ondisable,
 * through showing, hiding and re-enabling, and checks where objects stand and what is visible
 * after a set number of frames. The fixtures build their objects first and then call open(), since
 * components wake with the scene. Both tweens are expected to land exactly on the 30th frame, so
 * the tests stop at 29 to look at the swing and take one more frame for the landing.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "services/ButtonTweening.h"
#include "services/Ondisable.h"
#include "services/panelDelay.h"
#include "services/tweenButtons.h"

namespace colossal::test {
namespace {

// ---------------------------------------------------------------- panelDelay

class PanelDelay : public MenuScene {
protected:
    // Can be called again within one test: open() replaces the scene, so the three pointers are
    // set anew each time and those of the previous case must not be used.
    void build(float timeDelay) {
        panel = make("Loading");
        Object* bar = make("Bar", panel);
        image = bar->addComponent<Image>();
        delay = panel->addComponent<panelDelay>();
        delay->Bar = image;
        delay->TimeDelay = timeDelay;
        open();
    }
    Object* panel = nullptr;
    Image* image = nullptr;
    panelDelay* delay = nullptr;
};

TEST_F(PanelDelay, FillsOverTimeDelayOfGameTimeThenHidesItsPanel) {
    struct Case {
        float scale;
        int frames;  // at 60 a second, real time
        bool shown;
        float fill;
    };
    // The fill is game time over TimeDelay. With a delay of 2, 200 frames at half speed are 200 /
    // 60 * 0.5 = 1.667 s, so 1.667 / 2 = 0.8333; 246 frames give 2.05 s, just past the end.
    const Case cases[] = {
        {1, 1, true, 1.0f / 120},   {1, 60, true, 0.5f},   {1, 117, true, 0.975f},  // about 2 s: not yet...
        {1, 123, false, 1},                                                         // ...and now gone
        {0.5f, 200, true, 0.8333f}, {0.5f, 246, false, 1}, {0, 600, true, 0},  // paused: the bar never moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", " << c.frames << " frames");
        build(2);
        EXPECT_EQ(image->fillAmount(), 0);  // the scene's full bar is emptied on enabling
        engine.setTimeScale(c.scale);
        frames(c.frames);
        EXPECT_EQ(panel->activeSelf(), c.shown);
        EXPECT_EQ(delay->check, !c.shown);
        EXPECT_NEAR(image->fillAmount(), c.fill, 1e-3);
    }
}

TEST_F(PanelDelay, ReEnablingEmptiesTheBarAndCountsAgain) {
    build(2);
    frames(90);
    // 90 frames are 1.5 s. Had the count carried on, the 117 frames (1.95 s) that follow would run
    // far past 2 s and the panel would already be hidden.
    panel->setActive(false);  // hidden early by someone else, three quarters full
    panel->setActive(true);
    EXPECT_EQ(image->fillAmount(), 0);
    frames(117);
    EXPECT_TRUE(panel->activeSelf());
    // 117 + 6 = 123 frames, 2.05 s since the panel was shown again.
    frames(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(delay->check);

    panel->setActive(true);  // after it hid itself: a fresh count from empty
    EXPECT_FALSE(delay->check);
    EXPECT_EQ(image->fillAmount(), 0);
    frames(60);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3);
}

// Builds the panel by hand because build() would link a bar. With Bar unset the panel neither
// hides nor sets its check flag in five seconds.
TEST_F(PanelDelay, WithoutABarThePanelStays) {
    panel = make("Loading");
    delay = panel->addComponent<panelDelay>();
    open();
    frames(300);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(delay->check);
}

// ---------------------------------------------------------------- tweenButtons

class TweenButtons : public MenuScene {
protected:
    void SetUp() override {
        group = make("Group");
        // X is off zero so that a drop which also wrote x would show.
        group->transform().setLocalPosition({40, tweenButtons::kStartHeight, 0});
        drop = group->addComponent<tweenButtons>();
        open();
    }
    Object* group = nullptr;
    tweenButtons* drop = nullptr;
};

TEST_F(TweenButtons, DropsToHeightZeroWithAnElasticBounceKeepingX) {
    float lowest = 155;
    for (int i = 0; i < 29; ++i) {
        frames(1);
        lowest = std::min(lowest, pos(group).y);
        EXPECT_EQ(pos(group).x, 40);
    }
    // The target is 0, so a height below -10 can only come from the elastic overshoot.
    EXPECT_LT(lowest, -10);  // bounces past its place
    frames(1);
    EXPECT_EQ(pos(group), (Vec3{40, 0, 0}));
}

TEST_F(TweenButtons, CutShortMidDropItComesBackFromTheStartHeight) {
    struct Case {
        const char* how;
        // Plain function pointers, so the lambdas capture nothing and get the object and component
        // as arguments.
        void (*hide)(Object&, Component&);
        void (*show)(Object&, Component&);
    };
    const Case cases[] = {
        {"group hidden", [](Object& o, Component&) { o.setActive(false); },
         [](Object& o, Component&) { o.setActive(true); }},
        {"component disabled", [](Object&, Component& c) { c.setEnabled(false); },
         [](Object&, Component& c) { c.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The previous case left the group at 0. Putting it back at the top and switching the
        // component off and on starts a fresh drop for this one.
        group->transform().setLocalPosition({40, 155, 0});
        drop->setEnabled(false);
        drop->setEnabled(true);
        frames(8);
        ASSERT_LT(pos(group).y, 150);
        c.hide(*group, *drop);
        EXPECT_EQ(pos(group), (Vec3{40, 155, 0}));
        // Longer than the 30 frames of a whole drop, so a tween still running would have carried
        // the group to 0 by now.
        frames(40);  // the old drop does not carry on while it is away
        EXPECT_EQ(pos(group), (Vec3{40, 155, 0}));
        c.show(*group, *drop);
        frames(1);
        EXPECT_GT(pos(group).y,
                  80);  // one frame into a new drop from the top (the old one resumed would be near 0)
        EXPECT_LT(pos(group).y, 155);
        // With the single frame above this makes 30, the full length of a new drop.
        frames(29);
        EXPECT_EQ(pos(group), (Vec3{40, 0, 0}));
    }
}

// ---------------------------------------------------------------- ButtonTweening

class ButtonSlide : public MenuScene {
protected:
    void SetUp() override {
        button = make("Play");
        // Y and z are non-zero so that the tests can tell they are left alone while x slides.
        button->transform().setLocalPosition({-900, 120, 5});
        slide = button->addComponent<ButtonTweening>();
        slide->value = 30;
        open();
    }
    Object* button = nullptr;
    ButtonTweening* slide = nullptr;
};

TEST_F(ButtonSlide, SlidesLocalXToValueOnly) {
    float highest = -900;
    for (int i = 0; i < 29; ++i) {
        frames(1);
        highest = std::max(highest, pos(button).x);
        EXPECT_EQ(pos(button).y, 120);
        EXPECT_EQ(pos(button).z, 5);
    }
    // Passing 30 before settling on it is the overshoot of the slide.
    EXPECT_GT(highest, 30);
    frames(1);
    EXPECT_EQ(pos(button), (Vec3{30, 120, 5}));
}

// Start and end are both 30 here, so the elastic curve has no distance to swing over; each frame
// is checked because a wobble would be gone by the end.
TEST_F(ButtonSlide, EnablingAgainWhereItAlreadyIsLeavesItThere) {
    frames(30);
    button->setActive(false);
    button->setActive(true);
    for (int i = 0; i < 40; ++i) {
        frames(1);
        ASSERT_EQ(pos(button), (Vec3{30, 120, 5})) << "frame " << i;
    }
}

TEST_F(ButtonSlide, HidingMidSlideLeavesItWhereTheTweenWasAndShowingSlidesOnFromThere) {
    // Three frames in, the button is under way. Unlike tweenButtons, which jumps back to its start
    // height when hidden, this one keeps the cut position and starts its next slide there.
    frames(3);
    const Vec3 cut = pos(button);
    button->setActive(false);
    frames(30);
    EXPECT_EQ(pos(button), cut);
    button->setActive(true);
    frames(30);
    EXPECT_EQ(pos(button), (Vec3{30, 120, 5}));
}

// ---------------------------------------------------------------- Ondisable

TEST_F(MenuScene, OndisableHidesItsLinkedObjectWhileShown) {
    Object* linked = make("Group");
    Object* own = make("Settings");
    Object* idle = make("Popup");  // hidden from the start: never touches its link
    own->setActive(false);
    idle->setActive(false);
    own->addComponent<Ondisable>()->gameObject = linked;
    // Linked to `own` so that an idle component which did act would upset the visibility checked
    // below.
    idle->addComponent<Ondisable>()->gameObject = own;
    open();
    // Opening the scene with `own` hidden must not touch the link; only showing and hiding it
    // does.
    EXPECT_TRUE(linked->activeSelf());
    EXPECT_FALSE(own->activeSelf());

    struct Step {
        bool ownShown;
        bool linkedShown;
    };
    // Two full rounds, so that the link is seen to follow repeated switches and not just the
    // first.
    for (Step s : {Step{true, false}, Step{false, true}, Step{true, false}, Step{false, true}}) {
        own->setActive(s.ownShown);
        frames(1);
        EXPECT_EQ(linked->activeSelf(), s.linkedShown) << "own shown " << s.ownShown;
    }
    EXPECT_FALSE(own->activeSelf());  // the idle one never ran
}

TEST_F(MenuScene, OndisableWithoutALinkIsHarmless) {
    Object* own = make("Settings");
    own->addComponent<Ondisable>();
    open();
    // Hiding and showing again takes the component through both of its switches with gameObject
    // left unset.
    own->setActive(false);
    own->setActive(true);
    frames(2);
    EXPECT_TRUE(own->activeSelf());
}

}  // namespace
}  // namespace colossal::test
