// The creature's meals: what one meal does, the level rules of the counting levels for each creature
// kind, the name lists, and the 2 s display of the matched entries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "PedestrianFixture.h"
#include "city/FloatingPoint.h"
#include "level/Objectives.h"
#include "platform/physics/RigidBody.h"

namespace colossal::test {
namespace {

class Meal : public PeopleStreet {
protected:
    void openAt(Kind kind, int level, bool challenge = true) {
        prefs::set(keys::kSuccessScore, scoreTargetFor(level));
        open(kind, level, challenge);
        energy().setFillAmount(0.2f);
    }
};

TEST_F(Meal, OneMealScoresCriesCountsGrowsRefillsAndPushesInOneGo) {
    openAt(Kind::Dino, 1);
    const Vec3 scale = creature().transform().localScale();
    eat("/Field/Cow");

    EXPECT_FLOAT_EQ(Globalscript::Score, 5);
    EXPECT_TRUE(shown("/Popups/Pop0"));
    EXPECT_EQ(find("/Popups/Pop0")->getComponent<Text>()->text, "+5");
    EXPECT_EQ(count("/Audio help"), 1);  // the cry the creature's meal sets off
    EXPECT_TRUE(creature().getComponent<Animator>()->isTriggerSet("Attack"));
    EXPECT_EQ(meals().checkName, "Cow");
    EXPECT_EQ(Globalscript::animalsCount, 1);
    EXPECT_EQ(hudText(&LevelHud::animalsText), "1");
    EXPECT_TRUE(shown("/Meals/Cow"));
    EXPECT_FALSE(shown("/Meals/Sheep"));
    const Vec3 grown = creature().transform().localScale();
    EXPECT_NEAR(grown.x - scale.x, 0.001f, 1e-6f);
    EXPECT_NEAR(grown.y - scale.y, 0.001f, 1e-6f);
    EXPECT_NEAR(grown.z - scale.z, 0.001f, 1e-6f);
    EXPECT_NEAR(energy().fillAmount(), 0.4f, 1e-6f);  // level 1's raise, once
    EXPECT_FALSE(Game_Dailogue::checkTarget);         // one of two animals

    // Up_Farward with 100 along the creature's axes (it faces +Z): forward 100 and up 50 over one
    // physics step on a body of mass 1.
    frames(2);
    const Vec3 v = find("/Field/Cow")->getComponent<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, 50 * 0.02f, 1e-3f);
    EXPECT_NEAR(v.z, 100 * 0.02f, 1e-3f);
    EXPECT_TRUE(shown("/Field/Cow"));  // no walker component: pushed and counted, but it stays
}

TEST_F(Meal, ACounterAtTheLargestNumberStaysThere) {
    openAt(Kind::Dino, 5);  // no count check, which would hold the count at the level's target
    frames(1);              // past the creature's start, which zeroes the counters
    Globalscript::animalsCount = INT_MAX;
    eat("/Field/Cow");
    EXPECT_EQ(Globalscript::animalsCount, INT_MAX);
    EXPECT_EQ(hudText(&LevelHud::animalsText), std::to_string(INT_MAX));
}

TEST_F(Meal, OnlyMenAndWomenAreEatenAndAnUnlistedNameCountsNothing) {
    openAt(Kind::Dino, 4);
    eat("/Field/Rock");
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_NEAR(energy().fillAmount(), 0.2f, 1e-6f);

    eat("/Field/Postman");
    EXPECT_FLOAT_EQ(Globalscript::Score, 5);
    EXPECT_NEAR(energy().fillAmount(), 0.4f, 1e-6f);
    EXPECT_EQ(Globalscript::animalsCount + Globalscript::pedestriansCount, 0);
    EXPECT_EQ(meals().checkName, "Postman");
}

TEST_F(Meal, TheCountersAreZeroedWhenTheCreatureStarts) {
    Globalscript::pedestriansCount = Globalscript::animalsCount = 4;
    Globalscript::busesCount = Globalscript::buildingsCount = 2;
    openAt(Kind::Gorilla, 5);
    EXPECT_EQ(Globalscript::pedestriansCount + Globalscript::animalsCount, 0);
    EXPECT_EQ(Globalscript::busesCount + Globalscript::buildingsCount, 0);
}

// After each meal: the counters, the flag and the energy bar. The fill starts at 0.2.
struct After {
    const char* victim;
    int animals, people;
    bool checkTarget;
    float energy;
};
struct LevelCase {
    int level;
    float growthPerMeal;
    std::vector<After> meals;
};

const LevelCase kLevelCases[] = {
    // Level 1: two animals; the third is clamped, and any meal after the target keeps the flag set.
    {1,
     0.001f,
     {{"/Field/Cow", 1, 0, false, 0.4f},
      {"/Field/LittleDino", 2, 0, true, 0.6f},
      {"/Field/Cow", 2, 0, true, 0.8f},
      {"/People/Man", 2, 1, true, 1.0f}}},
    // Level 2: two people; animals are counted but never clamped here.
    {2,
     0.001f,
     {{"/People/Man", 0, 1, false, 0.4f},
      {"/Field/Cow", 1, 1, false, 0.6f},
      {"/People/Woman", 1, 2, true, 0.8f},
      {"/People/Man", 1, 2, true, 1.0f}}},
    // Level 3: both targets, a smaller refill; two animals and one person are not enough.
    {3,
     0.001f,
     {{"/Field/Cow", 1, 0, false, 0.3f},
      {"/Field/Cow", 2, 0, false, 0.4f},
      {"/People/Man", 2, 1, false, 0.5f},
      {"/People/Woman", 2, 2, true, 0.6f},
      {"/Field/Cow", 2, 2, true, 0.7f}}},
    // Level 4: only the refill of the later levels; no growth, no clamp, no flag.
    {4,
     0.0f,
     {{"/Field/Cow", 1, 0, false, 0.4f},
      {"/Field/Cow", 2, 0, false, 0.6f},
      {"/Field/Cow", 3, 0, false, 0.8f},
      {"/People/Man", 3, 1, false, 1.0f}}},
};

TEST_F(Meal, LevelRulesOfEveryKind) {
    for (const CreatureKind& kind : creatureKinds()) {
        for (const LevelCase& c : kLevelCases) {
            SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(c.level));
            resetPlayState();
            openAt(kind.kind, c.level);
            const float scale0 = creature().transform().localScale().x;
            int n = 0;
            for (const After& a : c.meals) {
                SCOPED_TRACE(std::string("meal ") + std::to_string(++n) + " " + a.victim);
                frames(1);  // a touch a frame: one victim touched twice in a frame is one meal
                eat(a.victim);
                EXPECT_EQ(Globalscript::animalsCount, a.animals);
                EXPECT_EQ(Globalscript::pedestriansCount, a.people);
                EXPECT_EQ(Game_Dailogue::checkTarget, a.checkTarget);
                EXPECT_NEAR(energy().fillAmount(), a.energy, 1e-5f);
                EXPECT_NEAR(creature().transform().localScale().x - scale0, n * c.growthPerMeal, 1e-5f);
            }
            // The HUD shows the counters as they stand (clamped where the level clamps them).
            EXPECT_EQ(hudText(&LevelHud::animalsText), std::to_string(c.meals.back().animals));
            EXPECT_EQ(hudText(&LevelHud::pedestriansText), std::to_string(c.meals.back().people));
            EXPECT_FLOAT_EQ(Globalscript::Score, 5.0f * static_cast<float>(c.meals.size()));
        }
    }
}

