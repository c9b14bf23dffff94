#pragma once
// The level setup of one creature kind, written once over the kind table: when enabled it sizes the
// kind's creatures for the level; when it starts it places the selected creature at the level's spawn
// point, shows it and its attack button, and points the follow camera and the minimap at it.
// ScriptHolder (dino), ScriptHolder_Two (gorilla) and ScriptHolder_Three (snake) are this class with
// their kind and their own `instance`.
#include <string>
#include <vector>

#include "level/LevelSetup.h"
#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Button;

class ScriptHolderKind : public Component, public LevelSetup {
public:
    std::vector<Ref<Object>> Players;          // the kind's creatures, in carousel order
    std::vector<Ref<Transform>> CameraTarget;  // per creature, what the follow camera tracks
    std::vector<Ref<Object>> Attack;           // per creature, its attack button
    std::vector<Ref<Object>> SpawnPoint;       // per level number - 1
    int spawnPoint = 0;
    int point = 0;  // not used

    const std::vector<Ref<Object>>& players() const override { return Players; }
    const CreatureKind& kind() const { return kind_; }

    // The creature scale of a level (1-based; below 1 gives 0: leave the scale alone).
    static float scaleFor(const CreatureKind& kind, int level, const std::string& creatureName);
    // The published setup of a kind, and the attack button of its selected creature (null, warned,
    // when either is missing).
    static ScriptHolderKind* of(Kind kind);
    static Button* attackButtonOf(Kind kind);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    static void describe(Describe<ScriptHolderKind>& d);

protected:
    explicit ScriptHolderKind(Kind kind) : kind_(creatureKind(kind)) {}
    // Sets the class's own `instance` to this setup, or clears it when it still names this one.
    virtual void setInstance(bool published) = 0;

private:
    void publishInstance();

    const CreatureKind& kind_;
};

// What the three setup classes add to the shared one: their kind and their own `instance`.
template <class Self, Kind K>
class ScriptHolderFor : public ScriptHolderKind {
public:
    static inline Ref<Self> instance;

protected:
    ScriptHolderFor() : ScriptHolderKind(K) {}
    static void describeInstance(Describe<Self>& d) {
        d.template base<ScriptHolderKind>().staticField("instance", &instance);
    }
    void setInstance(bool published) override {
        Self* self = static_cast<Self*>(this);
        if (published)
            instance = self;
        else if (instance == self)
            instance = nullptr;
    }
};

}  // namespace colossal
