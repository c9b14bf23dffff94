// The layout audit on small screens built in code: each rule finds its fault and names the elements,
// and what the rules allow (a label on its button, a declared backdrop, a dialog over what it covers)
// is not reported.
#include "platform/render/LayoutAudit.h"

#include "../ui/UiTestKit.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

// These tests build small canvases in code, run the layout audit over them and compare the
// complete list of fault strings, so an extra report fails a test as surely as a missing one. The
// helpers add texts and pictures to the scene under construction. audit() comes last: it opens
// that scene and measures it at 1280x720 with the shared text metrics. A test that audits more
// than once starts a new scene for each round.
class LayoutAuditRules : public UiScene {
protected:
    // The font size is set to 30 here for all texts, so whether a text fits depends on its string
    // and its box alone.
    Object* text(Object* parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 size,
                 Vec2 offset = {}) {
        Object* o = element(parent, name, anchor, size, offset);
        Text* t = o->addComponent<Text>();
        t->text = s;
        t->fontSize = 30;
        return o;
    }
    Object* picture(Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Color c = {1, 1, 1, 1}) {
        Object* o = element(parent, name, anchor, size);
        o->addComponent<Image>()->color = c;
        return o;
    }
    std::vector<std::string> audit() {
        open();
        std::vector<std::string> out;
        // The faults stay in the order auditLayout gives them. An expected list with several
        // entries must name them in that same order.
        for (const LayoutFault& f : auditLayout(*engine.scene(), {1280, 720}, *ui, metrics)) out.push_back(f.str());
        return out;
    }
    TextMetrics metrics;
};

using Faults = std::vector<std::string>;

TEST_F(LayoutAuditRules, ALabelOnItsButtonAndAPanelUnderItsContentsAreFine) {
    // A fatal check, so that an empty fault list is not taken for a pass when the metrics are not
    // ready to measure text.
    ASSERT_TRUE(metrics.ready());
    Object* c = canvas("C");
    Object* panel = picture(c, "Panel", {0.5f, 0.5f}, {600, 400});
    Object* b = button(panel, "Play", {0.5f, 0.5f}, {300, 100});
    text(b, "Label", "PLAY", {0.5f, 0.5f}, {300, 100});
    // The box is centred on its anchor at the panel's top edge and moved down 40. Being 60 high,
    // it ends 10 below that edge and so stays inside the panel.
    text(panel, "Title", "TITLE", {0.5f, 1}, {500, 60}, {0, -40});
    EXPECT_EQ(audit(), Faults{});
}

TEST_F(LayoutAuditRules, ATextTooLongForItsBoxDoesNotFit) {
    Object* c = canvas("C");
    text(c, "Long", "A sentence far too long for this small box", {0.5f, 0.5f}, {200, 40});
    // This box is high enough for several lines, but a single word offers no place to break, so
    // here it is the width that fails. The sentence above fails in a box 40 high.
    text(c, "Word", "Unbreakablewordthatiswide", {0.5f, 0.2f}, {120, 200});
    EXPECT_EQ(audit(), (Faults{"text does not fit: /C/Long", "text does not fit: /C/Word"}));
}

TEST_F(LayoutAuditRules, SiblingsThatOverlapAreReportedUnlessOneIsADeclaredBackdrop) {
    Object* c = canvas("C");
    picture(c, "Icon", {0.3f, 0.5f}, {80, 80});
    // The icon is centred at 0.3 * 1280 = 384 and covers x 344 to 424. The price's box is centred
    // 40 further right and covers 324 to 524, so the two share space.
    text(c, "Price", "1000", {0.3f, 0.5f}, {200, 60}, {40, 0});
    Object* glow = picture(c, "Glow", {0.7f, 0.5f}, {300, 300}, {1, 1, 0, 0.3f});
    // Without this flag the glow and the name, which have the same centre, would be one more
    // overlapping pair.
    glow->getComponent<Rect>()->backdrop = true;
    text(c, "Name", "NAME", {0.7f, 0.5f}, {200, 60});
    EXPECT_EQ(audit(), Faults{"overlap: /C/Icon | /C/Price"});
}

