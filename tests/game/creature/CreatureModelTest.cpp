// The creature prefabs as shipped (made by tools/gen_creatures.py): the parts the game and the level
// scenes rely on, models that stand on the ground at comparable sizes in a level, animation clips that
// find their parts, and 21 creatures that each look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "creature/DinoInput.h"
#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/MeshData.h"
#include "platform/core/SceneLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "state/CreatureKind.h"

namespace colossal::test {
namespace {

struct RosterEntry {
    Kind kind;
    int index;  // carousel position within the kind
    const char* file;
    const char* name;
};

// The carousels and the level scenes list the creatures in this order.
const RosterEntry kRoster[] = {
    {Kind::Dino, 0, "dino_00_trex", "TRex"},
    {Kind::Dino, 1, "dino_01_raptor", "Raptor"},
    {Kind::Dino, 2, "dino_02_triceratops", "Triceratops"},
    {Kind::Dino, 3, "dino_03_stegosaurus", "Stegosaurus"},
    {Kind::Dino, 4, "dino_04_brachiosaurus", "Brachiosaurus"},
    {Kind::Dino, 5, "dino_05_ankylosaurus", "Ankylosaurus"},
    {Kind::Dino, 6, "dino_06_spinosaurus", "Spinosaurus"},
    {Kind::Dino, 7, "dino_07_parasaurolophus", "Parasaurolophus"},
    {Kind::Dino, 8, "dino_08_pteranodon", "Pteranodon"},
    {Kind::Dino, 9, "dino_09_allosaurus_ver1_2", "AllosaurusVer1.2"},
    {Kind::Dino, 10, "dino_10_dilophosaurus", "Dilophosaurus"},
    {Kind::Dino, 11, "dino_11_pachycephalosaurus", "Pachycephalosaurus"},
    {Kind::Gorilla, 0, "gorilla_00_silverback", "Silverback"},
    {Kind::Gorilla, 1, "gorilla_01_golden", "GoldenGorilla"},
    {Kind::Gorilla, 2, "gorilla_02_dark", "DarkGorilla"},
    {Kind::Gorilla, 3, "gorilla_03_yeti", "Yeti"},
    {Kind::Gorilla, 4, "gorilla_04_cyber", "CyberGorilla"},
    {Kind::Snake, 0, "snake_00_python", "Python"},
    {Kind::Snake, 1, "snake_01_cobra", "Cobra"},
    {Kind::Snake, 2, "snake_02_coral", "CoralSnake"},
    {Kind::Snake, 3, "snake_03_sea_serpent", "SeaSerpent"},
};

void PrintTo(const RosterEntry& e, std::ostream* os) { *os << e.name; }

std::string prefabPath(const RosterEntry& e) { return std::string("prefabs/creatures/") + e.file + ".json"; }

void forEach(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (auto& c : o.children()) forEach(*c, fn);
}

bool isBelow(const Object& o, const Object& ancestor) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

std::vector<Object*> withTag(Object& root, const std::string& tag) {
    std::vector<Object*> out;
    forEach(root, [&](Object& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

// Bounds of the visible model (the meshes of the active objects), in the root's frame.
struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    Vec3 size() const { return hi - lo; }
};

Bounds modelBounds(Object& root) {
    static std::map<std::string, MeshData> meshes;
    Bounds b;
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.activeSelf()) return;
        if (auto* m = o.getComponent<MeshRenderer>()) {
            auto it = meshes.find(m->mesh);
            if (it == meshes.end()) it = meshes.emplace(m->mesh, makePrimitive(m->mesh)).first;
            Mat4 w = o.transform().localToWorld();
            for (Vec3 p : it->second.positions) {
                Vec3 q = w.transformPoint(p);
                b.lo = {std::min(b.lo.x, q.x), std::min(b.lo.y, q.y), std::min(b.lo.z, q.z)};
                b.hi = {std::max(b.hi.x, q.x), std::max(b.hi.y, q.y), std::max(b.hi.z, q.z)};
            }
        }
        for (auto& c : o.children()) visit(*c);
    };
    visit(root);
    return b;
}

std::array<float, 4> levelScales(const RosterEntry& e) {
    return e.name == std::string(kSpecialDinoName) ? kSpecialDinoScales : creatureKind(e.kind).scales;
}

class CreatureModel : public ::testing::TestWithParam<RosterEntry> {
protected:
    SceneLibrary lib{COLOSSAL_DATA_DIR};
    std::unique_ptr<Object> build() { return lib.buildPrefab(prefabPath(GetParam())); }
};

// The parts the creature components and the level scenes reach by tag, index and name.
TEST_P(CreatureModel, CarriesThePartsTheGameReaches) {
    auto root = build();
    const RosterEntry& e = GetParam();
    EXPECT_EQ(root->name, e.name);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_NE(root->getComponent<RigidBody>(), nullptr);
    auto* collider = root->getComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger());
    auto* anim = root->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->controller(), "anim/creature.json");

