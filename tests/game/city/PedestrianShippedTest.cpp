// The shipped level scenes wire the people, the animals, the creatures' meals and the tutorial: every
// walker has its route and finds the creature, every walker's name is counted by exactly one of the
// creatures' lists, and every creature reaches the tutorial's objects.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "city/NavMeshMovement.h"
#include "city/StairDismount.h"
#include "creature/Attack_on_Pedestrians.h"
#include "creature/DinoController.h"
#include "level/StatementHandler.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Ragdoll.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

// One parameter row: the scene to load by build index, the kind whose mode flag is switched on,
// and the path of the creature that every walker in the scene must then take as its player.
struct SceneCase {
    int buildIndex;
    Kind kind;
    const char* creature;  // the kind's first creature, selected
};

// Build indexes 4 and 5 are each opened with two different kinds, so the same scene has to bind
// its walkers to whichever creature the preferences select, not to one fixed object.
const SceneCase kScenes[] = {
    {4, Kind::Dino, "/checkDinoSelection/TRex"},
    {4, Kind::Snake, "/checksnakeSelection/Python"},
    {5, Kind::Gorilla, "/checkGorillaSelection/Silverback"},
    {5, Kind::Dino, "/checkDinoSelection/TRex"},
};

class PedestrianShipped : public ::testing::TestWithParam<SceneCase> {
protected:
    // Preferences and selection are in place before the scene loads and runs its first frames.
    // NavSystem is the one system added here, so these tests look at wiring and not at contacts,
    // animation or sound.
    void open(const SceneCase& c) {
        engine.prefs = store.get();
        engine.addSystem(std::make_unique<NavSystem>());
        for (const CreatureKind& k : creatureKinds()) {
            prefs::set(k.modeKey, k.kind == c.kind ? 1 : 0);
            prefs::set(k.currentLevelKey, 2);
            // The selection index is a plain variable outside the preference store, so the fresh
            // in-memory store does not reset it; it is set for every kind on each open.
            k.playerSelectionIndex = 0;
        }
        prefs::set(keys::kChallengeMode, 1);
        prefs::set(keys::kFirstTime, 3);
        ASSERT_TRUE(engine.loadScene(c.buildIndex));
        engine.applyPendingSwitch();
        engine.frame(1.0 / 60);
        // The second frame gives a walker whose start ran before the creature was published
        // another update in which to find it.
        engine.frame(1.0 / 60);
    }
    // The scene is emptied first, while the engine and the store still exist. The two flags are
    // static and would carry over into the next test, so they are cleared last, when no walker is
    // left to set them.
    ~PedestrianShipped() override {
        engine.openScene(std::make_unique<Scene>("Empty"));
        NavMeshMovement::Range = NavMeshMovement::Finddistance = false;
    }

    // Both groups are gathered into one list. A group that is not found adds nothing and raises no
    // failure here, which is why the route test also checks the size of the list.
    std::vector<NavMeshMovement*> walkers() {
        std::vector<NavMeshMovement*> out;
        for (const char* group : {"/City/People", "/City/Animals"})
            if (Object* g = engine.find(group)) g->getComponentsInChildren(out);
        return out;
    }

    // Declared before the engine, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the store outlives the engine.
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine{COLOSSAL_DATA_DIR};
};

TEST_P(PedestrianShipped, EveryWalkerHasARouteItCanFollowAndFindsTheCreature) {
    const SceneCase& c = GetParam();
    open(c);
    Object* creature = engine.find(c.creature);
    ASSERT_NE(creature, nullptr);
    const auto all = walkers();
    // Without this floor the loop below would pass on an empty list.
    EXPECT_GE(all.size(), 40u);
    for (NavMeshMovement* w : all) {
        SCOPED_TRACE(w->path());
        const Object& o = w->object();
        // Animals must carry one of these two tags as well; the check is not limited to people.
        EXPECT_TRUE(o.tag == "Male" || o.tag == "Female");
        EXPECT_EQ(w->player.get(), creature);
        EXPECT_NE(w->agent.get(), nullptr);
        ASSERT_GE(w->targertArray.size(), 2u);
        // Waypoints closer than the switch distance would be skipped on the way.
        for (size_t i = 0; i < w->targertArray.size(); ++i) {
            const Vec3 a = w->targertArray[i]->position();
            // The modulo closes the loop, because a walker heads for the first point again after
            // the last. With three points the pairs checked are 0-1, 1-2 and 2-0.
            const Vec3 b = w->targertArray[(i + 1) % w->targertArray.size()]->position();
            EXPECT_GT((b - a).length(), w->targetSwitchDistance) << "waypoint " << i;
        }
        // Only walkers with these two names need a ragdoll model; the others are let through
        // without one.
        if (o.name == "Man" || o.name == "Woman") {
            ASSERT_NE(w->PedsRagdoll.get(), nullptr);
            EXPECT_NE(w->PedsRagdoll->getComponent<StairDismount>(), nullptr);
            EXPECT_NE(w->PedsRagdoll->getComponent<Ragdoll>(), nullptr);
        }
    }
}

