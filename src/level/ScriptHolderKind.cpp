/*
 * Takes a creature kind from its stored level to a playable scene. onEnable() turns that level
 * into creature scales and a zero-based spawnPoint, which start() then reads, so enabling has to
 * come first. The setup is published in awake() for the gorilla and in start() for the other
 * kinds, and of() and attackButtonOf() can find it only after that. The list lookups in start() go
 * through entry(), so a gap in one list is warned about and the remaining steps still run.
 */
#include "level/ScriptHolderKind.h"

#include <algorithm>

#include "level/FollowCamera.h"
#include "level/Game_Dailogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

// The gorilla setup publishes itself at creation, the others when they start.
bool publishesAtCreation(Kind kind) { return kind == Kind::Gorilla; }

template <class T>
T* entry(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

}  // namespace

// Levels past 4 share the fourth scale: level 7 is cut to 4 and reads index 3.
float ScriptHolderKind::scaleFor(const CreatureKind& kind, int level, const std::string& creatureName) {
    if (level < 1) return 0;
    const auto& scales =
        kind.kind == Kind::Dino && creatureName == kSpecialDinoName ? kSpecialDinoScales : kind.scales;
    return scales[std::min(level, 4) - 1];
}

ScriptHolderKind* ScriptHolderKind::of(Kind kind) {
    auto* setup = dynamic_cast<ScriptHolderKind*>(LevelSetup::instanceFor(kind));
    if (!setup)
        Log::warnOnce(
            std::string("ScriptHolderKind:") + creatureKind(kind).setupClass,
            std::string("no ") + creatureKind(kind).setupClass + " instance in this level; skipped");
    return setup;
}

Button* ScriptHolderKind::attackButtonOf(Kind kind) {
    ScriptHolderKind* setup = of(kind);
    if (!setup) return nullptr;
    Object* button = entry(setup->Attack, setup->kind_.playerSelectionIndex);
    return button ? setup->need<Button>(*button) : nullptr;
}

void ScriptHolderKind::awake() {
    if (publishesAtCreation(kind_.kind)) publishInstance();
}

void ScriptHolderKind::onEnable() {
    const int level = prefs::get(kind_.currentLevelKey);
    // Written before the early return, so a stored level of 0 leaves -1 here, which start() clamps
    // to the first spawn point.
    spawnPoint = level - 1;
    if (level < 1) return;
    for (const Ref<Object>& p : Players) {
        if (Object* o = p.get()) {
            const float s = scaleFor(kind_, level, o->name);
            o->transform().setLocalScale({s, s, s});
        }
    }
}

void ScriptHolderKind::start() {
    // Publishing precedes the index check, so the setup can be found even when the index is out of
    // range and no creature is placed.
    if (!publishesAtCreation(kind_.kind)) publishInstance();
    const int k = kind_.playerSelectionIndex;
    if (k < 0 || k > kind_.lastSetupIndex) return;

    Object* creature = entry(Players, k);
    if (!creature) warnIndex(&Players, k);
    Game_Dailogue* hud = Game_Dailogue::instance.get();

    MinimapController* map =
        hud && hud->dialogue.miniMap ? hud->need<MinimapController>(*hud->dialogue.miniMap) : nullptr;
    if (map && creature) map->setTarget(&creature->transform());

    if (creature) {
        // A level the list does not cover (the scene opened with no level chosen, or past the last
        // level) still places the creature: at the nearest spawn point the list has.
        const int last = static_cast<int>(SpawnPoint.size()) - 1;
        // With 10 spawn points, level 12 gives index 11, clamped to 9. An empty list makes last
        // -1; max() then keeps the upper bound at 0, because std::clamp needs it no lower than the
        // lower bound, and entry() returns null, which leads to the warning.
        const int at = std::clamp(spawnPoint, 0, std::max(last, 0));
        if (Object* spawn = entry(SpawnPoint, at)) {
            creature->transform().setPosition(spawn->transform().position());
            creature->transform().setRotation(spawn->transform().rotation());
        } else {
            warnIndex(&SpawnPoint, at);
        }
        creature->setActive(true);
    }

    if (Object* attack = entry(Attack, k)) {
        attack->setActive(true);
        // On the first level ever the tutorial reveals its own attack button instead.
        if (prefs::get(keys::kFirstTime) == 0) attack->setActive(false);
    } else {
        warnIndex(&Attack, k);
    }

    if (hud && hud->dialogue.StaminaBar) hud->dialogue.StaminaBar->setActive(true);

    // A missing target is still handed on, as null; the warning comes separately, whether or not
    // there is a follow camera.
    if (FollowCamera* follow = FollowCamera::onMainCamera()) follow->follow(entry(CameraTarget, k));
    if (!entry(CameraTarget, k)) warnIndex(&CameraTarget, k);

    engine().setTimeScale(1);
}

void ScriptHolderKind::onDestroy() {
    // This call and setInstance(false) both clear only what still names this setup, so a successor
    // that has already published itself stays reachable.
    withdraw(kind_.kind, this);
    setInstance(false);
}

void ScriptHolderKind::publishInstance() {
    setInstance(true);
    publish(kind_.kind, this);
}

void ScriptHolderKind::describe(Describe<ScriptHolderKind>& d) {
    COLOSSAL_FIELDS(d, Players, CameraTarget, Attack, SpawnPoint, spawnPoint, point);
}

}  // namespace colossal
