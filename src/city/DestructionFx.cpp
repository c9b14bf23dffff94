#include "city/DestructionFx.h"

#include <algorithm>
#include <string>
#include <vector>

#include "city/DamageTint.h"
#include "city/DebrisPool.h"
#include "city/Prop.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "services/Impact.h"

namespace colossal {
namespace {

// Buildings and targets are scaled boxes from the ground up: the object's scale is its size.
struct Extent {
    Vec3 centre, half;
    Quat turn;
};

Extent extentOf(const Object& o) {
    const Transform& t = o.transform();
    const Vec3 s = t.lossyScale();
    return {t.position() + t.up() * (s.y * 0.5f), s * 0.5f, t.rotation()};
}

// The colours a thing is made of, most used first (its walls, then its trim), two at most.
// The colours from before any damage showed, so that the pieces look like the walls they were.
std::vector<Color> coloursOf(const Object& o) {
    std::vector<std::pair<Ref<MeshRenderer>, Color>> meshes;
    if (const auto* tint = o.getComponent<DamageTint>()) {
        meshes = tint->baseColours();
    } else {
        std::vector<MeshRenderer*> found;
        o.getComponentsInChildren(found);
        for (MeshRenderer* m : found) meshes.emplace_back(m, m->color);
    }
    std::vector<Color> out;
    for (const auto& [mesh, colour] : meshes) {
        const MeshRenderer* m = mesh.get();
        if (!m || m->unlit() || colour.a < 0.99f) continue;  // windows' glow and glass are not rubble
        if (std::find(out.begin(), out.end(), colour) == out.end()) out.push_back(colour);
        if (out.size() == 2) break;
    }
    if (out.empty()) out.push_back({0.6f, 0.57f, 0.53f, 1});
    return out;
}

void pieces(const Extent& b, const std::vector<Color>& colours, int count, float size, float speed) {
    if (DebrisPool* pool = DebrisPool::instance.get())
        pool->burst(b.centre, b.half, b.turn, colours, count, size, speed);
}

}  // namespace

void DestructionFx::onDestroy() {
    if (instance == this) instance = nullptr;
}

Object* DestructionFx::spawn(const Template& t, Vec3 at, float scale) {
    if (t.empty()) return nullptr;
    Object* o = instantiate(t, at, Quat{});
    if (o && scale != 1) o->transform().setLocalScale(Vec3::one() * scale);
    return o;
}

void DestructionFx::buildingHit(Object& building, const Object& head, int hit) {
    DamageTint::add(building, 0.22f);
    const Extent b = extentOf(building);
    // Where the head struck: its height on the building's face nearest to it.
    Vec3 at = head.transform().position();
    at.y = std::clamp(at.y, b.centre.y - b.half.y, b.centre.y + b.half.y);
    spawn(HitDust, at, std::max(1.0f, b.half.x / 6));
    const float chunk = std::max(b.half.x, b.half.z) * 0.22f;
    pieces({at, Vec3::one() * chunk, b.turn}, coloursOf(building), 3 + hit, chunk, 4);
    impact::sound("crumble", at);
    impact::felt(at, 0.35f, true);
}

void DestructionFx::buildingCollapse(Object& building) {
    const Extent b = extentOf(building);
    DamageTint::add(building, 1);
    const float size = std::clamp(std::min(b.half.x, b.half.z) * 0.55f, 1.5f, 6.0f);
    const int count = std::clamp(static_cast<int>(b.half.y / 1.2f), 16, 28);
    pieces(b, coloursOf(building), count, size, 5);
    Vec3 ground = building.transform().position();
    spawn(RubbleSmoke, ground, std::max(1.0f, b.half.x / 7));
    impact::sound("collapse", b.centre);
    impact::sound("debris", ground, 0.8f);
    impact::felt(b.centre, 0.75f, true);
}

void DestructionFx::targetDestroyed(Object& target) {
    const Extent b = extentOf(target);
    // Big and a little above the target, so that it shows over the creature from the follow camera.
    spawn(Flash, b.centre + Vec3::up() * (b.half.y * 2), std::max(1.0f, std::max(b.half.x, b.half.z) / 2.5f));
    pieces(b, coloursOf(target), 12, std::clamp(std::min(b.half.x, b.half.z) * 0.6f, 0.8f, 4.0f), 12);
    impact::sound("explosion", b.centre);
    impact::felt(b.centre, 1, true);
}

// A snapped tree or pole leaves its foot standing where it stood: a stub as wide as its trunk and of
// its colour, the splintered top halfway between the trunk's colour and the inner wood's.
void DestructionFx::stump(const Object& prop) {
    const Object* trunk = prop.findChild("Trunk");
    if (!trunk) trunk = prop.findChild("Pole");
    const MeshRenderer* bark = trunk ? trunk->getComponent<MeshRenderer>() : nullptr;
    if (!bark || Stump.empty()) return;
    const Transform& t = prop.transform();
    Object* s = instantiate(Stump, t.position(), t.rotation());
    if (!s) return;
    const Vec3 width = trunk->transform().lossyScale();
    s->transform().setLocalScale({width.x, 1, width.z});
    std::vector<MeshRenderer*> meshes;
    s->getComponentsInChildren(meshes);
    const Color c = bark->color;
    for (MeshRenderer* m : meshes) {
        const Color w = m->color;
        m->color =
            m->object().name == "Stub" ? c : Color{(c.r + w.r) / 2, (c.g + w.g) / 2, (c.b + w.b) / 2, c.a};
    }
}

// A smashed car's wreck in the car's own paint, scorched: the parts of the wreck painted as its
// "Body" take the car's "Body" colour, darkened as much as the wreck's own paint is darker than red.
void DestructionFx::paintWreck(const Object& car, Object& wreck) {
    const Object* body = car.findChild("Body");
    const Object* wreckBody = wreck.findChild("Body");
    const MeshRenderer* paint = body ? body->getComponent<MeshRenderer>() : nullptr;
    const MeshRenderer* wreckPaint = wreckBody ? wreckBody->getComponent<MeshRenderer>() : nullptr;
    if (!paint || !wreckPaint) return;
    constexpr float kScorch = 0.62f;
    const Color was = wreckPaint->color;
    const Color c = paint->color;
    const Color scorched{c.r * kScorch, c.g * kScorch, c.b * kScorch, c.a};
    std::vector<MeshRenderer*> meshes;
    wreck.getComponentsInChildren(meshes);
    for (MeshRenderer* m : meshes)
        if (m->color == was) m->color = scorched;
}

void DestructionFx::propKnocked(Prop& prop, const Object& by, Object* replacement) {
    Object& o = prop.object();
    const Vec3 at = o.transform().position() + Vec3::up();
    const std::string kind = prop.rule().name;
    if (kind == "Cars" || kind == "Busstop") {
        spawn(Glass, at);
        impact::sound("glass", at, 0.8f);
    } else if (kind == "StreetLightpole" || kind == "Electricitypole" || kind == "MetalFence" ||
               kind == "GasPipeline") {
        spawn(Sparks, at + Vec3::up() * 2);
        impact::sound("sparks", at, 0.7f);
    } else if (kind == "Tree" || kind == "WoodFence" || kind == "Box" || kind == "corn") {
        spawn(Splinters, at);
        impact::sound("splinter", at, 0.7f);
        if (kind == "WoodFence")
            pieces(extentOf(o), {{0.55f, 0.38f, 0.22f, 1}, {0.42f, 0.28f, 0.16f, 1}}, 4, 0.5f, 4);
    } else if (kind == "wallHited") {
        pieces(extentOf(o), coloursOf(o), 6, 0.6f, 4);
        spawn(HitDust, at);
    }
    if (kind == "Tree" || kind == "StreetLightpole" || kind == "Electricitypole") stump(o);
    // The wreck tumbles away from what hit the car, end over end and rolling a little: spun in one
    // plane only, the box could come to rest balanced on its nose.
    if (kind == "Cars" && replacement) {
        paintWreck(o, *replacement);
        if (auto* body = replacement->getComponent<RigidBody>()) {
            Vec3 away = o.transform().position() - by.transform().position();
            away.y = 0;
            away = away.length() > 1e-3f ? away.normalized() : o.transform().forward();
            body->setVelocity(away * 9 + Vec3::up() * 7);
            body->setAngularVelocity(cross(Vec3::up(), away) * 5 + away);
        }
    }
    impact::felt(at, 0.15f, true);
}

void DestructionFx::describe(Describe<DestructionFx>& d) {
    COLOSSAL_FIELDS(d, HitDust, RubbleSmoke, Flash, Glass, Sparks, Splinters, Stump);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