TEST_F(Meal, TheCountCheckLooksAtTheLevelNotTheMode) {
    openAt(Kind::Snake, 1, /*challenge=*/false);
    Globalscript::totalTarget = 1;  // left by an earlier Challenge level of the run
    eat("/Field/Cow");
    EXPECT_TRUE(Game_Dailogue::checkTarget);
    EXPECT_NEAR(energy().fillAmount(), 0.4f, 1e-6f);
}

TEST_F(Meal, WithoutHudOrPopupSourceTheCountersAndFlagStillChange) {
    openAt(Kind::Dino, 1);
    Game_Dailogue::instance = nullptr;
    FloatingPoint::instance = nullptr;
    eat("/Field/Cow");
    frames(1);
    eat("/Field/Cow");
    EXPECT_FLOAT_EQ(Globalscript::Score, 10);
    EXPECT_FALSE(shown("/Popups/Pop0"));
    EXPECT_EQ(Globalscript::animalsCount, 2);
    EXPECT_TRUE(Game_Dailogue::checkTarget);
}

TEST_F(Meal, TwoCollidersTouchingOneVictimInAFrameMakeOneMeal) {
    openAt(Kind::Dino, 4);
    eat("/Field/Cow");
    eat("/Field/Cow");  // the head's collider, in the same step as the body's
    EXPECT_FLOAT_EQ(Globalscript::Score, 5);
    EXPECT_EQ(Globalscript::animalsCount, 1);
    frames(1);
    eat("/Field/Cow");  // an animal without a walker stays, and a later touch is a new meal
    EXPECT_EQ(Globalscript::animalsCount, 2);

    eat("/People/Woman");
    eat("/Field/Cow");
    eat("/People/Woman");  // touched again before she has vanished
    EXPECT_EQ(Globalscript::pedestriansCount, 1);
    EXPECT_EQ(Globalscript::animalsCount, 2);
    EXPECT_FLOAT_EQ(Globalscript::Score, 15);
}

TEST_F(Meal, TwoEntriesOfTheVictimsNameCountTwice) {
    openAt(Kind::Dino, 4);
    meals().Pedestrians.push_back(find("/Meals/Man"));
    eat("/People/Man");
    EXPECT_EQ(Globalscript::pedestriansCount, 2);
    EXPECT_EQ(hudText(&LevelHud::pedestriansText), "2");
}

TEST_F(Meal, MatchedEntriesShowForTwoSecondsAndShortListsAreWalkedAsFarAsTheyGo) {
    // animals has two entries, Pedestrians two, Dinos one: the rule would read Dinos[1] and Dinos[4].
    openAt(Kind::Dino, 4);
    eat("/Field/Cow");
    eat("/People/Woman");
    eat("/Field/LittleDino");
    EXPECT_TRUE(shown("/Meals/Cow"));
    EXPECT_TRUE(shown("/Meals/Woman"));
    EXPECT_TRUE(shown("/Meals/LittleDino"));
    seconds(1.9);
    EXPECT_TRUE(shown("/Meals/Cow"));
    seconds(0.2);
    for (const char* m : {"/Meals/Cow", "/Meals/Sheep", "/Meals/Man", "/Meals/Woman", "/Meals/LittleDino"})
        EXPECT_FALSE(shown(m)) << m;

    // Pedestrians shorter than animals: the entries past its end are skipped.
    meals().Pedestrians.resize(1);
    meals().Dinos.clear();
    eat("/Field/Cow");
    meals().animalsDisable();
    EXPECT_FALSE(shown("/Meals/Cow"));
}

}  // namespace
}  // namespace colossal::test