    ASSERT_GE(root->children().size(), 2u);
    Object* body = root->child(0);
    EXPECT_EQ(body->name, "Body");  // an enemy's catch hides the first child
    EXPECT_EQ(root->child(1)->name, "SuccessEffect");
    EXPECT_FALSE(root->child(1)->activeSelf());

    for (const char* tag : {"Head", "Tail"}) {
        auto tagged = withTag(*root, tag);
        ASSERT_EQ(tagged.size(), 1u) << tag;
        EXPECT_TRUE(isBelow(*tagged[0], *body)) << tag << " falls with the body";
        auto* c = tagged[0]->getComponent<Collider>();
        ASSERT_NE(c, nullptr) << tag;
        // The head strikes (targets see its contacts); the tail sweeps through (props see it enter,
        // and a tower beside a turning creature does not hold it).
        EXPECT_EQ(c->isTrigger(), std::string(tag) == "Tail") << tag;
    }

    Object* attack = root->findChild("AttackVolume");
    ASSERT_NE(attack, nullptr);
    auto* box = attack->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(box->isTrigger());

    Object* fire = root->findChild("FirePoint");
    ASSERT_NE(fire, nullptr);
    Object* fx = fire->findChild("FireEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_NE(root->findChild("CameraTarget"), nullptr);
}

// Every mesh hangs under Body (so the death fall takes it) or under an effect, and the clips of the
// creature controller find exactly one part by each name they move.
TEST_P(CreatureModel, TheClipsFindOnePartPerNameAndTheModelIsUnderBody) {
    auto root = build();
    Object* body = root->child(0);
    Object* success = root->findChild("SuccessEffect");
    Object* fire = root->findPath("FirePoint/FireEffect");
    ASSERT_TRUE(body && success && fire);
    int meshes = 0;
    forEach(*root, [&](Object& o) {
        if (!o.getComponent<MeshRenderer>()) return;
        ++meshes;
        EXPECT_TRUE(isBelow(o, *body) || isBelow(o, *success) || isBelow(o, *fire)) << o.name;
        EXPECT_TRUE(o.children().empty()) << o.name << ": a mesh is a leaf, its scale is its size";
    });
    EXPECT_GT(meshes, 20);

    auto clips = ClipSet::fromJson(lib.document("anim/clips.json"), "anim/clips.json");
    std::set<std::string> targets;
    for (auto& [name, clip] : clips->clips())
        if (name.rfind("creature_", 0) == 0)
            for (auto& ch : clip.channels) targets.insert(ch.target);
    std::map<std::string, int> found;
    forEach(*root, [&](Object& o) {
        if (targets.count(o.name)) ++found[o.name];
    });
    for (auto& [name, n] : found) EXPECT_EQ(n, 1) << name;
    for (const char* part : {"Body", "Head", "Jaw", "Tail"}) EXPECT_EQ(found[part], 1) << part;
}

// Feet on the ground, the physics shape standing on it too, and a size in the level like the others'.
TEST_P(CreatureModel, StandsOnTheGroundAndMeasuresUpInTheLevel) {
    auto root = build();
    const RosterEntry& e = GetParam();
    Bounds b = modelBounds(*root->child(0));
    float h = b.hi.y;
    EXPECT_NEAR(b.lo.y, 0, 0.02f * h) << "feet at y = 0";
    auto scales = levelScales(e);
    // Colossal: at level 1 as tall as a house or more, never so big at level 4 that a street cannot
    // hold it.
    EXPECT_GE(h * scales[0], 13.0f) << "level 1 height";
    EXPECT_LE(h * scales[3], 55.0f) << "level 4 height";

    // The body collider reaches down to the ground and stays inside the model.
    auto* box = root->getComponent<BoxCollider>();
    if (auto* cap = root->getComponent<CapsuleCollider>()) {
        EXPECT_NEAR(cap->center().y - (cap->direction() == 1 ? cap->height() / 2 : cap->radius()), 0,
                    0.02f * h);
    } else {
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->center().y - box->size().y / 2, 0, 0.02f * h);
        EXPECT_LE(box->center().y + box->size().y / 2, h);
    }

