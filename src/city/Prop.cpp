/*
 * Handles contacts for all the prop kinds with one flow whose choices come from a rule row.
 * onContactBegin filters by tag and by state, then knocks the prop over, swaps in a copy, pays and
 * plays the sound, as the row asks. The prop's state is held mostly in its components: a rigid
 * body means it has been hit, and removeRigidbody, queued by a landing, ends that state. Tail
 * triggers are fed into the same flow, so they follow the same rules.
 */
#include "city/Prop.h"

#include <iterator>
#include <string>
#include <string_view>

#include "city/DestructionFx.h"
#include "city/FloatingPoint.h"
#include "city/Settle.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/system/SystemServices.h"
#include "services/AudioHandler.h"
#include "state/Globalscript.h"

namespace colossal {

namespace {

using R = PropRule;
using S = PropRule::Scoring;
using E = PropRule::Extra;
using D = PropRule::Removal;
using L = LevelSound;

// Each tag is one bit, so a row can accept several: kHead | kPlayer is 2 | 1 = 3.
constexpr unsigned kPlayer = R::Player, kHead = R::Head, kTail = R::Tail, kFemale = R::Female;

// clang-format off
// name               tags               forward up     scoring         field    default sound           optional extra           removal        once   repeats vsync  enemy
constexpr PropRule kRules[] = {
    {"Cars",            kHead | kPlayer,   25,    0,     S::Always,      "score", 1,      L::Car,         true,    E::Wreck,       D::Deactivate, false, false, true,  false},
    {"StreetLightpole", kPlayer,           10,    0,     S::WhileMoving, "score", 0.1f,   L::Pole,        false,   E::None,        D::Deactivate, false, false, false, false},
    {"Barrel",          kPlayer,           25,    0,     S::WhileMoving, "score", 0,      L::GasCylinder, true,    E::GasCylinder, D::Deactivate, false, false, false, false},
    {"Box",             kPlayer,           25,    0,     S::WhileMoving, "score", 0,      L::GasCylinder, false,   E::None,        D::Deactivate, false, false, false, false},
    {"Busstop",         kPlayer,           25,    0,     S::None,        nullptr, 0,      L::None,        false,   E::None,        D::DestroyBody, false, false, false, false},
    {"Electricitypole", kPlayer,           25,    0,     S::None,        nullptr, 0,      L::None,        false,   E::None,        D::DestroyBody, false, false, false, false},
    {"Embralla",        kPlayer,           25,    0,     S::None,        nullptr, 0,      L::None,        false,   E::None,        D::DestroyBody, false, false, false, false},
    {"GasPipeline",     kPlayer,           25,    0,     S::WhileMoving, "score", 0,      L::MetalFence,  false,   E::None,        D::Deactivate, false, false, false, false},
    {"MetalFence",      kPlayer,           10,    0,     S::WhileMoving, "score", 0,      L::MetalFence,  false,   E::None,        D::Deactivate, false, false, false, false},
    {"corn",            kPlayer | kFemale, 25,    0,     S::WhileMoving, "score", 0,      L::Tree,        true,    E::None,        D::Deactivate, false, true,  false, false},
    {"WoodFence",       kPlayer,           10,    0,     S::WhileMoving, "score", 0,      L::MetalFence,  true,    E::None,        D::Deactivate, true,  false, false, false},
    {"Tree",            kPlayer,           1000,  1000,  S::WhileMoving, "score", 0,      L::None,        false,   E::None,        D::Deactivate, true,  false, false, false},
    {"wallHited",       kPlayer | kTail,   0,     0,     S::WhileMoving, "Score", 0,      L::BrickWall,   false,   E::None,        D::DestroyBody, true,  false, false, true},
};
// clang-format on
static_assert(sizeof kRules / sizeof kRules[0] == static_cast<size_t>(PropKind::Count));

// Row i is the rule of PropKind i: the names say so.
constexpr bool rowsFollowTheKinds() {
    // These names are generated from the same list as the enum, so a row that is moved or misnamed
    // stops the build instead of giving a prop another kind's rule.
    constexpr const char* kinds[] = {
#define COLOSSAL_PROP_NAME(kind) #kind,
        COLOSSAL_PROP_KINDS(COLOSSAL_PROP_NAME)
#undef COLOSSAL_PROP_NAME
    };
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (std::string_view(kRules[i].name) != kinds[i]) return false;
    return true;
}
static_assert(rowsFollowTheKinds(), "the rule table's rows are in PropKind order");

unsigned tagBit(const std::string& tag) {
    if (tag == "Player") return kPlayer;
    if (tag == "Head") return kHead;
    if (tag == "Tail") return kTail;
    if (tag == "Female") return kFemale;
    // Zero shares no bit with any mask, so an unlisted tag is not a hit for any kind.
    return 0;
}

}  // namespace

// The kind must be below Count, which would index one past the last row.
const PropRule& propRule(PropKind kind) { return kRules[static_cast<int>(kind)]; }

void Prop::start() {
    if (rule_.vsyncOffAtStart)
        if (SystemServices* s = engine().services) s->setVsync(false);
}

void Prop::onContactBegin(Object& other) {
    // Landing: every ground contact of a fallen prop asks for one more tidy-up.
    if (other.tag == "Ground") {
        // Without a body the prop is still standing, and its ordinary touch with the ground must
        // not get it removed.
        if (object().getComponent<RigidBody>()) invoke("removeRigidbody", 3);
        return;
    }
    // For Cars the mask is 3: a Head contact gives 2 & 3 = 2 and goes on, a Tail contact gives 4 &
    // 3 = 0 and stops here.
    if (!(tagBit(other.tag) & rule_.tags)) return;
    // A standing prop has no rigid body; one that has been hit (and not yet reset) ignores further hits,
    // except a corn plant, which pays and rustles on every brush.
    const bool standing = !object().getComponent<RigidBody>() && !(rule_.once && check);
    // A fallen corn plant passes this line but skips the block for standing props below, so it
    // gets no second body or push.
    if (!standing && !rule_.repeatsOnContact) return;
    const bool moving = Globalscript::checkMovement;  // read at the moment of contact
    if (standing) {
        knockOver();
        Object* replacement = replace();
        if (DestructionFx* fx = DestructionFx::instance.get()) fx->propKnocked(*this, other, replacement);
    }
    // Reached even when replace has just switched this object off: a wrecked car still pays and
    // sounds. Always pays regardless of movement, WhileMoving needs the flag read above, and
    // payPoints itself adds nothing before the mission has started.
    if (rule_.scoring == PropRule::Scoring::Always ||
        (rule_.scoring == PropRule::Scoring::WhileMoving && moving))
        payPoints(score);
    playSound();
    // For kinds with once, check blocks further hits by itself, even if the body is gone, until
    // removeRigidbody clears it.
    if (standing && rule_.once) check = true;
}

void Prop::knockOver() {
    auto* body = object().addComponent<RigidBody>();
    // A holder left from the last fall (its body went since) takes this body on.
    if (!object().getComponent<Settle>()) object().addComponent<Settle>();
    // A wallHited row has zero for both pushes: it gets a body but no force from here. A Tree gets
    // equal parts forward and up, a push at 45 degrees between its own axes.
    if (rule_.pushForward != 0 || rule_.pushUp != 0)
        body->addForce(transform().forward() * rule_.pushForward + transform().up() * rule_.pushUp);
}

Object* Prop::replace() {
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    switch (rule_.extra) {
        case PropRule::Extra::None:
            return nullptr;
        case PropRule::Extra::Wreck: {
            // The copy is optional but the removal is not: with no template set the car still
            // disappears, and the caller receives null as the replacement.
            Object* wreck = ExplodedCar.empty() ? nullptr : instantiate(ExplodedCar, at, turn);
            object().setActive(false);
            return wreck;
        }
        case PropRule::Extra::GasCylinder: {
            Object* cylinder = GasCyclinder.empty() ? nullptr : instantiate(GasCyclinder, at, turn);
            Object* flames = fire.empty() ? nullptr : instantiate(fire, at, turn);
            object().setActive(false);
            // The fire rides on the falling cylinder and burns out; the cylinder stays.
            if (flames) {
                // Without a cylinder the flames stay where they were spawned, and are still
                // destroyed after 8 seconds.
                if (cylinder) flames->setParent(cylinder, true);
                destroy(flames, 8);
            }
            return cylinder;
        }
    }
    return nullptr;
}

void Prop::playSound() {
    if (rule_.sound == LevelSound::None) return;
    if (AudioHandler* audio = AudioHandler::instance.get()) {
        audio->play(rule_.sound);
    } else if (!rule_.soundOptional) {
        // The key holds the kind's name, so many boxes without a handler give one warning
        // together, while another kind still gets its own.
        Log::warnOnce(std::string("prop sound ") + rule_.name,
                      std::string(rule_.name) + " expects the level's AudioHandler; its sound is skipped");
    }
}

void Prop::onTriggerEnter(Object& other) {
    // The creature's tail is a volume that pushes nothing: its sweep meets a prop as a contact would.
    if (other.tag == "Tail") {
        // Goes through the tag test like a contact, so a tail sweep affects just the kinds whose
        // row lists Tail; in the table that is wallHited.
        onContactBegin(other);
        return;
    }
    if (!rule_.enemyTopples || other.tag != "Enemy") return;
    // A standing wall has no body, so an enemy alone does not start a fall; it only frees a wall
    // that already has one.
    if (auto* body = object().getComponent<RigidBody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
}

void Prop::removeRigidbody() {
    // Clearing check matters for wallHited, whose object stays in place: with the body destroyed
    // as well, the wall counts as standing again and can be hit and paid for once more. A
    // deactivated prop keeps its body, so it would still count as fallen if it were switched on
    // again.
    if (rule_.once) check = false;
    if (rule_.removal == PropRule::Removal::Deactivate) {
        object().setActive(false);
    } else if (auto* body = object().getComponent<RigidBody>()) {
        destroy(body);
    }
}

}  // namespace colossal
