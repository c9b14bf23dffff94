/*
 * Checks how rectangles on the screen follow from anchors, pivots, sizes, offsets and parents.
 * Most tests build a small scene under a canvas, open it, and ask UiLayout for results at a given
 * framebuffer size. Rectangles are in pixels with the origin at the lower left, and the scale from
 * canvas units is the smaller of the two ratios to the 1280x720 reference. The last tests cover
 * the way back from a pixel to a local position, and the order in which elements are visited.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace colossal::test {
namespace {

// Allows a thousandth of a pixel for float rounding; `what` names the row, since many rows share
// these four checks.
void expectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// 800x480 is wider than 1280x720's shape relative to its height: the scale is 800/1280 = 0.625 and
// the canvas grows to 1280x768 units, so top-anchored elements stay at the top edge.
TEST(UiLayout, CanvasScaleFitsTheReferenceWhole) {
    EXPECT_FLOAT_EQ(UiLayout::canvasScale({1280, 720}, {1280, 720}), 1);
    EXPECT_FLOAT_EQ(UiLayout::canvasScale({800, 480}, {1280, 720}), 0.625f);
    EXPECT_FLOAT_EQ(UiLayout::canvasScale({1920, 1440}, {1280, 720}), 1.5f);  // 4:3: limited by width
    EXPECT_FLOAT_EQ(UiLayout::canvasScale({2560, 1080}, {1280, 720}), 1.5f);  // ultra-wide: by height
}

// Adds nothing to UiScene and exists to give these tests a suite name of their own.
class Layout : public UiScene {};

TEST_F(Layout, ElementsLandWhereTheirAnchorsPivotsAndOffsetsSay) {
    struct Case {
        const char* name;
        Vec2 anchor, pivot, size, offset;
        // When set, the size is added to the parent's size instead of standing alone: a width of
        // -40 in a 1280 wide canvas gives 1240.
        bool stretch;
        // The same element in pixels at 1280x720 and at 800x480. The centre row gives x = 640 -
        // 100 = 540 and y = 360 - 50 = 310 at the first size. At the second the canvas is 768
        // units high, so y is 384 - 50 = 334 units, and times 0.625 that is 208.75.
        ScreenRect at1280, at800;
    } cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {},
         false,
         {540, 310, 200, 100},
         {337.5f, 208.75f, 125, 62.5f}},
        {"lower-left",
         {0, 0},
         {0, 0},
         {100, 50},
         {20, 10},
         false,
         {20, 10, 100, 50},
         {12.5f, 6.25f, 62.5f, 31.25f}},
        {"upper-right",
         {1, 1},
         {1, 1},
         {100, 50},
         {-20, -10},
         false,
         {1160, 660, 100, 50},
         {725, 442.5f, 62.5f, 31.25f}},
        {"bottom-centre",
         {0.5f, 0},
         {0.5f, 0},
         {300, 90},
         {0, 40},
         false,
         {490, 40, 300, 90},
         {306.25f, 25, 187.5f, 56.25f}},
        {"pivot-off-anchor",
         {0, 1},
         {0, 0},
         {100, 100},
         {},
         false,
         {0, 720, 100, 100},
         {0, 480, 62.5f, 62.5f}},
        {"stretch-inset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-40, -20},
         {},
         true,
         {20, 10, 1240, 700},
         {12.5f, 6.25f, 775, 467.5f}},
        {"stretch-moved",
         {0, 0},
         {0, 0},
         {0, -100},
         {0, 50},
         true,
         {0, 50, 1280, 620},
         {0, 31.25f, 800, 417.5f}},
    };
    Object* c = canvas("Canvas");
    for (const Case& k : cases) {
        Object* o = element(c, k.name, k.anchor, k.size, k.offset, k.pivot);
        o->getComponent<Rect>()->stretch = k.stretch;
    }
    open();
    // One open scene serves both sizes, as the layout is worked out from the size passed in with
    // each call.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 480}})
        for (const Case& k : cases) {
            Object* o = engine.find(std::string("/Canvas/") + k.name);
            expectRect(UiLayout::screenRect(*o, {float(w), float(h)}), w == 1280 ? k.at1280 : k.at800,
                       std::string(k.name) + " at " + std::to_string(w));
        }
}

TEST_F(Layout, ChildrenLayOutInTheirParentsRectAndScale) {
    Object* c = canvas("Canvas");
    Object* panel = element(c, "Panel", {0, 0}, {400, 200}, {100, 100}, {0, 0});  // 100..500 x 100..300
    // Hangs its upper right corner 5 units inside the panel's, which is at (500, 300): x = 500 - 5
    // - 20 = 475 and y = 300 - 5 - 10 = 285.
    Object* corner = element(panel, "Corner", {1, 1}, {20, 10}, {-5, -5}, {1, 1});
    Object* label = scene->createObject("Label", panel);  // no Rect: fills the parent
    Object* big = element(c, "Big", {0.5f, 0.5f}, {100, 50});
    // Grows about the pivot, here the centre, so 100x50 becomes 200x100 around (640, 360) and
    // starts at (540, 310).
    big->transform().setLocalScale({2, 2, 1});
    Object* inner = element(big, "Inner", {0, 0}, {10, 10}, {10, 10}, {0, 0});
    open();
    const Vec2 fb{1280, 720}, small{800, 480};
    expectRect(UiLayout::screenRect(*corner, fb), {475, 285, 20, 10}, "corner");
    expectRect(UiLayout::screenRect(*corner, small), {296.875f, 178.125f, 12.5f, 6.25f}, "corner small");
    expectRect(UiLayout::screenRect(*label, fb), {100, 100, 400, 200}, "label");
    expectRect(UiLayout::screenRect(*big, fb), {540, 310, 200, 100}, "scaled");
    // Offsets and sizes inside a scaled parent scale with it.
    expectRect(UiLayout::screenRect(*inner, fb), {560, 330, 20, 20}, "inner");
    UiNode n;
    ASSERT_TRUE(UiLayout::layout(*inner, small, &n));
    // The canvas scale for 800x480 times the parent's own scale of 2.
    EXPECT_FLOAT_EQ(n.scale.y, 0.625f * 2);
    // Depth counts from the canvas at 0: Big is 1 and Inner 2.
    EXPECT_EQ(n.depth, 2);
    // Not under a canvas: no rect.
    Object* loose = engine.scene()->createObject("Loose");
    // A null result pointer is accepted when just the yes or no matters.
    EXPECT_FALSE(UiLayout::layout(*loose, fb, nullptr));
}

TEST_F(Layout, LocalPositionForPutsThePivotOnThePoint) {
    Object* c = canvas("Canvas");
    Object* panel = element(c, "Panel", {0.25f, 0.75f}, {300, 300}, {30, -20}, {0, 1});
    // The pivot is the middle of the dot, so the centre of its rectangle is the pivot and can be
    // compared with the point.
    Object* dot = element(panel, "Dot", {0.2f, 0.8f}, {10, 10}, {}, {0.5f, 0.5f});
    open();
    for (Vec2 fb : {Vec2{1280, 720}, Vec2{800, 480}})
        for (Vec2 p : {Vec2{100, 100}, Vec2{640, 400}, Vec2{5, 470}}) {
            // The reverse of the layout: a pixel goes in and the local position that puts the
            // pivot there comes out. Points outside the panel count too, such as (100, 100) at
            // 1280x720, where the panel covers 350 to 650 by 220 to 520.
            Vec2 local = UiLayout::localPositionFor(*dot, p, fb);
            dot->transform().setLocalPosition({local.x, local.y, 0});
            Vec2 centre = UiLayout::screenRect(*dot, fb).center();
            EXPECT_NEAR(centre.x, p.x, 1e-3);
            EXPECT_NEAR(centre.y, p.y, 1e-3);
        }
}

TEST_F(Layout, VisitGoesInDrawOrderAndSkipsWhatIsHidden) {
    // Made first but given order 2, so it must come after Back with order 0: the order number
    // decides, not creation.
    Object* top = canvas("Top", 2);
    element(top, "T1", {0.5f, 0.5f}, {10, 10});
    Object* back = canvas("Back", 0);
    Object* a = element(back, "A", {0.5f, 0.5f}, {10, 10});
    element(a, "A1", {0.5f, 0.5f}, {10, 10})->addComponent<Image>();
    element(back, "B", {0.5f, 0.5f}, {10, 10})->setActive(false);
    // A disabled Text differs from an inactive object: C is still visited, but its node carries no
    // text, while B and the whole of Off do not appear.
    element(back, "C", {0.5f, 0.5f}, {10, 10})->addComponent<Text>()->setEnabled(false);
    Object* off = canvas("Off", 1);
    off->setActive(false);
    element(off, "O1", {0.5f, 0.5f}, {10, 10});
    open();
    std::vector<std::string> seen;
    UiLayout::visit(*engine.scene(), {1280, 720}, [&](const UiNode& n) {
        seen.push_back(n.object->name + (n.image ? "+image" : "") + (n.text ? "+text" : ""));
    });
    // A parent comes before its children, and a whole canvas before the next one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Back", "A", "A1+image", "C", "Top", "T1"}));
}

}  // namespace
}  // namespace colossal::test