    // The mouth is at the front, the camera looks at a point above the middle.
    Vec3 mouth = root->findChild("FirePoint")->transform().localPosition();
    EXPECT_GT(mouth.z, (b.lo.z + b.hi.z) / 2) << "fire point at the front";
    EXPECT_EQ(root->findChild("FirePoint")->transform().localRotation(), Quat{}) << "breathes along +Z";
    Object* head = withTag(*root, "Head")[0];
    auto* headCollider = head->getComponent<SphereCollider>();
    ASSERT_NE(headCollider, nullptr);
    Vec3 headCentre = head->transform().transformPoint(headCollider->center());
    EXPECT_LT(distance(mouth, headCentre), headCollider->radius() * 2.5f) << "the mouth is on the head";
    Vec3 attack = root->findChild("AttackVolume")
                      ->transform()
                      .transformPoint(root->findChild("AttackVolume")->getComponent<BoxCollider>()->center());
    EXPECT_GT(attack.z, mouth.z) << "the hit volume is before the mouth";
    Vec3 cam = root->findChild("CameraTarget")->transform().localPosition();
    EXPECT_GT(cam.y, h * 0.5f);
    EXPECT_LT(cam.z, mouth.z);
}

// Walking swings the legs (or the body segments of a snake) of the real model, and the tail sways.
TEST_P(CreatureModel, WalkMovesItsLimbs) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<AnimationSystem>());
    auto scene = std::make_unique<Scene>("T");
    Object* root = scene->root().adoptChild(build());
    std::map<Object*, Quat> rest;
    forEach(*root, [&](Object& o) {
        static const std::set<std::string> limbs = {"LegFL", "LegFR", "LegBL", "LegBR", "LegL",
                                                    "LegR",  "Seg1",  "Seg2",  "Seg3",  "Tail"};
        if (limbs.count(o.name)) rest[&o] = o.transform().localRotation();
    });
    ASSERT_GE(rest.size(), 3u);
    Animator* anim = root->getComponent<Animator>();
    // The test drives the animator alone: the creature's own controller would set "Forward" each step.
    root->getComponent<DinoInput>()->setEnabled(false);
    engine.openScene(std::move(scene));
    anim->setFloat("Forward", 0.3f);
    std::map<Object*, float> widest;
    for (int i = 0; i < 90; ++i) {
        engine.frame(1.0 / 60);
        for (auto& [o, q] : rest)
            widest[o] = std::max(widest[o], angleBetween(o->transform().localRotation(), q));
    }
    EXPECT_EQ(anim->currentState(), "walk");
    for (auto& [o, w] : widest) EXPECT_GT(w, 10.0f) << o->name;
}

