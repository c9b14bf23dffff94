#include <gtest/gtest.h>

#include "UiTestKit.h"

namespace colossal::test {

std::vector<std::string>& uiJournal() {
    static std::vector<std::string> j;
    return j;
}

namespace {

using Journal = std::vector<std::string>;

// Two canvases over a 1280x720 screen. "Menu" (sortOrder 0) holds, in sibling order, a big button
// Low, a smaller High over its centre with an icon sticking out to the right, a not-interactable
// Locked and an inactive Hidden over the same centre, and a panel Cover over Low's lower-left part.
// "Popup" (sortOrder 5, first in the scene) holds Top over the right half of High.
class Routing : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Object* popup = canvas("Popup", 5);
        button(popup, "Top", {0.5f, 0.5f}, {100, 100}, {75, 0});  // x 665..765, y 310..410
        Object* menu = canvas("Menu", 0);
        button(menu, "Low", {0.5f, 0.5f}, {600, 400});                        // x 340..940, y 160..560
        Object* high = button(menu, "High", {0.5f, 0.5f}, {200, 200});        // x 540..740, y 260..460
        Object* icon = element(high, "Icon", {1, 0.5f}, {100, 40}, {50, 0});  // x 740..840
        icon->addComponent<Image>();
        button(menu, "Locked", {0.5f, 0.5f}, {200, 200})->getComponent<Button>()->interactable = false;
        button(menu, "Hidden", {0.5f, 0.5f}, {200, 200})->setActive(false);
        cover = element(menu, "Cover", {0, 0}, {300, 200}, {340, 160}, {0, 0});  // x 340..640, y 160..360
        cover->addComponent<Image>();
        open();
    }
    Object* cover = nullptr;
};

TEST_F(Routing, PressGoesToTheTopmostControlThatTakesIt) {
    struct Case {
        Vec2 at;
        const char* expected;  // the control that gets the click; "" for none
    } cases[] = {
        {{700, 440}, "High"},  // Locked and Hidden lie over it but take nothing
        {{720, 400}, "Top"},   // the higher canvas wins although it comes first in the scene
        {{800, 360}, "High"},  // on High's icon, outside High's own rect
        {{900, 500}, "Low"},   // only Low
        {{400, 200}, ""},      // the panel covers Low
        {{100, 100}, ""},      // nothing at all
    };
    for (const Case& c : cases) {
        uiJournal().clear();
        tap(c.at);
        Journal expected;
        if (*c.expected)
            expected = {std::string(c.expected) + ":down", std::string(c.expected) + ":up",
                        std::string(c.expected) + ":click"};
        EXPECT_EQ(uiJournal(), expected) << "at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(Routing, APanelThatIsNoRaycastTargetLetsPressesThrough) {
    cover->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui->controlAt({400, 200}), engine.find("/Menu/Low"));
    cover->setActive(false);
    cover->getComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(ui->controlAt({400, 200}), engine.find("/Menu/Low"));
}

TEST_F(Routing, ControlsChangingAtRunTimeChangeTheRoute) {
    engine.find("/Menu/Locked")->getComponent<Button>()->interactable = true;
    EXPECT_EQ(ui->controlAt({700, 440}), engine.find("/Menu/Locked"));
    engine.find("/Menu/Hidden")->setActive(true);
    EXPECT_EQ(ui->controlAt({700, 440}), engine.find("/Menu/Hidden"));
    // Without its button, its image is a plain panel that covers the rest.
    engine.find("/Menu/Hidden")->getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(ui->controlAt({700, 440}), nullptr);
    engine.find("/Menu/Hidden")->setActive(false);
    EXPECT_EQ(ui->controlAt({720, 400}), engine.find("/Popup/Top"));
    engine.find("/Popup")->getComponent<Canvas>()->sortOrder = -1;  // now under the menu
    EXPECT_EQ(ui->controlAt({720, 400}), engine.find("/Menu/Locked"));
}

TEST_F(Routing, ClickNeedsPressAndReleaseOnTheSameControl) {
    // Released elsewhere: the control gets its release but no click; the other control nothing.
    down(0, {900, 500});
    move(0, {700, 440});
    up(0, {700, 440});
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Low:up"}));
    // Dragged away and back: a click.
    uiJournal().clear();
    down(0, {900, 500});
    move(0, {100, 100});
    move(0, {910, 510});
    up(0, {910, 510});
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Low:up", "Low:click"}));
    // Pressed on nothing, released on a control: nothing.
    uiJournal().clear();
    down(0, {100, 100});
    up(0, {900, 500});
    frame();
    EXPECT_EQ(uiJournal(), Journal{});
}

