#include "level/ObjectiveGuide.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "level/LevelContext.h"
#include "level/LevelTarget.h"
#include "level/Objectives.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/minimap/MinimapMarker.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr Vec2 kReference{1280, 720};
constexpr int kMostMarked = 5;   // the nearest few: thirty red dots round the map's rim read as noise
constexpr float kInView = 0.9f;  // of the view's half width and height: nearer the middle is in view

// The level's row of the objective table, or null outside Challenge mode.
const ObjectiveRow* readCurrentRow() {
    if (prefs::get(keys::kChallengeMode) != 1) return nullptr;
    auto kinds = currentKinds();
    return kinds.empty() ? nullptr : objectiveRow(prefs::get(kinds.front()->currentLevelKey));
}

// The canvas's size in its own units (the reference fits whole; the longer side gets the spare room).
Vec2 canvasSize() {
    RenderSystem* render = Component::engine().system<RenderSystem>();
    const Vec2 fb = render ? render->framebufferSize() : kReference;
    if (fb.x <= 0 || fb.y <= 0) return kReference;
    const float scale = std::min(fb.x / kReference.x, fb.y / kReference.y);
    return {fb.x / scale, fb.y / scale};
}

}  // namespace

bool ObjectiveGuide::wanted(Kind kind) const {
    if (!row_ || !(row_->targets & (1u << kind))) return false;
    using G = Globalscript;
    switch (kind) {
        case Animal:
            return G::animalsCount < G::totalTarget;
        case Person:
            return G::pedestriansCount < G::totalTarget1;
        case Bus:
            return G::busesCount < G::totalTarget;
        case Building:
            return G::buildingsCount < G::totalTarget1;
        case Kinds:
            break;
    }
    return false;
}

bool ObjectiveGuide::standing(const Thing& t) const {
    Object* o = t.object.get();
    if (!o || !o->activeInHierarchy()) return false;
    if (t.kind == Bus || t.kind == Building) {
        auto* target = o->getComponent<LevelTarget>();
        return target && target->standing();
    }
    return true;
}

void ObjectiveGuide::gather() {
    gathered_ = true;
    auto add = [&](Object* o, Kind kind) {
        auto* m = o->addComponent<MinimapMarker>();
        m->color = markerColor;
        m->size = markerSize;
        m->keepInView = true;
        m->order = 10;
        m->setEnabled(false);
        things_.push_back({o, m, kind});
    };
    // Walkers stand one under each unit of their group.
    for (auto [group, kind] : {std::pair{animals.get(), Animal}, std::pair{people.get(), Person}}) {
        if (!group || !wanted(kind)) continue;
        for (auto& unit : group->children())
            if (Object* walker = unit->child(0)) add(walker, kind);
    }
    for (const Ref<Object>& group : leveling) {
        if (!group || !group->activeInHierarchy()) continue;
        for (auto& child : group->children()) {
            if (auto* target = child->getComponent<LevelTarget>())
                add(child.get(), target->targetKind() == TargetKind::Bus ? Bus : Building);
        }
    }
}

void ObjectiveGuide::update() {
    if (!gathered_) {
        // The row is the level's: a new level or mode is a new scene, so it is read once, at START.
        if (!Globalscript::missionStarted) {
            pointTo(nullptr, 0);
            return;
        }
        row_ = readCurrentRow();
        if (row_) gather();
        gathered_ = true;
    }
    if (!row_) {
        pointTo(nullptr, 0);
        return;
    }
    Object* creature = LevelContext::current().creature.get();
    const Vec3 from = creature ? creature->transform().position() : transform().position();
    const Thing* nearest = nullptr;
    float best = 0;
    // The kMostMarked smallest distances, in order, to mark only the nearest things.
    std::array<float, kMostMarked> closest;
    closest.fill(std::numeric_limits<float>::infinity());
    for (Thing& t : things_) {
        t.distance = wanted(t.kind) && standing(t) ? distance(from, t.object->transform().position()) : -1;
        if (t.distance < 0) continue;
        if (!nearest || t.distance < best) nearest = &t, best = t.distance;
        for (float d = t.distance, *slot = closest.data(); slot != closest.data() + kMostMarked; ++slot)
            if (d < *slot) std::swap(d, *slot);
    }
    for (Thing& t : things_)
        if (MinimapMarker* m = t.marker.get()) m->setEnabled(t.distance >= 0 && t.distance <= closest.back());
    pointTo(nearest, best);
}

// The arrow shows only while the nearest thing is out of the camera's view, turned to the thing's
// direction on the ground as the camera sees it (up is ahead, down behind).
void ObjectiveGuide::pointTo(const Thing* nearest, float dist) {
    pointed_ = nullptr;
    Component* follow = LevelContext::current().followCamera.owner.get();
    Camera* cam = follow ? follow->object().getComponent<Camera>() : nullptr;
    bool show = nearest && cam && arrow;
    Vec3 local;
    const Vec2 canvas = canvasSize();
    if (show) {
        const Transform& ct = cam->transform();
        local = ct.rotation().inverse() * (nearest->object->transform().position() - ct.position());
        const float tanV = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
        const float tanH = tanV * canvas.x / canvas.y;
        const bool inView = local.z > 0 && std::fabs(local.x) < local.z * tanH * kInView &&
                            std::fabs(local.y) < local.z * tanV * kInView;
        show = !inView;
    }
    if (Object* a = arrow.get()) a->setActive(show);
    if (!show) return;
    pointed_ = nearest->object;
    const float bearing = std::atan2(local.x, local.z);
    if (Transform* icon = arrowIcon.get()) icon->setLocalEulerAngles({0, 0, -bearing / kDeg2Rad});
    if (Text* t = distanceText.get()) t->text = std::to_string(static_cast<int>(std::lround(dist))) + " m";
}

int ObjectiveGuide::markedCount() const {
    int n = 0;
    for (const Thing& t : things_)
        if (t.marker && t.marker->enabled()) ++n;
    return n;
}

void ObjectiveGuide::describe(Describe<ObjectiveGuide>& d) {
    COLOSSAL_FIELDS(d, animals, people, leveling, arrow, arrowIcon, distanceText, markerColor, markerSize);
    COLOSSAL_RANGE(d, 0, 1000, markerSize);
    d.readOnly("markedCount", &ObjectiveGuide::markedCount);
    d.readOnly("pointedAt", &ObjectiveGuide::pointedAt);
}

}  // namespace colossal
