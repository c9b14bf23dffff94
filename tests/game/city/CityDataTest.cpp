// The two city prefabs as shipped (made by tools/gen_city.py): what the level scenes and the game's
// components rely on. Counts and groups, the radiation targets of the objective table, spawn points in
// the open, people walking on sidewalks, enemies with their patrols and orbit cameras, and a frame
// budget the renderer can keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/MeshData.h"
#include "platform/core/SceneLibrary.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/RotationTween.h"

namespace colossal::test {
namespace {

// A rectangle on the ground that may be turned: centre, two axes and the half extent along each.
// The distance is true only when u and v are perpendicular and of length 1. It serves for
// buildings, which must be kept away from, and for sidewalks, which must be stood on.
struct Footprint {
    Vec2 mid, u, v;
    float halfU = 0, halfV = 0;
    std::string what;
    // Distance from p to the footprint's edge, negative inside.
    float distance(Vec2 p) const {
        // Both offsets are measured past the edge along their own axis, so a negative value is
        // inside that pair of sides. With halves 5 and 3, a point 8 along u and 7 along v gives a
        // = 3, b = 4.
        Vec2 d = p - mid;
        float a = std::fabs(d.x * u.x + d.y * u.y) - halfU, b = std::fabs(d.x * v.x + d.y * v.y) - halfV;
        float ox = std::max(a, 0.0f), oz = std::max(b, 0.0f);
        // Outside, the offsets past the edge form a right triangle: 3 and 4 give 5. Inside, both
        // are negative and the larger one is the nearest edge: 4 along u and 0 along v gives a =
        // -1, b = -3, so -1.
        return (ox > 0 || oz > 0) ? std::sqrt(ox * ox + oz * oz) : std::max(a, b);
    }
};

// Drops the height. The y of the result is the world's z, which matters wherever a Vec2 of these
// tests is printed or compared.
Vec2 flat(Vec3 p) { return {p.x, p.z}; }

// Visits o itself first, then its descendants depth first. No active flag is looked at, so the
// hidden Leveling groups are visited like the rest.
void walk(const Object& o, const std::function<void(const Object&)>& fn) {
    fn(o);
    for (auto& c : o.children()) walk(*c, fn);
}

// Counts objects with a mesh renderer, o included. Hidden objects count too, so the render budget
// holds for a city with all its targets shown.
int renderers(const Object& o) {
    int n = 0;
    walk(o, [&](const Object& x) { n += x.getComponent<MeshRenderer>() ? 1 : 0; });
    return n;
}

// One city under test. The file is relative to the data directory; the root is both the expected
// name of the built object and the suffix of the test's name.
struct CityCase {
    const char* file;
    const char* root;
};

const CityCase kCities[] = {{"prefabs/city/env1_city.json", "CityENV1"},
                            {"prefabs/city/env2_city.json", "CityENV2"}};

// Fixture of the city tests, run once per entry of kCities. The library and the built cities are
// static, because gtest makes a new fixture object for each test; the tests read the shared tree
// through const references, so none depends on what another did.
class CityData : public ::testing::TestWithParam<CityCase> {
protected:
    static void SetUpTestSuite() { lib_ = std::make_unique<SceneLibrary>(COLOSSAL_DATA_DIR); }
    static void TearDownTestSuite() {
        // The cities go first, so no built tree outlives the library it came from.
        cities_.clear();
        lib_.reset();
    }

    // Built once per city for the whole suite.
    const Object& city() {
        // A first lookup leaves a null pointer under the file's name, which the next line fills.
        // If the build throws, the entry stays null and the next test tries again.
        auto& c = cities_[GetParam().file];
        if (!c) c = lib_->buildPrefab(GetParam().file);
        return *c;
    }

    // Finds a group by its path below the city's root. A missing one throws, since gtest's ASSERT
    // macros work only in functions returning void; gtest then reports the exception as that
    // test's failure, naming the city and the path.
    const Object& group(const std::string& path) {
        const Object* g = city().findPath(path);
        if (!g) throw std::runtime_error(std::string(GetParam().root) + " has no " + path);
        return *g;
    }

