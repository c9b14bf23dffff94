// The level setups of the three kinds (one implementation over the kind table): creature sizes by
// kind and level, the spawn point of the level, the selected creature shown with its attack button,
// the follow camera and minimap pointed at it, when each publishes itself; and DisableMap's marker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "creature/SmoothFollow.h"
#include "level/DisableMap.h"
#include "level/Game_Dailogue.h"
#include "level/ScriptHolder.h"
#include "level/ScriptHolder_Three.h"
#include "level/ScriptHolder_Two.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapMarker.h"
#include "state/CreatureKind.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

// Tests call choose, then build, then start. The stored choices must be in place before build,
// because sizes and the spawn index are already set when the scene opens; placing and showing the
// creature wait for the first frame.
class KindSetup : public ::testing::Test {
protected:
    KindSetup() { engine.prefs = store.get(); }
    ~KindSetup() override {
        // Replacing the level destroys its setup while the engine and the store still exist, so
        // the static instances are cleared before the next test.
        engine.openScene(std::make_unique<Scene>("Empty"));
        // The selection lives in static play state, not in the in-memory store, so it would
        // otherwise leak into later tests.
        for (const CreatureKind& k : creatureKinds()) k.playerSelectionIndex = 0;
        engine.setTimeScale(1);
    }

    // Exactly one kind's mode key ends at 1, and the Challenge and Free keys are kept opposite.
    // The default firsttime of 3 is a value that lets the attack button appear.
    void choose(Kind kind, int level, int selection, bool challenge = true, int firsttime = 3) {
        for (const CreatureKind& k : creatureKinds()) prefs::set(k.modeKey, k.kind == kind ? 1 : 0);
        prefs::set(creatureKind(kind).currentLevelKey, level);
        prefs::set(keys::kChallengeMode, challenge ? 1 : 0);
        prefs::set(keys::kFreeMode, challenge ? 0 : 1);
        prefs::set(keys::kFirstTime, firsttime);
        creatureKind(kind).playerSelectionIndex = selection;
    }

    // The level: the kind's part (hidden, holding its setup and creatures), the main camera, the HUD
    // that shows the part at creation, the attack buttons and ten spawn points. Opened, not started.
    void build(Kind kind, std::vector<std::string> names = {"A", "B", "C", "D", "E"}) {
        const CreatureKind& k = creatureKind(kind);
        auto scene = std::make_unique<Scene>("Level");
        Object* part = scene->createObject("Part");
        part->setActive(false);
        setupObject = scene->createObject("Setup", part);
        // The kind table names the concrete class, so this one builder serves all three setups
        // through their common base. The lists can be filled after the component is added, since
        // nothing runs until the scene opens.
        setup = static_cast<ScriptHolderKind*>(setupObject->addComponent(*Registry::find(k.setupClass)));
        for (const std::string& n : names) {
            Object* c = scene->createObject(n, part);
            c->setActive(false);
            // The size a level below 1 must leave untouched, as the rows for levels 0 and -3
            // expect.
            c->transform().setLocalScale({2, 2, 2});
            Object* target = scene->createObject("CameraTarget", c);
            target->transform().setLocalPosition({0, 3, 0});
            creatures.push_back(c);
            // Players, CameraTarget and Attack are parallel lists: one index must mean the same
            // creature in all three. The fixture's creatures and attacks follow the same order.
            setup->Players.emplace_back(c);
            setup->CameraTarget.emplace_back(&target->transform());
            Object* b = scene->createObject("Attack" + n);
            b->setActive(false);
            attacks.push_back(b);
            setup->Attack.emplace_back(b);
        }
        for (int i = 0; i < 10; ++i) {
            Object* s = scene->createObject("SpawnPoint" + std::to_string(i + 1));
            // Every point gets its own position and heading, so a wrong index cannot pass. Level 7
            // uses index 6, which lies at (60, 0, -5) and is turned by 180 degrees.
            s->transform().setLocalPosition({10.0f * static_cast<float>(i), 0, -5});
            s->transform().setLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
            setup->SpawnPoint.emplace_back(s);
        }
        Object* cam = scene->createObject("Main Camera");
        cam->tag = "MainCamera";
        follow = cam->addComponent<SmoothFollow>();
        Object* hudObject = scene->createObject("HUD");
        Object* map = scene->createObject("miniMap", hudObject);
        minimap = map->addComponent<MinimapController>();
        stamina = scene->createObject("StaminaBar", hudObject);
        stamina->setActive(false);
        auto* hud = hudObject->addComponent<Game_Dailogue>();
        hud->dialogue.miniMap = map;
        hud->dialogue.StaminaBar = stamina;
        // All three slots hold the same part, so the HUD shows it whichever kind was chosen.
        hud->dialogue.checkDinoSelection = hud->dialogue.checkGorillaSelection =
            hud->dialogue.checksnakeSelection = part;
        // Time is stopped before the level opens, so a scale of 1 later proves that the level
        // restarted it.
        engine.setTimeScale(0);
        engine.openScene(std::move(scene));
    }
    // The first frame is what runs the start step of the components created by build.
    void start() { engine.frame(1.0 / 60); }