TEST_F(Routing, PressAndReleaseAcrossFramesKeepThePointersControl) {
    down(3, {900, 500});
    frame();
    EXPECT_EQ(ui->heldBy(3), engine.find("/Menu/Low"));
    EXPECT_TRUE(engine.find("/Menu/Low")->getComponent<Button>()->pressed());
    up(3, {900, 500});
    frame();
    EXPECT_EQ(ui->heldBy(3), nullptr);
    EXPECT_FALSE(engine.find("/Menu/Low")->getComponent<Button>()->pressed());
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Low:up", "Low:click"}));
}

TEST_F(Routing, WindowPositionsAreMeasuredFromTheTop) {
    // A raw event at y = 620 from the top of a 720-high window is y = 100 from the bottom.
    Object* bottom = button(engine.find("/Menu"), "Bottom", {0.5f, 0}, {200, 100}, {0, 50});  // y 0..100
    (void)bottom;
    PlatformEvent e;
    e.type = PlatformEvent::Type::PointerDown;
    e.x = 640;
    e.y = 660;
    input->queueEvent(e);
    e.type = PlatformEvent::Type::PointerUp;
    input->queueEvent(e);
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Bottom:down", "Bottom:up", "Bottom:click"}));
}

TEST_F(Routing, ConsoleControlsAreCheckedAndDeliveredInTheNextFrame) {
    std::string why;
    EXPECT_FALSE(ui->click(*engine.find("/Menu/Hidden"), &why));
    EXPECT_EQ(why, "/Menu/Hidden is inactive");
    EXPECT_FALSE(ui->press(*engine.find("/Menu/Locked"), &why));
    EXPECT_EQ(why, "/Menu/Locked is not interactable");
    EXPECT_FALSE(ui->release(*cover, &why));
    EXPECT_EQ(why, "/Menu/Cover has no enabled Button or other control");
    EXPECT_EQ(uiJournal(), Journal{});

    // Works on a covered control too: the console names it directly.
    Object* low = engine.find("/Menu/Low");
    ASSERT_TRUE(ui->click(*low, &why));
    EXPECT_EQ(uiJournal(), Journal{});
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Low:up", "Low:click"}));
    // Pressed and released in one frame, as a quick tap is.
    auto* probe = low->getComponent<UiProbe>();
    EXPECT_EQ(probe->downFrame, engine.time().frameCount);
    EXPECT_EQ(probe->upFrame, engine.time().frameCount);

    uiJournal().clear();
    ASSERT_TRUE(ui->press(*low, &why));
    frame();
    EXPECT_TRUE(low->getComponent<Button>()->pressed());
    // Made not interactable while held: it can still be let go, without a click.
    low->getComponent<Button>()->interactable = false;
    ASSERT_TRUE(ui->release(*low, &why)) << why;
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Low:up"}));
    EXPECT_FALSE(ui->release(*low, &why));
}

// The console's pointer is one pointer: a press never let go (its control hidden or gone with its
// scene) ends when the next press begins, and the next click is a whole click.
TEST_F(Routing, AConsolePressNeverLetGoEndsAtTheNextPress) {
    std::string why;
    Object* high = engine.find("/Menu/High");
    Object* low = engine.find("/Menu/Low");
    ASSERT_TRUE(ui->press(*high, &why));
    frame();
    high->setActive(false);
    ASSERT_TRUE(ui->click(*low, &why)) << why;
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"High:down", "Low:down", "Low:up", "Low:click"}));
    EXPECT_FALSE(high->getComponent<Button>()->pressed());

    uiJournal().clear();
    ASSERT_TRUE(ui->press(*low, &why));
    frame();
    engine.destroy(low);
    frame();
    Object* top = engine.find("/Popup/Top");
    ASSERT_TRUE(ui->click(*top, &why)) << why;
    frame();
    EXPECT_EQ(uiJournal(), (Journal{"Low:down", "Top:down", "Top:up", "Top:click"}));
}

TEST_F(Routing, ButtonTintsItsImage) {
    Object* low = engine.find("/Menu/Low");
    auto* img = low->getComponent<Image>();
    auto* b = low->getComponent<Button>();
    img->color = {1, 0.5f, 0, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->disabledColor = {1, 1, 1, 0.5f};
    EXPECT_EQ(img->displayColor(), (Color{1, 0.5f, 0, 1}));
    down(0, {900, 500});
    frame();
    EXPECT_EQ(img->displayColor(), (Color{0.5f, 0.25f, 0, 1}));
    up(0, {900, 500});
    frame();
    b->interactable = false;
    EXPECT_EQ(img->displayColor(), (Color{1, 0.5f, 0, 0.5f}));
    b->setEnabled(false);
    EXPECT_EQ(img->displayColor(), img->color);
}

}  // namespace
}  // namespace colossal::test