    // Everything the creature cannot stand in: buildings and the radiation buildings (which a level may
    // show), by their navigation footprints.
    std::vector<Footprint> buildingFootprints() {
        std::vector<Footprint> out;
        walk(city(), [&](const Object& o) {
            // Both components are required: an obstacle without a mesh collider, or the reverse,
            // is left out of the list.
            if (auto* n = o.getComponent<NavObstacle>(); n && o.getComponent<MeshCollider>()) {
                Footprint f;
                n->footprint(f.mid, f.u, f.v, f.halfU, f.halfV);
                f.what = o.name;
                out.push_back(f);
            }
        });
        return out;
    }

    // Sidewalks as footprints, so that "on a sidewalk" becomes a distance of zero or less. The
    // world scale is taken as the size and the axes as world x and z, which holds for unrotated
    // slabs of unit size: a scale of 40 by 4 gives halves 20 and 2.
    std::vector<Footprint> sidewalks() {
        std::vector<Footprint> out;
        for (auto& s : group("Streets/Sidewalks").children()) {
            Vec3 p = s->transform().position(), sc = s->transform().lossyScale();
            out.push_back({flat(p), {1, 0}, {0, 1}, sc.x / 2, sc.z / 2, s->name});
        }
        return out;
    }

    static std::unique_ptr<SceneLibrary> lib_;
    static std::map<std::string, std::unique_ptr<Object>> cities_;
};

// Static members that aren't inline need this one definition outside the class.
std::unique_ptr<SceneLibrary> CityData::lib_;
std::map<std::string, std::unique_ptr<Object>> CityData::cities_;

// The paths are looked up by name, so renaming a group in the generator must be matched here. A
// missing group ends the test at once; an empty one is noted and the loop goes on.
TEST_P(CityData, BuildsWithTheGroupsTheLevelScenesPlace) {
    EXPECT_EQ(city().name, GetParam().root);
    for (const char* g : {"Streets/Sidewalks",
                          "Buildings",
                          "People",
                          "Routes",
                          "Animals",
                          "Enemies",
                          "Patrols",
                          "SpawnPoints",
                          "Props/Cars",
                          "Props/Trees",
                          "Props/Barrels",
                          "Props/Boxes",
                          "Props/BusStops",
                          "Props/StreetLights",
                          "Props/ElectricityPoles",
                          "Props/Umbrellas",
                          "Props/GasPipelines",
                          "Props/WoodFences",
                          "Props/MetalFences",
                          "Props/Corn",
                          "Props/BrickWalls",
                          "Props/Mailboxes"}) {
        const Object* o = city().findPath(g);
        ASSERT_NE(o, nullptr) << g;
        EXPECT_GT(o->children().size(), 0u) << g;
    }
}

TEST_P(CityData, GroundIsTaggedOnTheGroundLayerWithItsTopAtZero) {
    int layer = lib_->layerByName("Ground");
    ASSERT_GE(layer, 0) << "build.json names no \"Ground\" layer";
    // The whole city is searched, not just the expected place, so a second object with the tag
    // fails the test as well.
    std::vector<const Object*> grounds;
    walk(city(), [&](const Object& o) {
        if (o.tag == "Ground") grounds.push_back(&o);
    });
    ASSERT_EQ(grounds.size(), 1u);
    const Object& g = *grounds[0];
    EXPECT_EQ(g.layer(), layer);
    auto* box = g.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    Vec3 s = g.transform().lossyScale();
    // The box's centre and size are local, so the scale applies to both. A box of height 1 centred
    // on its object, scaled by 2 and placed at y = -1, has its top at -1 + (0 + 0.5) * 2 = 0. The
    // object's rotation does not enter.
    float top = g.transform().position().y + (box->center().y + box->size().y / 2) * s.y;
    EXPECT_NEAR(top, 0, 1e-4);
    // Wide enough for every spawn point with room for the creature.
    float half = std::min(box->size().x * s.x, box->size().z * s.z) / 2;
    for (auto& sp : group("SpawnPoints").children()) {
        Vec3 p = sp->transform().position();
        // Measured from the world's origin along the larger axis, so the ground is taken to be
        // centred there. With a half width of 200, a spawn point must lie within 190 on both axes.
        EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), half - 10) << sp->name;
    }
}

