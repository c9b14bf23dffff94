// Score pop-ups: the pool is used in turn and wraps, a visible entry is reused at once without
// restarting its timer, each showing moves the text by a random offset that accumulates, and the points
// read in general number format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/FloatingPoint.h"
#include "city/FloatingText.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/system/BasicServices.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

// Pins the text of a score: a plus sign even for zero, no decimal point on whole numbers, no
// exponent or separators at 1234567, and seven digits for a third. 0.1f has to read +0.1, without
// the extra digits its binary value would show at higher precision.
TEST(PopupLabel, GeneralNumberFormat) {
    struct Row {
        float score;
        const char* shown;
    };
    for (const Row& r : {Row{5, "+5"}, Row{3.5f, "+3.5"}, Row{0.1f, "+0.1"}, Row{1, "+1"}, Row{100, "+100"},
                         Row{0.3f, "+0.3"}, Row{0, "+0"}, Row{1234567, "+1234567"}, Row{2.25f, "+2.25"},
                         Row{1.0f / 3, "+0.3333333"}})
        EXPECT_EQ(FloatingPoint::label(r.score), r.shown) << r.score;
}

// A pool of three texts built in code, each hidden and with its own FloatingText.
class PopupPool : public ::testing::Test {
protected:
    // Each entry is hidden before its components are added, so showing it is left to the pool.
    // texts and floatingText are filled in the same order, so index i means the same entry in
    // both. The raw pointers stay good after the scene is moved into the engine, since moving the
    // unique_ptr does not move the objects.
    PopupPool() {
        engine.services = &services;
        auto scene = std::make_unique<Scene>("Pool");
        Object* root = scene->createObject("Popups");
        source = root->addComponent<FloatingPoint>();
        for (int i = 0; i < 3; ++i) {
            Object* o = scene->createObject("Pop" + std::to_string(i), root);
            o->setActive(false);
            // Entries stand at x = 0, 10 and 20.
            o->transform().setLocalPosition({10.0f * i, 0, 0});
            source->floatingText.push_back(o->addComponent<Text>());
            auto* ft = o->addComponent<FloatingText>();
            ft->DestroyTime = 1;
            texts.push_back(ft);
        }
        engine.openScene(std::move(scene));
        frames(1);  // start
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    bool shown(int i) { return texts[i]->object().activeSelf(); }
    std::string text(int i) { return source->floatingText[i]->text; }

    // The fixed seed keeps the random offsets the same from run to run. Declared before the
    // engine, which points to it, so it is destroyed after it.
    BasicServices services{7};
    Engine engine;
    FloatingPoint* source = nullptr;
    std::vector<FloatingText*> texts;
};

TEST_F(PopupPool, EntriesAreUsedInTurnAndWrap) {
    EXPECT_EQ(FloatingPoint::instance.get(), source);
    EXPECT_EQ(source->index, 0);
    source->showFloatingText(5);
    source->showFloatingText(0.1f);
    source->showFloatingText(3.5f);
    // The index rests at 3, one past the last entry; it wraps only at the next showing, which uses
    // entry 0 and leaves 1.
    EXPECT_EQ(source->index, 3);
    EXPECT_EQ(text(0), "+5");
    EXPECT_EQ(text(1), "+0.1");
    EXPECT_EQ(text(2), "+3.5");
    source->showFloatingText(1);
    EXPECT_EQ(text(0), "+1") << "the fourth pop-up reuses the first entry";
    EXPECT_EQ(source->index, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown(i));
}

// DestroyTime is 1 s, or 60 frames. The second pop-up takes entry 1 at frame 30, so entry 0 is
// still up at frame 58 and gone at 61, while entry 1 goes by frame 91: each timer runs by itself.
TEST_F(PopupPool, EachShowingHidesItselfAfterDestroyTime) {
    source->showFloatingText(5);
    frames(30);
    source->showFloatingText(5);
    frames(28);  // 0.97 s after the first
    EXPECT_TRUE(shown(0));
    frames(3);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    frames(30);
    EXPECT_FALSE(shown(1));
}

TEST_F(PopupPool, ReusingAVisibleEntryNeitherRestartsItsTimerNorMovesIt) {
    for (auto* t : texts) t->RandomizeIntensity = {5, 5, 0};
    source->showFloatingText(5);
    // Taken after the first showing, so its random offset is already included and any later move
    // would be seen.
    const Vec3 at = texts[0]->transform().localPosition();
    frames(30);
    source->showFloatingText(1);
    source->showFloatingText(1);
    source->showFloatingText(2);  // entry 0 again, still visible
    EXPECT_EQ(text(0), "+2");
    EXPECT_EQ(texts[0]->transform().localPosition(), at);
    // 61 frames after the first showing but only 31 after the reuse: a restarted timer would still
    // have the entry visible here.
    frames(31);
    EXPECT_FALSE(shown(0)) << "hidden 1 s after it was first shown";
}

TEST_F(PopupPool, OffsetsStayWithinTheIntensityAndAccumulate) {
    texts[0]->RandomizeIntensity = {4, 2, 0};
    Vec3 last = texts[0]->transform().localPosition();
    Vec3 total{};
    for (int showing = 0; showing < 20; ++showing) {
        // Forces entry 0 every time, and disableObject at the end of the loop hides it again,
        // because an entry that is still visible is not moved.
        source->index = 0;
        source->showFloatingText(1);
        const Vec3 now = texts[0]->transform().localPosition();
        // Measured from the previous showing, not from the start: offsets add up, so after several
        // showings the entry may be further from its origin than 4, though each step is not.
        const Vec3 step = now - last;
        EXPECT_LE(std::fabs(step.x), 4.0f);
        EXPECT_LE(std::fabs(step.y), 2.0f);
        EXPECT_EQ(step.z, 0);
        // Absolute values are summed so that steps left and right cannot cancel out to zero.
        total += Vec3{std::fabs(step.x), 0, 0};
        last = now;
        texts[0]->disableObject();
    }
    EXPECT_GT(total.x, 0) << "the offsets are random";
}

TEST_F(PopupPool, WithoutIntensityThePopupsAlwaysAppearInTheSamePlace) {
    const Vec3 at = texts[1]->transform().localPosition();
    for (int i = 0; i < 9; ++i) {
        source->showFloatingText(1);
        // 70 frames outlast the 1 s timer, so each showing starts from a hidden entry. Nine
        // showings over three entries show entry 1 three times.
        frames(70);
    }
    EXPECT_EQ(texts[1]->transform().localPosition(), at);
}

TEST_F(PopupPool, AnIndexOutOfRangeStartsAgainAtTheFirstEntry) {
    source->index = 7;
    source->showFloatingText(2);
    EXPECT_EQ(text(0), "+2");
    EXPECT_EQ(source->index, 1);
}

// Builds the prefab from the data directory without an engine, so it checks the data as loaded and
// no script has run. pool owns the objects and must live as long as source is used.
TEST(PopupPrefab, TheLevelsPoolHoldsEightHiddenTextsThatHideThemselves) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    auto pool = lib.buildPrefab("prefabs/level/popups.json");
    auto* source = pool->getComponent<FloatingPoint>();
    ASSERT_NE(source, nullptr);
    EXPECT_GE(source->floatingText.size(), 8u);
    for (auto& t : source->floatingText) {
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->object().activeSelf()) << t->object().name;
        auto* ft = t->object().getComponent<FloatingText>();
        ASSERT_NE(ft, nullptr) << t->object().name;
        EXPECT_GT(ft->DestroyTime, 0);
    }
}

}  // namespace
}  // namespace colossal::test
