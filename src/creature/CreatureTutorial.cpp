/*
 * Steps the first-play prompts through one stored number, kFirstTime. Touching the demo point
 * hides the arrow, the prompt that follows moves the number from 0 to 1, and the next reported
 * attack moves it from 1 to 2. Once the number has left 0, a further prompt shows attack buttons
 * and nothing else.
 */
#include "creature/CreatureTutorial.h"

#include "city/TutorialBeacon.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

void show(const Ref<Object>& o, bool shown) {
    if (Object* p = o.get()) p->setActive(shown);
}

}  // namespace

bool CreatureTutorial::reachedDemo(const Object& other) {
    // Needs `uparrow` set, not visible, so touching the demo point again still returns true.
    if (other.tag != "demo" || !uparrow) return false;
    uparrow->object().setActive(false);
    if (auto* beacon = other.getComponent<TutorialBeacon>()) beacon->reached();
    return true;
}

void CreatureTutorial::promptAttack() {
    // Read before the write below, which would otherwise make the first prompt look like a repeat.
    const bool first = prefs::get(keys::kFirstTime) == 0;
    if (first) prefs::set(keys::kFirstTime, 1);
    for (const CreatureKind& k : creatureKinds())
        if (prefs::get(k.demoKey) == 1) show(attackButton(k.kind), true);
    if (!first) return;
    show(hand, true);
    show(note1, false);
    show(note2, true);
    // Only the attack button is left to press.
    if (Joystick* stick = joystick ? owner_.need<Joystick>(*joystick) : nullptr) stick->setEnabled(false);
}

void CreatureTutorial::attacked(Kind kind) {
    // At 0 (an attack before the prompt) or 2 (the step already done) the guide still appears, but
    // the number stays as it is.
    if (prefs::get(keys::kFirstTime) != 1) {
        show(guid, true);
        return;
    }
    show(handanimation, false);
    show(rightarrow, true);
    show(note2, false);
    show(guid, true);
    const Ref<Object>& button = attackButton(kind);
    if (Button* b = button ? button->getComponent<Button>() : nullptr) b->interactable = false;
    prefs::set(keys::kFirstTime, 2);
}

Ref<Object>& CreatureTutorial::attackButton(Kind kind) {
    switch (kind) {
        case Kind::Gorilla:
            return gorillaattack;
        case Kind::Snake:
            return snakeattack;
        case Kind::Dino:
            break;
    }
    return dinoattack;
}

void CreatureTutorial::describe(DescribePart<CreatureTutorial>& d) {
    COLOSSAL_FIELDS(d, uparrow, hand, handanimation, note1, note2, rightarrow, guid, joystick, dinoattack,
                    gorillaattack, snakeattack);
    COLOSSAL_OPTIONAL(d, uparrow, hand, handanimation, note1, note2, rightarrow, guid, joystick, dinoattack,
                      gorillaattack, snakeattack);
}

}  // namespace colossal
