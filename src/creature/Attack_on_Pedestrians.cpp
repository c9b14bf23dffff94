/*
 * Turns the creature's contacts with edible objects into meals. onContactBegin first drops
 * repeats, then handles score, refill, animation, counting and growth, and pushes the victim last.
 * The victim's name reaches countMatches through checkName, and the tallies are statics in
 * Globalscript, shared with the rest of the game. Entries that countMatches shows are hidden again
 * by a delayed call to animalsDisable.
 */
#include "creature/Attack_on_Pedestrians.h"

#include "city/FloatingPoint.h"
#include "city/NavMeshMovement.h"
#include "creature/CreatureFx.h"
#include "level/Game_Dailogue.h"
#include "level/Objectives.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioHandler.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr const char* kDirectionNames[] = {"Forward", "Up_Farward", "Up"};

bool edible(const Object& o) { return o.tag == "Male" || o.tag == "Female"; }

}  // namespace

Json Codec<ForceDirection>::toJson(ForceDirection f) { return kDirectionNames[static_cast<int>(f)]; }

void Codec<ForceDirection>::fromJson(const Json& j, ForceDirection& f, ValueContext*) {
    if (j.is_number_integer()) {
        int i = 0;
        Codec<int>::fromJson(j, i, nullptr);
        // Checked before the cast, because toJson uses the value directly as an index into the
        // three names.
        if (i < 0 || i > 2) throw DataError("expected 0 (Forward), 1 (Up_Farward) or 2 (Up)");
        f = static_cast<ForceDirection>(i);
        return;
    }
    if (j.is_string()) {
        for (int i = 0; i < 3; ++i)
            if (j.get<std::string>() == kDirectionNames[i]) {
                f = static_cast<ForceDirection>(i);
                return;
            }
    }
    throw DataError("expected \"Forward\", \"Up_Farward\" or \"Up\"");
}

void Attack_on_Pedestrians::start() {
    // The counts are static and outlive this component, so each start begins them again from zero.
    // Score is left as it is.
    Globalscript::pedestriansCount = 0;
    Globalscript::animalsCount = 0;
    Globalscript::busesCount = 0;
    Globalscript::buildingsCount = 0;
}

void Attack_on_Pedestrians::onContactBegin(Object& other) {
    if (!Globalscript::missionStarted || !edible(other)) return;
    // One meal a touch: the physics world reports each pair of colliders, so the creature's body and
    // head meeting one victim in a step, or again before it has vanished, must not eat it twice.
    auto* walker = other.getComponent<NavMeshMovement>();
    if (walker && walker->vanishing()) return;
    // The list covers one frame: the first meal of a new frame empties it before the search below.
    if (mealsFrame_ != time().frameCount) {
        mealsFrame_ = time().frameCount;
        mealsThisFrame_.clear();
    }
    // Compared by address, not by name, so two different victims with the same name both count in
    // one frame.
    for (const Ref<Object>& m : mealsThisFrame_)
        if (m.get() == &other) return;
    mealsThisFrame_.emplace_back(&other);
    Game_Dailogue* hud = Game_Dailogue::instance.get();

    Globalscript::Score += kMealPoints;
    if (FloatingPoint* pop = FloatingPoint::instance.get()) pop->showFloatingText(kMealPoints);

    if (AudioHandler* audio = AudioHandler::instance.get()) audio->play(LevelSound::Help);

    // Target levels refill here; the counting levels refill through their count check below.
    for (const CreatureKind& k : creatureKinds()) {
        // Runs once for each kind in mode 1 beyond level 3. With the bar at 0.5, one such kind
        // asks for a fill of 0.7.
        if (prefs::get(k.currentLevelKey) > 3 && prefs::get(k.modeKey) == 1 && hud) {
            if (Image* bar = hud->dialogue.HealthBar.get())
                bar->setFillAmount(bar->fillAmount() + kLaterLevelRefill);
        }
    }

    if (auto* anim = object().getComponent<Animator>()) anim->setTrigger("Attack");

    // A victim without NavMeshMovement gets neither the ragdoll nor the lift to the mouth, but it
    // still scores, counts and is pushed.
    if (walker) {
        walker->startragdoll(&transform(), pushForce);
        // The look of it: the victim, who vanishes next frame, seen rising to the mouth.
        if (auto* fx = object().getComponent<CreatureFx>()) fx->Meal(other);
    }

    // Must be set before the three calls below, which compare their entries with it. animals and
    // Dinos share one counter, so a name found in both lists raises it twice.
    checkName = other.name;
    countMatches(animals, Globalscript::animalsCount, true);
    countMatches(Pedestrians, Globalscript::pedestriansCount, false);
    countMatches(Dinos, Globalscript::animalsCount, true);

    // Only kinds in mode 1 at levels 1 to 3 grow the creature and run the count check, once per
    // matching kind. A scale of 1 becomes 1.001 after one meal with one such kind.
    for (int level = 1; level <= 3; ++level) {
        for (const CreatureKind& k : creatureKinds()) {
            if (prefs::get(k.modeKey) != 1 || prefs::get(k.currentLevelKey) != level) continue;
            const Vec3 s = transform().localScale();
            transform().setLocalScale({s.x + kGrowth, s.y + kGrowth, s.z + kGrowth});
            applyCountCheck(level, hud);
        }
    }

    push(other);
}

