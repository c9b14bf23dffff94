#pragma once
// The props that share one pattern: trees, cars, barrels, boxes, bus stops, poles, umbrellas, pipelines,
// fences, corn and brick walls. A qualifying contact turns the standing prop (no rigid body) into a
// pushed physics body, may replace it, pays its points and plays its sound; each landing on the ground
// tidies it up 3 s later. One implementation; the members differ only by their row of the rule table,
// and each is registered under its own class name with its own fields.
#include "platform/core/Component.h"
#include "services/AudioHandler.h"

namespace colossal {

class RigidBody;

// The members, in the order of the rule table's rows; each is a class of its own (below).
// clang-format off
#define COLOSSAL_PROP_KINDS(X) \
    X(Cars) X(StreetLightpole) X(Barrel) X(Box) X(Busstop) X(Electricitypole) X(Embralla) \
    X(GasPipeline) X(MetalFence) X(corn) X(WoodFence) X(Tree) X(wallHited)
// clang-format on

enum class PropKind {
#define COLOSSAL_PROP_KIND(kind) kind,
    COLOSSAL_PROP_KINDS(COLOSSAL_PROP_KIND)
#undef COLOSSAL_PROP_KIND
        Count
};

struct PropRule {
    enum Tags : unsigned { Player = 1, Head = 2, Tail = 4, Female = 8 };
    enum class Scoring { None, WhileMoving, Always };
    enum class Extra { None, Wreck, GasCylinder };  // Cars / Barrel: replaced by a spawned copy
    enum class Removal { Deactivate, DestroyBody };

    const char* name;
    unsigned tags;  // the contact tags that hit it
    float pushForward, pushUp;
    Scoring scoring;
    const char* scoreField;  // the points field's name ("score" or "Score"); null for none
    float defaultScore;
    LevelSound sound;
    bool soundOptional;  // plays "if the audio handler exists"; others expect it
    Extra extra;
    Removal removal;
    bool once;              // has `check`: one hit until removeRigidbody clears it
    bool repeatsOnContact;  // corn: scoring and sound on every qualifying contact, not only the first
    bool vsyncOffAtStart;   // Cars switch the display's vertical synchronisation off
    bool enemyTopples;      // wallHited: an enemy entering drops a wall that has a body
};

const PropRule& propRule(PropKind kind);

class Prop : public Component {
public:
    float score = 0;
    bool check = false;
    Template ExplodedCar;   // Cars
    Template GasCyclinder;  // Barrel
    Template fire;          // Barrel

    const PropRule& rule() const { return rule_; }

    void start() override;
    void onContactBegin(Object& other) override;
    void onTriggerEnter(Object& other) override;
    void removeRigidbody();

protected:
    explicit Prop(const PropRule& rule) : score(rule.defaultScore), rule_(rule) {}

    template <class T>
    static void describeMember(Describe<T>& d, const PropRule& r) {
        if (r.scoreField) d.field(r.scoreField, &Prop::score);
        if (r.extra == PropRule::Extra::Wreck) COLOSSAL_FIELDS(d, ExplodedCar);
        if (r.extra == PropRule::Extra::GasCylinder) COLOSSAL_FIELDS(d, GasCyclinder, fire);
        if (r.once) COLOSSAL_FIELDS(d, check);
        COLOSSAL_OPS(d, removeRigidbody);
    }

private:
    void knockOver();
    Object* replace();  // the copy that took the prop's place, if any
    void playSound();

    const PropRule& rule_;
};

template <PropKind K>
class PropMember final : public Prop {
public:
    PropMember() : Prop(propRule(K)) {}
    static void describe(Describe<PropMember>& d) { describeMember(d, propRule(K)); }
};

#define COLOSSAL_PROP_MEMBER(kind) using kind = PropMember<PropKind::kind>;
COLOSSAL_PROP_KINDS(COLOSSAL_PROP_MEMBER)
#undef COLOSSAL_PROP_MEMBER

}  // namespace colossal
