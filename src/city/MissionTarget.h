#pragma once
// The radiation-signal targets of the target levels: a bus (missionSuccess) and a building
// (missionSuccess1). Five head hits: the first four wobble it, the fifth destroys it, pays 100 points,
// counts it and runs the level's target check. One implementation; the two differ only in the counter
// they raise and the HUD text that shows it. A target uses whichever of its tween, rigid body and mesh
// collider it has, so a bus short of one is still destroyed.
#include "level/LevelTarget.h"
#include "platform/core/Component.h"

namespace colossal {

struct LevelHud;
class Text;

struct MissionTargetRule {
    const char* name;
    int* counter;               // Globalscript::busesCount or buildingsCount
    Ref<Text> LevelHud::*text;  // busesCountText or buildingsCountText
    bool expectsAllParts;       // a bus should come with tween, body and collider: warn if not
};

const MissionTargetRule& missionTargetRule(TargetKind kind);

class MissionTarget : public Component, public LevelTarget {
public:
    float Score = 3.5f;  // not read
    int AttackingHit = 0;
    Template BuildingExplosionEffect;

    void onContactBegin(Object& other) override;
    bool standing() const override { return AttackingHit < kHitsToDestroy; }
    void BuildingRotation();
    void OFFRotation();

protected:
    static constexpr int kHitsToDestroy = 5;
    explicit MissionTarget(const MissionTargetRule& rule) : rule_(rule) {}
    template <class T>
    static void describeTarget(Describe<T>& d) {
        COLOSSAL_FIELDS(d, Score, AttackingHit, BuildingExplosionEffect);
        COLOSSAL_OPS(d, BuildingRotation, OFFRotation);
    }

private:
    void destroyTarget();
    const MissionTargetRule& rule_;
};

template <TargetKind K>
class MissionTargetOf final : public MissionTarget {
public:
    MissionTargetOf() : MissionTarget(missionTargetRule(K)) {}
    TargetKind targetKind() const override { return K; }
    static void describe(Describe<MissionTargetOf>& d) { describeTarget(d); }
};

using missionSuccess = MissionTargetOf<TargetKind::Bus>;
using missionSuccess1 = MissionTargetOf<TargetKind::Building>;

}  // namespace colossal