    // Declared before the engine, which holds a plain pointer to it, so the store is destroyed
    // after the engine.
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine;
    Object* setupObject = nullptr;
    ScriptHolderKind* setup = nullptr;
    // These collect pointers into the current scene and build only appends to them. A test that
    // builds more than once must clear both first, or index 0 would still refer to a creature of
    // the scene before.
    std::vector<Object*> creatures, attacks;
    SmoothFollow* follow = nullptr;
    MinimapController* minimap = nullptr;
    Object* stamina = nullptr;
};

TEST_F(KindSetup, SizesEveryCreatureOfTheKindForTheLevel) {
    const struct {
        Kind kind;
        int level;
        const char* name;
        float scale;
    } cases[] = {
        {Kind::Dino, 1, "TRex", 3},
        {Kind::Dino, 2, "TRex", 3.5f},
        {Kind::Dino, 3, "TRex", 4},
        {Kind::Dino, 4, "TRex", 5},
        {Kind::Dino, 7, "TRex", 5},
        {Kind::Dino, 10, "TRex", 5},
        {Kind::Dino, 1, "AllosaurusVer1.2", 0.5f},
        {Kind::Dino, 2, "AllosaurusVer1.2", 0.6f},
        {Kind::Dino, 3, "AllosaurusVer1.2", 0.7f},
        {Kind::Dino, 7, "AllosaurusVer1.2", 0.8f},
        {Kind::Gorilla, 1, "Yeti", 1.3f},
        {Kind::Gorilla, 2, "Yeti", 1.6f},
        {Kind::Gorilla, 3, "Yeti", 1.8f},
        {Kind::Gorilla, 9, "Yeti", 2},
        {Kind::Gorilla, 2, "AllosaurusVer1.2", 1.6f},  // the special name is the dino setup's only
        {Kind::Snake, 1, "Cobra", 6},
        {Kind::Snake, 2, "Cobra", 6.3f},
        {Kind::Snake, 3, "Cobra", 6.5f},
        {Kind::Snake, 5, "Cobra", 7},
        {Kind::Dino, 0, "TRex", 2},  // no level yet: left as the scene has it
        {Kind::Snake, -3, "Cobra", 2},
    };
    for (const auto& c : cases) {
        creatures.clear();
        attacks.clear();
        choose(c.kind, c.level, 0);
        // The named creature sits between two others and the selection is 0, so the test shows
        // that the whole list is sized, not just the selected creature.
        build(c.kind, {"First", c.name, "Last"});
        const std::string what =
            std::string(creatureKind(c.kind).setupClass) + " level " + std::to_string(c.level) + " " + c.name;
        // No frame has run yet, so the sizes must come from the setup's creation.
        EXPECT_EQ(creatures[1]->transform().localScale(), (Vec3{c.scale, c.scale, c.scale})) << what;
        // The neighbours have an ordinary name. For the dino's level 1 the special name gives 0.5
        // in the middle, while these take whatever scaleFor gives for "First".
        const float others =
            c.level < 1 ? 2 : ScriptHolderKind::scaleFor(creatureKind(c.kind), c.level, "First");
        EXPECT_EQ(creatures[0]->transform().localScale().x, others) << what;
        EXPECT_EQ(creatures[2]->transform().localScale().x, others) << what;
        // The index is kept as computed, without clamping: level 0 gives -1 and level -3 gives -4.
        EXPECT_EQ(setup->spawnPoint, c.level - 1) << what;
    }
}