// Dropped on the ground at its largest level size, the creature comes to rest on its feet, upright:
// no head or tail collider props it up or sinks it.
TEST_P(CreatureModel, SettlesOnItsFeetAtLevelSize) {
    Engine engine(COLOSSAL_DATA_DIR);
    engine.addSystem(std::make_unique<PhysicsSystem>());
    auto scene = std::make_unique<Scene>("T");
    Object* ground = scene->createObject("Ground");
    ground->transform().setLocalPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({400, 1, 400});
    Object* root = scene->root().adoptChild(build());
    float scale = levelScales(GetParam())[3];
    root->transform().setLocalScale({scale, scale, scale});
    root->transform().setLocalPosition({0, 0.3f * scale, 0});
    engine.openScene(std::move(scene));
    for (int i = 0; i < 150; ++i) engine.frame(0.02);
    EXPECT_NEAR(root->transform().position().y, 0, 0.03f * scale);
    EXPECT_GT((root->transform().rotation() * Vec3::up()).y, 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Roster, CreatureModel, ::testing::ValuesIn(kRoster),
                         [](const auto& info) { return std::string(info.param.file); });

// The roster as the level setup sees it: the special dinosaur is the one modelled larger, and its own
// scales bring it to the others' size at every level.
TEST(CreatureRoster, TheSpecialDinosaurMatchesTheOthersAtEveryLevel) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    std::vector<float> heights;
    float special = 0;
    for (const RosterEntry& e : kRoster) {
        if (e.kind != Kind::Dino) continue;
        float h = modelBounds(*lib.buildPrefab(prefabPath(e))->child(0)).hi.y;
        if (e.name == std::string(kSpecialDinoName))
            special = h;
        else
            heights.push_back(h);
    }
    ASSERT_GT(special, 0) << "no dinosaur named " << kSpecialDinoName;
    std::sort(heights.begin(), heights.end());
    float median = heights[heights.size() / 2];
    const auto& dino = creatureKind(Kind::Dino).scales;
    for (int level = 0; level < 4; ++level) {
        float ratio = special * kSpecialDinoScales[level] / (median * dino[level]);
        EXPECT_GT(ratio, 0.8f) << "level " << level + 1;
        EXPECT_LT(ratio, 1.35f) << "level " << level + 1;
    }
}

// No two creatures look alike: each pair differs in its main colour or clearly in its proportions.
TEST(CreatureRoster, EveryCreatureLooksDifferent) {
    SceneLibrary lib(COLOSSAL_DATA_DIR);
    struct Look {
        std::string name;
        Color main;
        Vec3 shape;  // bounds over height
    };
    std::vector<Look> looks;
    for (const RosterEntry& e : kRoster) {
        auto root = lib.buildPrefab(prefabPath(e));
        std::map<std::string, float> volumeByColour;
        std::map<std::string, Color> colours;
        forEach(*root->child(0), [&](Object& o) {
            if (auto* m = o.getComponent<MeshRenderer>()) {
                Vec3 s = o.transform().lossyScale();
                std::string key = Codec<Color>::toJson(m->color).get<std::string>();
                volumeByColour[key] += std::fabs(s.x * s.y * s.z);
                colours[key] = m->color;
            }
        });
        auto main = std::max_element(volumeByColour.begin(), volumeByColour.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
        Bounds b = modelBounds(*root->child(0));
        Vec3 s = b.size();
        looks.push_back({e.name, colours[main->first], {s.x / s.y, 1, s.z / s.y}});
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const Look &a = looks[i], &b = looks[j];
            float colour = std::fabs(a.main.r - b.main.r) + std::fabs(a.main.g - b.main.g) +
                           std::fabs(a.main.b - b.main.b);
            float shape = std::max(std::fabs(a.shape.x - b.shape.x) / std::max(a.shape.x, b.shape.x),
                                   std::fabs(a.shape.z - b.shape.z) / std::max(a.shape.z, b.shape.z));
            EXPECT_TRUE(colour > 0.15f || shape > 0.15f)
                << a.name << " and " << b.name << " look alike (colour " << colour << ", shape " << shape
                << ")";
        }
}

}  // namespace
}  // namespace colossal::test