// Minimum counts, and the tags, names and animation controllers of those counted. Upper limits are
// left to the render budget test.
TEST_P(CityData, HasEnoughOfEveryKind) {
    int buildings = 0, tweens = 0;
    for (auto& b : group("Buildings").children()) {
        // Children without both components don't count towards the 40 buildings, and their tween,
        // if they have one, isn't checked.
        if (!b->getComponent<MeshCollider>() || !b->getComponent<NavObstacle>()) continue;
        ++buildings;
        if (auto* t = b->getComponent<RotationTween>()) {
            ++tweens;
            EXPECT_FALSE(t->enabled()) << b->name << ": shakes only when hit";
            EXPECT_LE(std::max({std::fabs(t->angles.x), std::fabs(t->angles.y), std::fabs(t->angles.z)}),
                      5.0f);
        }
    }
    EXPECT_GE(buildings, 40);
    EXPECT_GT(tweens, 0);
    // Together with the line above: some buildings shake when hit, and at least one does not.
    EXPECT_LT(tweens, buildings);

    std::map<std::string, int> tags;
    for (auto& unit : group("People").children()) {
        // Fatal, because child(0) below needs the child to exist. The unit is a holder; tag, name
        // and animator sit on the walker inside it.
        ASSERT_EQ(unit->children().size(), 1u) << unit->name;
        const Object& walker = *unit->child(0);
        tags[walker.tag]++;
        // Any tag other than "Male" expects "Woman" here, so a third tag could get past this line.
        // The sum of the two tags against the number of units, below, is what catches it.
        EXPECT_EQ(walker.name, walker.tag == "Male" ? "Man" : "Woman") << unit->name;
        auto* anim = walker.getComponent<Animator>();
        ASSERT_NE(anim, nullptr) << unit->name;
        EXPECT_EQ(anim->controller(), "anim/person.json");
    }
    int people = tags["Male"] + tags["Female"];
    EXPECT_EQ(people, static_cast<int>(group("People").children().size()))
        << "every person is Male or Female";
    EXPECT_GE(people, 30);
    // At least two fifths, written without division so nothing is rounded: of 30 people, 12 must
    // be men, as 12 * 5 = 60 = 30 * 2. The same bound for women keeps either share at 60 percent
    // or less.
    EXPECT_GE(tags["Male"] * 5, people * 2) << "about half are men";
    EXPECT_GE(tags["Female"] * 5, people * 2) << "about half are women";

    std::set<std::string> kinds;
    int animals = 0;
    for (auto& unit : group("Animals").children()) {
        const Object& walker = *unit->child(0);
        kinds.insert(walker.name);
        EXPECT_TRUE(walker.tag == "Male" || walker.tag == "Female")
            << unit->name << ": only these can be eaten";
        auto* anim = walker.getComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->controller(), "anim/animal.json");
        ++animals;
    }
    EXPECT_GE(animals, 10);
    // Set equality works both ways: all four kinds must occur, and no other may.
    EXPECT_EQ(kinds, (std::set<std::string>{"Cow", "Sheep", "Pig", "LittleDino"}));
}