// A title a few units short of a pill beside it reads as touching it (the kind panel's title and the
// coin pill at 800x480 were 3 px apart); clear air passes.
TEST_F(LayoutAuditRules, ATextAFewUnitsFromAPictureTouchesIt) {
    UiText title;
    // The same box as the title element below: (1280 - 400) / 2 = 440 and (720 - 60) / 2 = 330.
    // Box, string and font size must match that element, or the gaps are measured from the wrong
    // place.
    title.x = 440, title.y = 330, title.w = 400, title.h = 60;
    title.text = "TITLE";
    title.size = 30;
    // The right end of the measured text, not of its 400 wide box: the gap that counts starts
    // where the letters stop.
    const float inkRight = metrics.measure(title).box.x + metrics.measure(title).box.w;
    for (float gap : {1.f, 4.f, 12.f}) {
        SCOPED_TRACE(gap);
        // A fresh scene for each gap keeps the title and pill of the round before out of the next
        // audit.
        scene = std::make_unique<Scene>("UiTest");
        Object* c = canvas("C");
        text(c, "Title", "TITLE", {0.5f, 0.5f}, {400, 60});
        // Anchor and pivot both sit at the left edge, so the x offset is directly the pill's left
        // side.
        element(c, "Pill", {0, 0.5f}, {100, 60}, {inkRight + gap, 0}, {0, 0.5f})->addComponent<Image>();
        // The 6 only separates the tested gaps. They show that 4 counts as touching and 12 does
        // not, and say nothing about the exact limit between.
        EXPECT_EQ(audit(), gap < 6 ? Faults{"overlap: /C/Title | /C/Pill"} : Faults{});
    }
}

TEST_F(LayoutAuditRules, ASeeThroughPictureOverItsOwnElementsTextLeavesAGhost) {
    Object* c = canvas("C");
    Object* card = text(c, "Card", "LEVEL 2", {0.5f, 0.5f}, {400, 200});
    picture(card, "Lock", {0.5f, 0.5f}, {400, 200}, {0, 0, 0, 0.8f});
    Object* solid = text(c, "Other", "LEVEL 3", {0.5f, 0.15f}, {400, 100});
    // The same arrangement with an opaque picture: the text beneath is hidden completely, so no
    // ghost is reported.
    picture(solid, "Lock", {0.5f, 0.5f}, {400, 100}, {0, 0, 0, 1});
    EXPECT_EQ(audit(), Faults{"text shows through: /C/Card | /C/Card/Lock"});
}

TEST_F(LayoutAuditRules, ATextAcrossItsParentsEdgeReadsAsCut) {
    Object* c = canvas("C");
    Object* b = button(c, "Play", {0.5f, 0.5f}, {300, 100});
    // Anchored on the button's top edge and 30 high, the text lies 15 above the edge and 15 below
    // it.
    text(b, "Mode", "CHALLENGE", {0.5f, 1}, {300, 30});
    EXPECT_EQ(audit(), Faults{"text crosses its parent's edge: /C/Play/Mode | /C/Play"});
}

TEST_F(LayoutAuditRules, ADialogCoversAndBlocksWhatLiesUnderIt) {
    Object* hud = canvas("Hud");
    button(hud, "Pause", {0.9f, 0.9f}, {80, 80});
    Object* dialogs = canvas("Dialogs", 5);
    Object* dim = element(dialogs, "Dim", {0.5f, 0.5f}, {0, 0});
    dim->getComponent<Rect>()->stretch = true;
    dim->getComponent<Rect>()->modal = true;
    Object* card = picture(dim, "Card", {0.5f, 0.5f}, {600, 400}, {0.1f, 0.1f, 0.2f, 0.9f});
    text(hud, "Behind", "SCORE", {0.5f, 0.5f}, {200, 60});
    button(card, "Ok", {0.5f, 0.2f}, {200, 80});
    Object* late = canvas("Alerts", 9);
    text(late, "Alert", "ENEMY NEARBY!", {0.5f, 0.5f}, {400, 60}, {0, 100});
    // No picture of its own on the dim: presses fall through it to the pause button; the card lets the
    // HUD's text show through; a later canvas draws over it.
    EXPECT_EQ(audit(), (Faults{"shows through dialog: /Alerts/Alert | /Dialogs/Dim",
                               "shows through dialog: /Hud/Behind | /Dialogs/Dim/Card",
                               "overlap: /Dialogs/Dim/Card | /Alerts/Alert",
                               "takes presses under dialog: /Hud/Pause | /Dialogs/Dim"}));
}

TEST_F(LayoutAuditRules, ASolidDialogWithItsOwnBlockerHidesAndBlocksEverything) {
    Object* hud = canvas("Hud");
    button(hud, "Pause", {0.9f, 0.9f}, {80, 80});
    text(hud, "Behind", "SCORE", {0.5f, 0.5f}, {200, 60});
    Object* dialogs = canvas("Dialogs", 5);
    // Here the dim has a picture of its own, which takes the presses meant for the pause button.
    // The opaque card covers the score completely, so nothing shows through.
    Object* dim = picture(dialogs, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0, 0, 0.6f});
    dim->getComponent<Rect>()->stretch = true;
    dim->getComponent<Rect>()->modal = true;
    Object* card = picture(dim, "Card", {0.5f, 0.5f}, {600, 400}, {0.1f, 0.1f, 0.2f, 1});
    button(card, "Ok", {0.5f, 0.2f}, {200, 80});
    EXPECT_EQ(audit(), Faults{});
}

}  // namespace
}  // namespace colossal::test
