#pragma once
// The creature's share of the first-play tutorial ("firsttime" 0 → 1 → 2): reaching the demo point
// asks for the attack (hand, note, the kind's tutorial attack button, the joystick frozen), and the
// first Challenge-mode attack moves the guide on.
#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Image;

class CreatureTutorial {
public:
    explicit CreatureTutorial(Component& owner) : owner_(owner) {}

    Ref<Image> uparrow;
    Ref<Object> hand, handanimation, note1, note2, rightarrow, guid;
    Ref<Object> joystick;  // carries the on-screen Joystick
    Ref<Object> dinoattack, gorillaattack, snakeattack;

    // The creature's body touched `other`: true when it was the demo point (the arrow is hidden and
    // the attack prompt is due).
    bool reachedDemo(const Object& other);
    // The attack prompt, once the creature has stood at the demo point.
    void promptAttack();
    // A Challenge-mode attack by the creature of `kind`.
    void attacked(Kind kind);

    static void describe(DescribePart<CreatureTutorial>& d);

private:
    Ref<Object>& attackButton(Kind kind);

    Component& owner_;
};

}  // namespace colossal