// Radiation targets by group, as the objective table needs them: group 0 one bus, 1 two buses, 2 one
// building, 3 two buildings, 4 two buildings and a bus.
TEST_P(CityData, LevelingGroupsHoldTheObjectiveCounts) {
    // Rows are groups 0 to 4, columns are buses, then buildings: the last row asks for one bus and
    // two buildings.
    const int expected[5][2] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < 5; ++k) {
        const Object& g = group("Leveling" + std::to_string(k));
        EXPECT_FALSE(g.activeSelf()) << g.name << ": shown by the level's objective";
        int buses = 0, buildings = 0;
        for (auto& t : g.children()) {
            // rfind from position 0 can match only at the start, so this is a prefix test:
            // "RadiationBus2" gives 0, while a name with the word further in gives npos. The
            // suffix is free, which lets a group hold several targets.
            bool bus = t->name.rfind("RadiationBus", 0) == 0,
                 building = t->name.rfind("RadiationBuilding", 0) == 0;
            ASSERT_TRUE(bus || building) << g.name << "/" << t->name;
            (bus ? buses : buildings)++;
            // A bus needs all three to be destroyed cleanly; buildings get them too.
            auto* rb = t->getComponent<RigidBody>();
            ASSERT_NE(rb, nullptr) << t->name;
            EXPECT_TRUE(rb->isKinematic);
            EXPECT_NE(t->getComponent<MeshCollider>(), nullptr) << t->name;
            auto* tw = t->getComponent<RotationTween>();
            ASSERT_NE(tw, nullptr) << t->name;
            EXPECT_FALSE(tw->enabled());
            // Marked: unlit sign and glow parts.
            int unlit = 0;
            // The walk starts at the target itself, so its own renderer counts along with the
            // parts below it.
            walk(*t, [&](const Object& o) {
                if (auto* r = o.getComponent<MeshRenderer>(); r && r->material == "unlit") ++unlit;
            });
            EXPECT_GE(unlit, 8) << t->name;
        }
        EXPECT_EQ(buses, expected[k][0]) << g.name;
        EXPECT_EQ(buildings, expected[k][1]) << g.name;
    }
}

TEST_P(CityData, TargetsShownTogetherDoNotOverlapAnythingSolid) {
    // Levels 8 and 10 show two groups at once; every target must stand free of the buildings.
    auto feet = buildingFootprints();
    // All five groups are checked against the same footprints, whichever of them a level shows
    // together. The distance runs from the target's position, not from its outline, hence the
    // margin of 3.
    for (int k = 0; k < 5; ++k)
        for (auto& t : group("Leveling" + std::to_string(k)).children()) {
            Vec2 p = flat(t->transform().position());
            for (const Footprint& f : feet) {
                // A radiation building is in the list too and would find itself standing inside
                // its own footprint. The footprint keeps just a name, so the name decides what to
                // pass over.
                if (f.what == t->name) continue;
                EXPECT_GT(f.distance(p), 3.0f) << t->name << " in " << f.what;
            }
        }
}

TEST_P(CityData, TenSpawnPointsInTheOpenAndTheDemoNearTheFirst) {
    const Object& sp = group("SpawnPoints");
    // Exactly ten children, and the loop finds the names 1 to 10 among them, so there is no gap in
    // the numbering and no extra point.
    ASSERT_EQ(sp.children().size(), 10u);
    auto feet = buildingFootprints();
    std::vector<Vec2> seen;
    for (int k = 1; k <= 10; ++k) {
        const Object* p = sp.findChild("SpawnPoint" + std::to_string(k));
        ASSERT_NE(p, nullptr) << k;
        Vec2 at = flat(p->transform().position());
        EXPECT_NEAR(p->transform().position().y, 0, 0.3);
        // The creature is big: 10 to 20 units tall, several wide.
        for (const Footprint& f : feet) EXPECT_GT(f.distance(at), 8.0f) << p->name << " by " << f.what;
        // Compared with the points before it, which covers each pair once: none for the first
        // point, nine for the tenth, 45 in all.
        for (Vec2 o : seen) EXPECT_GT((at - o).length(), 20.0f) << p->name << " repeats a spawn point";
        seen.push_back(at);
    }
    std::vector<const Object*> demos;
    walk(city(), [&](const Object& o) {
        if (o.tag == "demo") demos.push_back(&o);
    });
    ASSERT_EQ(demos.size(), 1u);
    const Object& demo = *demos[0];
    // The loop ran from 1, so seen[0] is SpawnPoint1. The demo object has to lie in the ring
    // between 8 and 30 units from it.
    float d = (flat(demo.transform().position()) - seen[0]).length();
    EXPECT_GT(d, 8.0f) << "not under the creature's feet";
    EXPECT_LT(d, 30.0f) << "in sight of the first spawn point";
    // The creature's body must touch it: a solid collider on the tagged object itself.
    auto* c = demo.getComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger());
}