void Attack_on_Pedestrians::countMatches(const std::vector<Ref<Object>>& list, int& counter,
                                         bool animalText) {
    for (const Ref<Object>& entry : list) {
        if (!entry) continue;
        // There is no early exit after a match: two entries with the victim's name are both shown
        // and add 2 to the counter for one meal.
        if (entry->name != checkName) continue;
        entry->setActive(true);
        counter = saturatingAdd(counter, 1);
        if (Game_Dailogue* hud = Game_Dailogue::instance.get()) {
            const Ref<Text>& text = animalText ? hud->dialogue.animalsText : hud->dialogue.pedestriansText;
            if (text) text->text = std::to_string(counter);
        }
        // The call goes by name, so a rename of animalsDisable must reach this string too. It
        // hides whole lists, not just the entry shown here.
        invoke("animalsDisable", 2);
    }
}

void Attack_on_Pedestrians::push(Object& victim) const {
    auto* body = victim.getComponent<RigidBody>();
    // A victim without a rigid body of its own is simply not pushed.
    if (!body) return;
    const Transform& t = transform();
    Vec3 force;
    switch (forcedirection) {
        case ForceDirection::Forward:
            force = t.forward() * pushForce;
            break;
        case ForceDirection::Up_Farward:
            // The upward part is half the forward one: a pushForce of 100 gives 100 forward and 50
            // up, about 112 in all.
            force = t.forward() * pushForce + t.up() * (pushForce / 2);
            break;
        case ForceDirection::Up:
            force = t.up() * pushForce;
            break;
    }
    body->addForce(force);
}

void Attack_on_Pedestrians::animalsDisable() {
    // Each list is walked only as far as it goes (Pedestrians and Dinos may be shorter than animals,
    // Dinos shorter than five): a short list hides what it has. An empty entry is a scene mistake.
    auto hide = [this](const std::vector<Ref<Object>>& list, size_t i) {
        if (i >= list.size()) return;
        if (list[i]) list[i]->setActive(false);
    };
    for (size_t i = 0; i < animals.size(); ++i) {
        hide(animals, i);
        hide(Pedestrians, i);
        hide(Dinos, i);
    }
    // Hides the fifth Dinos entry even when animals is too short for the loop to reach it.
    hide(Dinos, 4);
}

void Attack_on_Pedestrians::describe(Describe<Attack_on_Pedestrians>& d) {
    COLOSSAL_FIELDS(d, forcedirection, pushForce, checkName, animals, Pedestrians, Dinos);
    COLOSSAL_RANGE(d, 0, 1e6, pushForce);
    COLOSSAL_OPS(d, animalsDisable);
}

}  // namespace colossal