TEST_P(PedestrianShipped, EachWalkerKindIsCountedByExactlyOneListOfEveryCreature) {
    open(GetParam());
    // Walkers share names, so the set leaves one entry per kind of walker.
    std::set<std::string> names;
    for (NavMeshMovement* w : walkers()) names.insert(w->object().name);
    std::vector<Attack_on_Pedestrians*> meals;
    for (const char* part : {"/checkDinoSelection", "/checkGorillaSelection", "/checksnakeSelection"})
        if (Object* p = engine.find(part)) p->getComponentsInChildren(meals);
    EXPECT_EQ(meals.size(), 21u);
    for (Attack_on_Pedestrians* m : meals) {
        SCOPED_TRACE(m->path());
        // Maps each entry's name to the list that holds it. emplace refuses a name already
        // present, so a repeat fails whether it is in the same list or in another.
        std::map<std::string, std::string> countedBy;
        for (auto [list, which] :
             {std::pair{&m->animals, "animals"}, std::pair{&m->Pedestrians, "Pedestrians"},
              std::pair{&m->Dinos, "Dinos"}}) {
            for (const Ref<Object>& e : *list) {
                ASSERT_NE(e.get(), nullptr) << which;
                EXPECT_FALSE(e->activeSelf()) << e->path() << " shows before any meal";
                EXPECT_TRUE(countedBy.emplace(e->name, which).second) << e->name << " counted twice";
            }
        }
        for (const std::string& n : names) {
            // Must come before the lookup below, since operator[] would insert an empty entry for
            // a missing name.
            ASSERT_TRUE(countedBy.count(n)) << n << " counts nothing";
            const bool person = n == "Man" || n == "Woman";
            // Compares two truths: Man and Woman have to be in Pedestrians, and any other name has
            // to be in one of the other two lists, whichever it is.
            EXPECT_EQ(countedBy[n] == "Pedestrians", person) << n;
        }
    }
}

TEST_P(PedestrianShipped, EveryCreatureAndTheBriefingReachTheTutorialsObjects) {
    open(GetParam());
    std::vector<DinoController*> creatures;
    for (const char* part : {"/checkDinoSelection", "/checkGorillaSelection", "/checksnakeSelection"})
        if (Object* p = engine.find(part)) p->getComponentsInChildren(creatures);
    EXPECT_EQ(creatures.size(), 21u);
    for (DinoController* d : creatures) {
        SCOPED_TRACE(d->path());
        EXPECT_NE(d->tutorial.uparrow.get(), nullptr);
        for (const Ref<Object>* r :
             {&d->tutorial.hand, &d->tutorial.handanimation, &d->tutorial.note1, &d->tutorial.note2,
              &d->tutorial.rightarrow, &d->tutorial.guid, &d->tutorial.joystick, &d->tutorial.dinoattack,
              &d->tutorial.gorillaattack, &d->tutorial.snakeattack})
            EXPECT_NE(r->get(), nullptr);
    }
    Object* b = engine.find("/Briefing");
    ASSERT_NE(b, nullptr);
    StatementHandler& s = *b->getComponent<StatementHandler>();
    // Walks the registered fields instead of naming them, so a field registered later is checked
    // too and must be set in the scenes or added to the exceptions below.
    for (const FieldInfo& f : Registry::of<StatementHandler>().fields) {
        if (f.name == "mission1" || f.name == "l" || f.name == "isMissionTyping") continue;
        const Json v = f.get(s);
        EXPECT_FALSE(v.is_null() || v == Json::array()) << f.name << " is not set";
    }
    for (int i = 0; i < 6; ++i) engine.frame(1.0 / 60);
    // The exact match shows that one letter has been typed and that no placeholder text stood
    // before it.
    EXPECT_EQ(s.missionTextMesh->text, "E");  // typing into a field that started empty
}

INSTANTIATE_TEST_SUITE_P(BothCities, PedestrianShipped, ::testing::ValuesIn(kScenes));

}  // namespace
}  // namespace colossal::test