// Each person's route (Routes/RouteNN for People/PersonNN) runs along sidewalks, with waypoints far
// enough apart to be told apart at the game's switch distance (7), and the person starts on its first
// point.
TEST_P(CityData, PeopleWalkTheirRoutesOnSidewalks) {
    auto walks = sidewalks();
    auto feet = buildingFootprints();
    ASSERT_FALSE(walks.empty());
    const Object& routes = group("Routes");
    const Object& people = group("People");
    // Equal counts, plus a route found for every person below, leave no route without its walker
    // as long as the names differ.
    ASSERT_EQ(routes.children().size(), people.children().size());
    for (size_t k = 0; k < people.children().size(); ++k) {
        const Object& unit = *people.child(static_cast<int>(k));
        // The number stays text, so leading zeros survive: "Person07" gives "07" and looks for
        // "Route07".
        std::string num = unit.name.substr(std::string("Person").size());
        const Object* route = routes.findChild("Route" + num);
        ASSERT_NE(route, nullptr) << unit.name;
        ASSERT_GE(route->children().size(), 2u) << route->name;
        std::vector<Vec2> pts;
        for (int i = 0; i < static_cast<int>(route->children().size()); ++i) {
            const Object* p = route->child(i);
            // The points must be stored in the order of their numbers, since the legs below are
            // taken in child order.
            ASSERT_EQ(p->name, "P" + std::to_string(i)) << route->name;
            Vec2 at = flat(p->transform().position());
            bool onWalk = false;
            // Being on one sidewalk is enough, and its edge counts as on it.
            for (const Footprint& w : walks) onWalk = onWalk || w.distance(at) <= 0;
            EXPECT_TRUE(onWalk) << route->name << "/" << p->name << " at " << at.x << ", " << at.y;
            pts.push_back(at);
        }
        for (size_t i = 0; i < pts.size(); ++i) {
            // The index wraps, so the way from the last point back to P0 is checked as well: with
            // 4 points, i = 3 leads to (3 + 1) % 4 = 0.
            Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            EXPECT_GT((b - a).length(), 7.0f) << route->name << " P" << i;
            // The straight way to the next point keeps out of buildings.
            for (int s = 0; s <= 10; ++s) {
                // Eleven samples with both ends included. On a leg of 40 units they lie 4 units
                // apart.
                Vec2 q = a + (b - a) * (s / 10.0f);
                for (const Footprint& f : feet)
                    EXPECT_GT(f.distance(q), 0.5f) << route->name << " P" << i << " " << f.what;
            }
        }
        // The walker's world position is compared, not the unit's, so an offset between the two
        // would show here.
        Vec2 start = flat(unit.child(0)->transform().position());
        EXPECT_LT((start - pts[0]).length(), 0.01f) << unit.name << " starts at P0";
    }
}

// Looser than for people: routes and animals are matched by number alone, and the points are
// checked but not the ways between them.
TEST_P(CityData, AnimalsRoamOpenGround) {
    auto feet = buildingFootprints();
    const Object& routes = group("AnimalRoutes");
    ASSERT_EQ(routes.children().size(), group("Animals").children().size());
    for (auto& r : routes.children()) {
        ASSERT_GE(r->children().size(), 3u) << r->name;
        for (auto& p : r->children()) {
            Vec2 at = flat(p->transform().position());
            for (const Footprint& f : feet) EXPECT_GT(f.distance(at), 1.0f) << r->name << "/" << p->name;
        }
    }
}