TEST_F(KindSetup, PlacesAndShowsTheSelectedCreatureAndPointsTheCameraAndMapAtIt) {
    // Level and selection differ, so the spawn index 6 and the creature index 3 cannot be swapped
    // unnoticed.
    choose(Kind::Dino, 7, 3);
    build(Kind::Dino);
    EXPECT_FALSE(creatures[3]->activeSelf()) << "placed when the setup starts";
    start();
    EXPECT_EQ(setup->spawnPoint, 6);
    const Transform& spawn = setup->SpawnPoint[6]->transform();
    EXPECT_EQ(creatures[3]->transform().position(), spawn.position());
    // Rotations are compared by the angle between them, which tolerates rounding from the Euler
    // angles.
    EXPECT_LT(angleBetween(creatures[3]->transform().rotation(), spawn.rotation()), 1e-3f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(creatures[i]->activeSelf(), i == 3) << i;
        EXPECT_EQ(attacks[i]->activeSelf(), i == 3) << i;
    }
    // The camera follows the separate target object, which sits above the creature's origin, while
    // the minimap follows the creature itself.
    EXPECT_EQ(follow->target.get(), setup->CameraTarget[3].get());
    EXPECT_EQ(minimap->target.get(), &creatures[3]->transform());
    // The fixture hid this bar and stopped time, so both expectations see a change made by the
    // level.
    EXPECT_TRUE(stamina->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(KindSetup, FreeModeUsesTheSpawnPointOfTheStoredLevelToo) {
    choose(Kind::Snake, 5, 1, /*challenge=*/false);
    build(Kind::Snake);
    start();
    EXPECT_EQ(setup->spawnPoint, 4);
    EXPECT_EQ(creatures[1]->transform().position(), setup->SpawnPoint[4]->transform().position());
    EXPECT_TRUE(creatures[1]->activeSelf());
}

TEST_F(KindSetup, TheAttackButtonStaysHiddenOnTheFirstLevelEver) {
    // The level stays at 1 throughout, so firsttime alone decides: 0 hides the button, 1 to 3 show
    // it. The creature appears in every case.
    for (int firsttime : {0, 1, 2, 3}) {
        creatures.clear();
        attacks.clear();
        choose(Kind::Gorilla, 1, 2, true, firsttime);
        build(Kind::Gorilla);
        start();
        EXPECT_EQ(attacks[2]->activeSelf(), firsttime != 0) << "firsttime " << firsttime;
        EXPECT_TRUE(creatures[2]->activeSelf());
    }
}

// The gorilla setup publishes itself at creation, the dino and snake setups when they start.
TEST_F(KindSetup, EachSetupPublishesItselfAtItsOwnMoment) {
    // Each class has its own static instance of its own type, hence a small function per row that
    // reads it as the common base.
    const struct {
        Kind kind;
        bool atCreation;
        std::function<ScriptHolderKind*()> instance;
    } cases[] = {
        {Kind::Dino, false, [] { return ScriptHolder::instance.get(); }},
        {Kind::Gorilla, true, [] { return ScriptHolder_Two::instance.get(); }},
        {Kind::Snake, false, [] { return ScriptHolder_Three::instance.get(); }},
    };
    for (const auto& c : cases) {
        creatures.clear();
        attacks.clear();
        choose(c.kind, 2, 0);
        build(c.kind);
        // Between build and start only the gorilla's instance may be set. Code that needs a dino
        // or snake setup before the first frame gets null, and the lookup by kind below follows
        // the same timing.
        EXPECT_EQ(c.instance(), c.atCreation ? setup : nullptr) << creatureKind(c.kind).setupClass;
        EXPECT_EQ(LevelSetup::instanceFor(c.kind), c.atCreation ? setup : nullptr);
        start();
        EXPECT_EQ(c.instance(), setup) << creatureKind(c.kind).setupClass;
        EXPECT_EQ(LevelSetup::selectedCreature(c.kind), creatures[0]);
        // Destroying the scene must reset the instance, otherwise it would point at a setup that
        // no longer exists.
        engine.openScene(std::make_unique<Scene>("Next"));
        EXPECT_EQ(c.instance(), nullptr) << "gone with its scene";
    }
}

TEST_F(KindSetup, ASelectionOutsideTheHandledIndicesShowsNoCreature) {
    const struct {
        Kind kind;
        int selection, creatures;
    } cases[] = {
        {Kind::Dino, 12, 13},     // dino handles 0..11
        {Kind::Gorilla, 10, 11},  // gorilla and snake 0..9
        {Kind::Snake, -1, 3},
        {Kind::Gorilla, 7, 5},  // handled, but the scene lists fewer: skipped, no crash
    };
    for (const auto& c : cases) {
        creatures.clear();
        attacks.clear();
        choose(c.kind, 3, c.selection);
        std::vector<std::string> names;
        for (int i = 0; i < c.creatures; ++i) names.push_back("C" + std::to_string(i));
        build(c.kind, names);
        start();
        for (Object* o : creatures) EXPECT_FALSE(o->activeSelf()) << o->name;
        for (Object* o : attacks) EXPECT_FALSE(o->activeSelf()) << o->name;
        // With nothing selected, the camera and the minimap must be left without a target rather
        // than given some other creature.
        EXPECT_FALSE(follow->target) << c.selection;
        EXPECT_FALSE(minimap->target) << c.selection;
        EXPECT_EQ(LevelSetup::instanceFor(c.kind), setup) << "published all the same";
    }
}

TEST_F(KindSetup, ALevelOutsideTheSpawnListStillPlacesTheCreatureAtTheNearestPoint) {
    // Pairs of a stored level and the index really used: level 0 computes -1 and lands on 0, level
    // 11 computes 10 and lands on 9, level 1000 computes 999 and also lands on 9.
    for (auto [level, point] : {std::pair{0, 0}, std::pair{11, 9}, std::pair{1000, 9}}) {
        creatures.clear();
        attacks.clear();
        choose(Kind::Dino, level, 1);
        build(Kind::Dino);
        creatures[1]->transform().setLocalPosition({3, 4, 5});
        start();
        // The field still holds the raw index; the limit applies only where the point is looked
        // up.
        EXPECT_EQ(setup->spawnPoint, level - 1);
        EXPECT_TRUE(creatures[1]->activeSelf());
        EXPECT_EQ(creatures[1]->transform().position(), setup->SpawnPoint[point]->transform().position()) << level;
    }
}

// ---------------------------------------------------------------- DisableMap

class MarkerSwitch : public ::testing::Test {
protected:
    MarkerSwitch() { engine.prefs = store.get(); }
    // The object's marker after DisableMap starts, for the kind, mode and level.
    bool markerAfterStart(Kind kind, bool challenge, int level, bool markerBefore) {
        for (const CreatureKind& k : creatureKinds()) {
            prefs::set(k.modeKey, k.kind == kind ? 1 : 0);
            // Level 1 is a counting level, so reading another kind's level for a target level
            // would keep the marker and fail the row.
            prefs::set(k.currentLevelKey, k.kind == kind ? level : 1);  // other kinds' levels do not count
        }
        prefs::set(keys::kChallengeMode, challenge ? 1 : 0);
        auto scene = std::make_unique<Scene>("Map");
        Object* o = scene->createObject("Target");
        auto* marker = o->addComponent<MinimapMarker>();
        // The state is set before DisableMap starts, so the result tells a marker left alone from
        // one switched on or off.
        marker->setEnabled(markerBefore);
        o->addComponent<DisableMap>();
        engine.openScene(std::move(scene));
        engine.frame(1.0 / 60);
        return marker->enabled();
    }
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine;
};

TEST_F(MarkerSwitch, FreeModeShowsCountingLevelsKeepAndTargetLevelsHide) {
    // Free mode turns the marker on even from off. In Challenge mode levels 1 to 3 return the
    // state they were given, off or on, and levels from 4 turn it off.
    const struct {
        Kind kind;
        bool challenge;
        int level;
        bool before, after;
    } cases[] = {
        {Kind::Dino, false, 5, false, true},   {Kind::Dino, false, 1, false, true},
        {Kind::Dino, true, 1, false, false},   {Kind::Dino, true, 3, true, true},
        {Kind::Gorilla, true, 4, true, false}, {Kind::Gorilla, true, 6, true, false},
        {Kind::Snake, true, 10, true, false},  {Kind::Snake, true, 2, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markerAfterStart(c.kind, c.challenge, c.level, c.before), c.after)
            << creatureKind(c.kind).name << (c.challenge ? " Challenge " : " Free ") << c.level;
}

}  // namespace
}  // namespace colossal::test
