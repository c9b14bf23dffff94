// The props that share one pattern, one row each: which tags knock them over, the push along their own
// forward, when they pay, their sound, what replaces them and how a landing tidies them up. The street
// fixture holds one of each, hovering half a metre up and turned to face +X.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PropsStreetFixture.h"
#include "city/FloatingPoint.h"
#include "city/Prop.h"
#include "city/Settle.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal::test {
namespace {

// Runs the rows of one table through shared parameterized tests, so what differs between props is
// data and the test bodies hold the common rule. A test reads its row with c(), fakes a contact or
// trigger from a probe, and judges the result by the prop's body and active flag, the score, the
// popups and the recorded sounds. Score and checkMovement are static, so a test that needs a
// second fresh start goes through reload(). Rows whose prop falls where it stood also run a second
// suite with timing checks. Plain fixture tests then cover single props, and the last test checks
// registration without a scene.
enum class Pays { Never, WhileMoving, Always };
// Falls means the same object stays and gets a rigid body. The other two mark props that are
// deactivated on the hit and replaced by a new object, which keeps them out of the falling suite.
enum class After { Falls, Wrecked, GasCylinder };
// What the delayed tidy-up does: Deactivates turns the whole object off, DropsBody leaves it
// standing there without its rigid body, so it can be knocked over again.
enum class Tidy { Deactivates, DropsBody };

// One row of the table. hitBy must not be empty, because several tests use hitBy[0] as the contact
// that is sure to work.
struct PropCase {
    const char* path;
    const char* type;
    std::vector<std::string> hitBy;  // probes under /Touch whose tag knocks it over
    // Forces, not speeds: one 0.02 s step on mass 1 turns 25 into 0.5 m/s, and the tree's 1000
    // into 20 m/s both forward and up.
    float push, pushUp;
    Pays pays;
    float points;      // the fixture's value, or the member's default
    const char* clip;  // nullptr: silent
    After after;
    Tidy tidy;
    bool once;  // has `check`
};

// GoogleTest finds this by argument-dependent lookup and prints the type name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PropCase& c, std::ostream* os) { *os << c.type; }

// Becomes the suffix of the test name, so the type column must stay unique and hold just letters,
// digits and underscores.
std::string caseName(const ::testing::TestParamInfo<PropCase>& i) { return i.param.type; }

// clang-format off
const PropCase kProps[] = {
    {"/Props/Car",        "Cars",            {"Head", "TRex"},  25,   0,    Pays::Always,      1,    "car_crash",    After::Wrecked,     Tidy::Deactivates, false},
    {"/Props/Light",      "StreetLightpole", {"TRex"},          10,   0,    Pays::WhileMoving, 0.1f, "pole",         After::Falls,       Tidy::Deactivates, false},
    {"/Props/Barrel",     "Barrel",          {"TRex"},          25,   0,    Pays::WhileMoving, 0.5f, "gas_cylinder", After::GasCylinder, Tidy::Deactivates, false},
    {"/Props/Crate",      "Box",             {"TRex"},          25,   0,    Pays::WhileMoving, 0.3f, "gas_cylinder", After::Falls,       Tidy::Deactivates, false},
    {"/Props/BusStop",    "Busstop",         {"TRex"},          25,   0,    Pays::Never,       0,    nullptr,        After::Falls,       Tidy::DropsBody,   false},
    {"/Props/Pole",       "Electricitypole", {"TRex"},          25,   0,    Pays::Never,       0,    nullptr,        After::Falls,       Tidy::DropsBody,   false},
    {"/Props/Umbrella",   "Embralla",        {"TRex"},          25,   0,    Pays::Never,       0,    nullptr,        After::Falls,       Tidy::DropsBody,   false},
    {"/Props/Pipeline",   "GasPipeline",     {"TRex"},          25,   0,    Pays::WhileMoving, 0.5f, "metal_fence",  After::Falls,       Tidy::Deactivates, false},
    {"/Props/MetalFence", "MetalFence",      {"TRex"},          10,   0,    Pays::WhileMoving, 0.2f, "metal_fence",  After::Falls,       Tidy::Deactivates, false},
    {"/Props/Corn",       "corn",            {"TRex", "Woman"}, 25,   0,    Pays::WhileMoving, 0.1f, "tree",         After::Falls,       Tidy::Deactivates, false},
    {"/Props/WoodFence",  "WoodFence",       {"TRex"},          10,   0,    Pays::WhileMoving, 0.2f, "metal_fence",  After::Falls,       Tidy::Deactivates, true},
    {"/Props/Tree",       "Tree",            {"TRex"},          1000, 1000, Pays::WhileMoving, 0.5f, nullptr,        After::Falls,       Tidy::Deactivates, true},
    {"/Props/Wall",       "wallHited",       {"TRex", "Tail"},  0,    0,    Pays::WhileMoving, 0.5f, "brick_wall",   After::Falls,       Tidy::DropsBody,   true},
};
// clang-format on

const char* const kAllProbes[] = {"TRex", "Head", "Tail", "Woman", "Man", "Robot", "Cow"};

// Joins the street fixture with the parameter interface, so these tests and the plain TEST_F ones
// below work on the same street.
class PropsTest : public PropsStreet, public ::testing::WithParamInterface<PropCase> {
protected:
    const PropCase& c() { return GetParam(); }
    // Looked up anew on each call: reload() replaces the scene, and a pointer kept from before it
    // would dangle.
    Object* prop() { return find(c().path); }
    // Starts over with zero score and an untouched street. It returns void because ASSERT_TRUE
    // needs that; a failed load leaves this function but not the test that called it.
    void reload() {
        resetPlayState();
        ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/city_props/street.json"));
        engine.applyPendingSwitch();
        // Components start on the first frame, so it has to run before a contact is delivered.
        frames(1);
        // Cleared last, so a sound made while the scene starts is not counted as the prop's.
        sounds.clear();
    }
    void hit(const std::string& probe) { touch(c().path, "/Touch/" + probe); }
    // Knocked over: it has a rigid body, or it has been replaced and is gone.
    bool reacted() { return hasBody(c().path) || !prop()->activeSelf(); }
    // True if the row lists this probe. The names are those of objects under /Touch and must match
    // exactly, capitals included.
    bool hitBy(const std::string& probe) {
        for (auto& p : c().hitBy)
            if (p == probe) return true;
        return false;
    }
};

// The probes that must do nothing share one scene, since none of them may change it. Each probe
// that does knock the prop over gets a fresh scene, because a prop that has already fallen would
// count as reacted whatever touched it next.
TEST_P(PropsTest, OnlyItsTagsKnockItOver) {
    // With the creature moving, a wrong reaction would also pay; standing still, the zero score
    // below would prove little for the WhileMoving rows.
    Globalscript::checkMovement = true;
    for (const char* probe : kAllProbes) {
        if (hitBy(probe)) continue;
        hit(probe);
        frames(2);
        EXPECT_FALSE(reacted()) << "touched by " << probe;
    }
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
    EXPECT_TRUE(sounds.empty());
    for (auto& probe : c().hitBy) {
        reload();
        hit(probe);
        EXPECT_TRUE(reacted()) << "touched by " << probe;
    }
}

// The creature's tail is a volume: its sweep enters a prop as a trigger and counts as its touch.
TEST_P(PropsTest, TheTailsSweepTouchesAsItsContactWould) {
    Globalscript::checkMovement = true;
    engine.deliverTrigger(*prop(), *find("/Touch/Tail"));
    // Checks both directions: the wall is the one row that lists Tail, so it must react, and the
    // other twelve must not.
    EXPECT_EQ(reacted(), hitBy("Tail"));
}

// The members that fall where they stood (a car and a barrel are replaced at once and never land).
class PropsFalling : public PropsTest {};

// Picks the eleven of the thirteen rows that keep their object. The car and the barrel are left
// out because the falling tests need a body on the prop itself.
std::vector<PropCase> fallingProps() {
    std::vector<PropCase> out;
    for (const PropCase& c : kProps)
        if (c.after == After::Falls) out.push_back(c);
    return out;
}

// Reads the push back as a velocity, since the force has no effect until a physics step has run.
TEST_P(PropsFalling, PushedOnceAlongItsOwnForward) {
    Globalscript::checkMovement = true;
    hit(c().hitBy[0]);
    auto* body = prop()->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    // The engine's clock is read on both sides of the wait, so the gravity term uses the time that
    // really passed, even if whole frames do not add up to exactly 0.1 s.
    const double t0 = engine.time().time;
    seconds(0.1);  // a few steps, still in the air
    const float elapsed = static_cast<float>(engine.time().time - t0);
    const Vec3 v = body->velocity();
    // A force acts for one step of 0.02 s on the default mass of 1. The prop faces +X.
    EXPECT_NEAR(v.x, c().push * 0.02f, 0.02f);
    EXPECT_NEAR(v.z, 0, 0.02f);
    // With no upward push, 0.1 s of falling gives about -0.98; the tree gives 20 - 0.98 = 19.02.
    // The tolerance covers a physics step more or less, which is worth 9.81 * 0.02 = 0.196.
    EXPECT_NEAR(v.y, c().pushUp * 0.02f - 9.81f * elapsed, 0.25f);
    // A second qualifying contact adds no body and no push.
    hit(c().hitBy[0]);
    // Lets a physics step run, so that a second push would show: a push of 25 applied twice would
    // read 1.0 instead of 0.5.
    seconds(0.05);
    EXPECT_NEAR(body->velocity().x, c().push * 0.02f, 0.02f);
}

// Two passes per row, standing and moving. The street light pays nothing in the first and 0.1 in
// the second, while the car pays 1 in both.
TEST_P(PropsTest, PaysWhileMovingOrAlways) {
    const std::string shown = FloatingPoint::label(c().points);
    for (bool moving : {false, true}) {
        // Needed in each pass: the prop has to be upright again and the score back at zero, or the
        // car's second pass would read 2.
        reload();
        Globalscript::checkMovement = moving;
        hit(c().hitBy[0]);
        const bool pays = c().pays == Pays::Always || (c().pays == Pays::WhileMoving && moving);
        EXPECT_FLOAT_EQ(Globalscript::Score, pays ? c().points : 0) << "moving " << moving;
        // Comparing the whole list also checks the count: one popup when it pays and none when it
        // does not.
        EXPECT_EQ(popups(), pays ? std::vector<std::string>{shown} : std::vector<std::string>{})
            << "moving " << moving;
        // The sound plays either way.
        if (c().clip)
            EXPECT_EQ(sounds, std::vector<std::string>{std::string("/Audio ") + c().clip})
                << "moving " << moving;
        else
            EXPECT_TRUE(sounds.empty()) << "moving " << moving;
    }
}

// Corn keeps reacting: the first hit pays 0.1, then one more from each of its two probes brings
// the score to 0.3 and the sounds to three. For the other rows both numbers must stay as they were
// after the first hit.
TEST_P(PropsTest, ASecondContactDoesNothingExceptOnCorn) {
    const bool repeats = std::string(c().type) == "corn";
    Globalscript::checkMovement = true;
    hit(c().hitBy[0]);
    frames(1);
    const float after = Globalscript::Score;
    const size_t heard = sounds.size();
    // By now the car and the barrel are inactive, so for them this also checks that contacts on a
    // switched-off prop pay nothing.
    for (auto& probe : c().hitBy) hit(probe);
    if (repeats) {
        EXPECT_FLOAT_EQ(Globalscript::Score, after + c().points * c().hitBy.size());
        EXPECT_EQ(sounds.size(), heard + c().hitBy.size());
    } else {
        EXPECT_FLOAT_EQ(Globalscript::Score, after);
        EXPECT_EQ(sounds.size(), heard);
    }
}

// The two waits bracket the delay: nothing has happened 2.9 s after the landing, and at 3.1 s the
// tidy-up is done. The pebble stands in for the ground, so the delay starts at once and not after
// the real fall.
TEST_P(PropsFalling, ALandingTidiesItUpThreeSecondsLater) {
    hit(c().hitBy[0]);
    touch(c().path, "/Touch/Pebble");  // tagged "Ground"
    touch(c().path, "/Touch/Pebble");  // each landing asks again; the second run changes nothing more
    seconds(2.9);
    EXPECT_TRUE(prop()->activeSelf());
    EXPECT_TRUE(hasBody(c().path));
    if (c().once) {
        // check is true from the hit until the tidy-up, which sets it back to false.
        EXPECT_TRUE(prop()->getComponent<Prop>()->check);
    }
    seconds(0.2);
    if (c().tidy == Tidy::Deactivates) {
        EXPECT_FALSE(prop()->activeSelf());
    } else {
        EXPECT_TRUE(prop()->activeSelf());
        EXPECT_FALSE(hasBody(c().path)) << "static again where it came to rest";
    }
    if (c().once) {
        EXPECT_FALSE(prop()->getComponent<Prop>()->check);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, PropsTest, ::testing::ValuesIn(kProps), caseName);
// A suite of its own because TEST_P cases run for the parameters of their own suite name; under
// PropsTest the falling tests would also get the car and the barrel.
INSTANTIATE_TEST_SUITE_P(Members, PropsFalling, ::testing::ValuesIn(fallingProps()), caseName);

// ---- details the table does not show

TEST_F(PropsStreet, RealPhysicsLandsAFallenBusStopAndMakesItStaticAgain) {
    touch("/Props/BusStop", "/Touch/TRex");
    seconds(3.1);  // it reaches the ground about 0.3 s after the push
    EXPECT_TRUE(hasBody("/Props/BusStop"));
    // Now 3.7 s after the push. The landing at about 0.3 s plus the 3 s delay puts the tidy-up
    // near 3.3 s, between the two checks.
    seconds(0.6);
    EXPECT_FALSE(hasBody("/Props/BusStop"));
    const Vec3 rest = find("/Props/BusStop")->transform().position();
    EXPECT_NEAR(rest.y, 0, 0.05f) << "on the ground";
    // Static again, it can be pushed again.
    touch("/Props/BusStop", "/Touch/TRex");
    EXPECT_TRUE(hasBody("/Props/BusStop"));
}

// Once it lies still, a fallen prop is held where it lies (out of the physics step's work) until its
// tidy-up takes the body; the holder goes with the body.
TEST_F(PropsStreet, AFallenPropAtRestIsHeldWhereItLiesUntilItsBodyGoes) {
    touch("/Props/BusStop", "/Touch/TRex");
    auto* body = find("/Props/BusStop")->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "it falls first";
    // After the landing and before the tidy-up near 3.3 s, so the body is still there to be
    // inspected.
    seconds(2.5);
    ASSERT_TRUE(hasBody("/Props/BusStop"));
    EXPECT_TRUE(body->isKinematic) << "at rest on the ground";
    const Vec3 rest = find("/Props/BusStop")->transform().position();
    EXPECT_NEAR(rest.y, 0, 0.05f) << "held on the ground, not in the air";
    seconds(0.5);
    // Exact equality is meant: a kinematic body is not moved by gravity or contacts, so even a
    // tiny drift is an error.
    EXPECT_EQ(find("/Props/BusStop")->transform().position(), rest);
    seconds(0.7);
    EXPECT_FALSE(hasBody("/Props/BusStop"));
    EXPECT_EQ(find("/Props/BusStop")->getComponent<Settle>(), nullptr);
    // Knocked again, it is held again, by one holder.
    touch("/Props/BusStop", "/Touch/TRex");
    seconds(2.5);
    // Collected and counted, since getComponent returns a single holder and would hide a second
    // one left from the first fall.
    std::vector<Settle*> holders;
    find("/Props/BusStop")->getComponentsInChildren(holders);
    EXPECT_EQ(holders.size(), 1u);
    ASSERT_TRUE(hasBody("/Props/BusStop"));
    EXPECT_TRUE(find("/Props/BusStop")->getComponent<RigidBody>()->isKinematic);
}

TEST_F(PropsStreet, AFallenWallScoresAgainOnceItsBodyIsGone) {
    Globalscript::checkMovement = true;
    touch("/Props/Wall", "/Touch/Tail");
    // Starts the three seconds now. Left to the real fall, the body would still be there at 3.1 s.
    touch("/Props/Wall", "/Touch/Pebble");
    seconds(3.1);
    ASSERT_FALSE(hasBody("/Props/Wall"));
    touch("/Props/Wall", "/Touch/TRex");
    // Two hits at 0.5 each, by different probes, with the body gone in between.
    EXPECT_FLOAT_EQ(Globalscript::Score, 1.0f);
    EXPECT_EQ(played("brick_wall"), 2);
}

TEST_F(PropsStreet, AFemaleBrushingCornScoresForAWalkingCreature) {
    // This contact pays nothing but still sounds, which is why three sounds go with two payments
    // of 0.1.
    touch("/Props/Corn", "/Touch/Woman");
    EXPECT_FLOAT_EQ(Globalscript::Score, 0) << "standing still: no points";
    Globalscript::checkMovement = true;
    touch("/Props/Corn", "/Touch/Woman");
    touch("/Props/Corn", "/Touch/Woman");
    EXPECT_NEAR(Globalscript::Score, 0.2f, 1e-6f);
    EXPECT_EQ(played("tree"), 3);
}

TEST_F(PropsStreet, ACarLeavesItsWreckWhereItStood) {
    Object* car = find("/Props/Car");
    const Vec3 at = car->transform().position();
    const Quat turn = car->transform().rotation();
    // The wreck is added as the last child of the root, so the count proves that exactly one
    // object appeared and back() below is that object.
    const size_t before = engine.scene()->root().children().size();
    touch("/Props/Car", "/Touch/Head");
    EXPECT_FALSE(car->activeSelf());
    ASSERT_EQ(engine.scene()->root().children().size(), before + 1);
    Object* wreck = engine.scene()->root().children().back().get();
    EXPECT_NEAR(distance(wreck->transform().position(), at), 0, 1e-4f);
    // Compares directions and not quaternions, because q and -q describe the same turn.
    EXPECT_NEAR(distance(wreck->transform().forward(), turn * Vec3::forward()), 0, 1e-4f);
    EXPECT_NE(wreck->getComponent<RigidBody>(), nullptr) << "the shipped wreck settles under physics";
    EXPECT_FLOAT_EQ(Globalscript::Score, 1) << "cars pay whether the creature moves or not";
    EXPECT_EQ(popups(), std::vector<std::string>{"+1"});
}

TEST_F(PropsStreet, ABarrelBecomesABurningGasCylinderAndTheFireGoesOut) {
    Object* barrel = find("/Props/Barrel");
    const size_t before = engine.scene()->root().children().size();
    touch("/Props/Barrel", "/Touch/TRex");
    EXPECT_FALSE(barrel->activeSelf());
    // The cylinder is spawned at the root; the fire rides on it.
    ASSERT_EQ(engine.scene()->root().children().size(), before + 1);
    Object* cylinder = engine.scene()->root().children().back().get();
    ASSERT_NE(cylinder->getComponent<RigidBody>(), nullptr) << "the shipped cylinder falls under physics";
    Object* fire = cylinder->children().back().get();
    ASSERT_NE(fire->getComponent<ParticleEmitter>(), nullptr) << "the fire copy hangs under the cylinder";
    EXPECT_NEAR(distance(fire->transform().position(), barrel->transform().position()), 0, 0.3f);
    // These references turn false once their object is destroyed; the raw pointers would dangle
    // after the wait.
    Ref<Object> flames(fire), tank(cylinder);
    seconds(7.9);
    EXPECT_TRUE(flames);
    seconds(0.2);
    EXPECT_FALSE(flames) << "the fire copy is destroyed after 8 s";
    EXPECT_TRUE(tank) << "the cylinder stays";
}

// The contact rule and the trigger rule are opposites: the creature knocks over a wall without a
// body, while the robot's trigger frees a wall whose body is there but kinematic. The man's
// trigger does neither.
TEST_F(PropsStreet, AnEnemyTopplesOnlyAWallThatCarriesABody) {
    auto* held = find("/Props/HeldWall")->getComponent<RigidBody>();
    ASSERT_TRUE(held->isKinematic);
    touch("/Props/HeldWall", "/Touch/TRex");
    EXPECT_TRUE(held->isKinematic) << "a wall with a body in the scene ignores the creature";
    EXPECT_FLOAT_EQ(Globalscript::Score, 0);
    engine.deliverTrigger(*find("/Props/HeldWall"), *find("/Touch/Man"));
    EXPECT_TRUE(held->isKinematic);
    engine.deliverTrigger(*find("/Props/HeldWall"), *find("/Touch/Robot"));
    EXPECT_FALSE(held->isKinematic);
    EXPECT_TRUE(held->useGravity);
    engine.deliverTrigger(*find("/Props/Wall"), *find("/Touch/Robot"));
    EXPECT_FALSE(hasBody("/Props/Wall")) << "without a body the wall does not react to an enemy";
}

TEST_F(PropsStreet, CarsSwitchVerticalSyncOffWhenTheyStart) {
    // Switched on first, or the false at the end would prove nothing.
    services.setVsync(true);
    ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/city_props/street.json"));
    engine.applyPendingSwitch();
    EXPECT_TRUE(services.vsync()) << "not at creation";
    frames(1);
    EXPECT_FALSE(services.vsync());
}

TEST_F(PropsStreet, WithoutSoundPlayerOrPopupsThePointsStillCount) {
    Component::destroy(find("/Audio"));
    Component::destroy(find("/Popups"));
    // Gives the destruction of both objects a frame to take effect before the props look for them.
    frames(1);
    Globalscript::checkMovement = true;
    for (const char* p : {"/Props/Light", "/Props/Crate", "/Props/Pipeline", "/Props/MetalFence",
                          "/Props/Wall", "/Props/Car", "/Props/Barrel", "/Props/WoodFence", "/Props/Corn"})
        touch(p, "/Touch/TRex");
    // The nine payments in the order of the list, 3.4 in total; the tolerance allows for float
    // rounding.
    EXPECT_NEAR(Globalscript::Score, 0.1f + 0.3f + 0.5f + 0.2f + 0.5f + 1 + 0.5f + 0.2f + 0.1f, 1e-5f);
    EXPECT_TRUE(sounds.empty());
}

// Compares field names as an ordered list, so a renamed, added or reordered field fails. Case
// counts too: the wall has Score where the others have score.
TEST(PropsRegistry, EachMemberIsRegisteredUnderItsNameWithItsOwnFields) {
    struct Row {
        const char* type;
        std::vector<std::string> fields;
        // The value in a newly created component, before scene data is applied. Box has 0 here but
        // pays 0.3 on the street, so that value comes from the fixture.
        float defaultPoints;  // of the points field, when it has one
    };
    const Row rows[] = {
        {"Cars", {"score", "ExplodedCar"}, 1},
        {"StreetLightpole", {"score"}, 0.1f},
        {"Barrel", {"score", "GasCyclinder", "fire"}, 0},
        {"Box", {"score"}, 0},
        {"Busstop", {}, 0},
        {"Electricitypole", {}, 0},
        {"Embralla", {}, 0},
        {"GasPipeline", {"score"}, 0},
        {"MetalFence", {"score"}, 0},
        {"corn", {"score"}, 0},
        {"WoodFence", {"score", "check"}, 0},
        {"Tree", {"score", "check"}, 0},
        {"wallHited", {"Score", "check"}, 0},
    };
    for (const Row& r : rows) {
        const TypeInfo* t = Registry::find(r.type);
        ASSERT_NE(t, nullptr) << r.type;
        std::vector<std::string> names;
        for (auto& f : t->fields) names.push_back(f.name);
        EXPECT_EQ(names, r.fields) << r.type;
        // The operation is looked up by name, so renaming it breaks the lookup even where the code
        // still compiles.
        EXPECT_NE(t->findOp("removeRigidbody"), nullptr) << r.type;
        auto made = t->create();
        if (!r.fields.empty() && (r.fields[0] == "score" || r.fields[0] == "Score")) {
            EXPECT_FLOAT_EQ(t->findField(r.fields[0])->get(*made).get<float>(), r.defaultPoints) << r.type;
        }
        if (t->findField("check")) {
            EXPECT_EQ(t->findField("check")->get(*made), false) << r.type;
        }
    }
}

}  // namespace
}  // namespace colossal::test