TEST_P(CityData, EnemiesPatrolWithTriggerAndOrbitCamera) {
    const Object& enemies = group("Enemies");
    ASSERT_GE(enemies.children().size(), 2u);
    // Collects the paths seen so far. insert reports false in its second value when the path is
    // already there, which is how two enemies sharing one are found.
    std::set<const Object*> paths;
    for (auto& e : enemies.children()) {
        EXPECT_EQ(e->tag, "Enemy");
        auto* anim = e->getComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->controller(), "anim/enemy.json");
        // One collider can't be both, so an enemy needs at least two. The conditional below picks
        // which of the two flags gets set.
        bool trigger = false, solid = false;
        for (auto& c : e->components())
            if (auto* col = dynamic_cast<Collider*>(c.get())) (col->isTrigger() ? trigger : solid) = true;
        EXPECT_TRUE(trigger) << e->name << ": the catch volume";
        EXPECT_TRUE(solid) << e->name << ": walls' triggers meet only solid colliders";
        auto* rb = e->getComponent<RigidBody>();
        ASSERT_NE(rb, nullptr) << e->name << ": a trigger needs a body to meet static people";
        EXPECT_TRUE(rb->isKinematic);
        auto* follow = e->getComponent<PathFollower>();
        ASSERT_NE(follow, nullptr);
        // The follower holds a reference into the same tree, so the comparison of its parent with
        // the Patrols group is by identity: a path elsewhere in the city, even one of the same
        // name, fails.
        const Object* path = follow->path.get();
        ASSERT_NE(path, nullptr) << e->name;
        EXPECT_EQ(path->parent(), &group("Patrols"));
        EXPECT_GE(path->children().size(), 3u);
        EXPECT_TRUE(paths.insert(path).second) << "each enemy has its own path";
        const Object* cam = e->findChild("OrbitCamera");
        ASSERT_NE(cam, nullptr) << e->name;
        // The camera is part of the enemy but starts switched off, so placing a city adds no
        // active orbit camera.
        EXPECT_FALSE(cam->activeSelf());
        EXPECT_NE(cam->getComponent<Camera>(), nullptr);
    }
}

TEST_P(CityData, PropsStandStillUntilHit) {
    // A prop's rigid body marks it as already hit: none may start with one, and each has a solid
    // collider on the object the game's prop component goes on.
    for (auto& kind : group("Props").children())
        for (auto& p : kind->children()) {
            EXPECT_EQ(p->getComponent<RigidBody>(), nullptr) << kind->name << "/" << p->name;
            auto* c = p->getComponent<Collider>();
            ASSERT_NE(c, nullptr) << kind->name << "/" << p->name;
            EXPECT_FALSE(c->isTrigger());
            walk(*p, [&](const Object& o) {
                // The walk begins with the prop itself, whose collider is wanted; only those on
                // its descendants are refused.
                if (&o != p.get()) {
                    EXPECT_EQ(o.getComponent<Collider>(), nullptr) << p->name << "/" << o.name;
                }
            });
        }
    for (auto& b : group("Buildings").children()) EXPECT_EQ(b->getComponent<RigidBody>(), nullptr) << b->name;
}

TEST_P(CityData, KeepsTheRenderBudget) {
    // 60 fps at 1280x720 on two cores: the renderer's city benchmark draws about 2000 instances. The
    // country round the city adds about 80, most of them past the fog's end, where nothing is drawn.
    EXPECT_LE(renderers(city()), 2560);
    // The lower bound catches a city that still builds but has lost much of its content, which the
    // upper bound alone would let through.
    EXPECT_GE(renderers(city()), 1000) << "a full city";
}

// gtest makes the test's name from this string and accepts only letters, digits and underscores in
// it, so the root's name is used rather than the file path.
INSTANTIATE_TEST_SUITE_P(Cities, CityData, ::testing::ValuesIn(kCities),
                         [](const auto& info) { return std::string(info.param.root); });

