#pragma once
// A person or an animal of the city. It walks its route (the children of MovingPoints, in order) on
// its navigation agent, runs while the creature is within LookRadius and walks again 3 s after it has
// gone, cries for help while frightened, vanishes when eaten or killed and comes back at the start of
// its route 10 s later, silent from then on.
//
// The route: the agent is sent to the current waypoint, and on to the next once it is within
// targetSwitchDistance of it. The cries: the fright's animation state calls Civillian_voice, and each
// cry asks for the next one AIsoundDelay seconds later while someone still sees the creature.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Animator;
class NavAgent;

class NavMeshMovement : public Component {
public:
    Ref<NavAgent> agent;    // on the same object, fetched at start
    bool increment = true;  // armed: the creature's next approach makes it flee
    Ref<Transform> MovingPoints;
    std::vector<Ref<Transform>> targertArray;  // the children of MovingPoints, filled at start
    int pointCount = 0;
    float targetSwitchDistance = 7;
    float LookRadius = 0;
    float AIsoundDelay = 0;
    Ref<Object> PedsRagdoll;  // the ragdoll model (with a StairDismount)
    Ref<Object> player;       // the selected creature, found at start
    bool IsLive = true;

    // Shared by every person and animal: the last one to see the creature come or go decides.
    static inline bool Range = false;
    static inline bool Finddistance = false;

    static constexpr float kRunSpeed = 5;
    static constexpr float kWalkSpeed = 3;
    static constexpr float kCalmDelay = 3;
    static constexpr float kRespawnDelay = 10;

    void start() override;
    void update() override;

    // The push and its direction are taken by the creature; here they only end the walk next frame.
    void startragdoll(Transform* direction, float force);
    void delayragdoll();
    // Eaten or struck, and gone at the next frame.
    bool vanishing() const { return isInvoking("delayragdoll"); }
    void Dead();
    void Respawn();
    void Walk();
    void Civillian_voice();
    void Delay();
    void PauseMovement();
    void ResumeMovement();

    static void describe(Describe<NavMeshMovement>& d);

private:
    // Quiet: a setup not published yet is no warning (it may start after this walker).
    void findPlayer(bool quiet);
    void headForWaypoint();
    void setRun(bool run);
    // Console and bindings: [direction path or null, force]; both are ignored, as in startragdoll.
    void startragdollOp(Json args);

    Ref<Animator> anim_;
    int headingFor_ = -1;  // the waypoint the agent was last sent to
};

}  // namespace colossal
