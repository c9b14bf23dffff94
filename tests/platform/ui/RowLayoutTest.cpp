// A row of HUD boxes closes up when one is hidden and opens again when it comes back.
#include "platform/ui/RowLayout.h"

#include "UiTestKit.h"

namespace colossal::test {
namespace {

class RowLayoutTest : public UiScene {};

TEST_F(RowLayoutTest, AHiddenChildLeavesNoGapAndTheRowFitsWhatIsShown) {
    Object* c = canvas("C");
    Object* row = element(c, "Row", {0.5f, 1}, {999, 96}, {}, {0.5f, 1});
    RowLayout* layout = row->addComponent<RowLayout>();
    layout->padding = 8;
    layout->spacing = 12;
    Object* a = element(row, "A", {0, 0.5f}, {176, 80});
    Object* b = element(row, "B", {0, 0.5f}, {100, 80});
    Object* goal = element(row, "Goal", {1, 0.5f}, {176, 80}, {-8, 3}, {1, 0.5f});
    open();
    auto x = [&](Object* o) { return o->getComponent<Rect>()->position().x; };
    auto width = [&] { return row->getComponent<Rect>()->size.x; };
    EXPECT_FLOAT_EQ(x(a), 8);
    EXPECT_FLOAT_EQ(x(b), 196);
    EXPECT_FLOAT_EQ(x(goal), 308);
    EXPECT_FLOAT_EQ(goal->getComponent<Rect>()->position().y, 3);  // its height is its own
    EXPECT_FLOAT_EQ(width(), 492);

    a->setActive(false);
    frame();
    EXPECT_FLOAT_EQ(x(b), 8);
    EXPECT_FLOAT_EQ(x(goal), 120);
    EXPECT_FLOAT_EQ(width(), 304);

    a->setActive(true);
    frame();
    EXPECT_FLOAT_EQ(x(goal), 308);
    EXPECT_FLOAT_EQ(width(), 492);
}

}  // namespace
}  // namespace colossal::test