// ---------------------------------------------------------------------------------------------------
// The models: the parts the animation clips move, standing on the ground.

struct ModelCase {
    // A model's prefab, relative to the data directory, and the object names that must exist
    // somewhere below its root. Renaming a part in the generator means changing it here as well.
    const char* file;
    std::vector<const char*> parts;
};

const ModelCase kModels[] = {
    {"prefabs/city/people/male_a.json", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
    {"prefabs/city/people/male_b.json", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
    {"prefabs/city/people/female_a.json", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
    {"prefabs/city/people/female_b.json", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
    {"prefabs/city/animals/cow.json", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}},
    {"prefabs/city/animals/sheep.json", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}},
    {"prefabs/city/animals/pig.json", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}},
    {"prefabs/city/animals/littledino.json", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}},
    {"prefabs/city/enemies/robot.json", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}},
    {"prefabs/city/enemies/tank.json", {"Body", "Head"}},
    {"prefabs/city/vehicles/car_sedan.json", {"Body"}},
    {"prefabs/city/targets/radiation_bus.json", {"Model"}},
    {"prefabs/city/props/tree_round.json", {"Trunk"}},
};

// Depth first: a child, then everything below it, before the next sibling. The root's own name is
// not compared, and null means no match.
Object* findDescendant(const Object& o, const std::string& name) {
    for (auto& c : o.children()) {
        if (c->name == name) return c.get();
        if (Object* f = findDescendant(*c, name)) return f;
    }
    return nullptr;
}

class CityModel : public ::testing::TestWithParam<ModelCase> {};

// Each model is built alone, with its root where the prefab puts it, so heights in the world are
// heights above the ground.
TEST_P(CityModel, HasItsAnimatedPartsAndStandsOnTheGround) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    auto model = lib.buildPrefab(GetParam().file);
    for (const char* part : GetParam().parts) EXPECT_NE(findDescendant(*model, part), nullptr) << part;
    // Start values beyond any real height. A model without a renderer keeps them and fails both
    // checks at the end instead of passing unmeasured.
    float low = 1e9f, high = -1e9f;
    walk(*model, [&](const Object& o) {
        auto* r = o.getComponent<MeshRenderer>();
        if (!r) return;
        Mat4 m = o.transform().localToWorld();
        // Real vertices are moved to world space rather than a bounding box, so turned and scaled
        // parts give their true lowest point.
        for (Vec3 p : makePrimitive(r->meshName(), true).positions) {
            float y = m.transformPoint(p).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    });
    // The tolerance works both ways: feet may neither sink nor float by more than 0.12.
    EXPECT_NEAR(low, 0, 0.12) << "feet on the ground";
    EXPECT_GT(high, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Models, CityModel, ::testing::ValuesIn(kModels), [](const auto& info) {
    // Cuts the path down to the bare file name: "prefabs/city/people/male_a.json" becomes
    // "male_a.json", and dropping the 5 characters of ".json" leaves "male_a". These names must
    // stay unique across the table, or gtest refuses the duplicates.
    std::string f = info.param.file;
    f = f.substr(f.rfind('/') + 1);
    return f.substr(0, f.size() - 5);
});

// The prefabs are generated: a hand edit to a committed file would be lost at the next run of the
// generator, so the two must agree.
TEST(CityGenerator, CommittedFilesAreWhatTheGeneratorWrites) {
    // The shell returns a nonzero status when it can't find the program, so a machine without
    // Python skips the test instead of failing it.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // Wrapping the first piece in std::string makes the following + join text. The generator's
    // normal output is discarded and its exit status alone decides the test; what it writes to
    // stderr still appears.
    std::string cmd =
        std::string("python3 ") + COLOSSAL_DATA_DIR + "/../tools/gen_city.py --check > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_city.py and commit what it writes";
}

}  // namespace
}  // namespace colossal::test
