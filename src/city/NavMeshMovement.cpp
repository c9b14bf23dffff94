/*
 * Each update does two separate jobs: the distance to the creature sets the pace and the Run
 * animation, and the distance to the current waypoint decides where the agent goes next. Death
 * runs beside them as a chain of timed calls, from startragdoll through delayragdoll and Dead to
 * Respawn. Range and Finddistance are static, so one walker's change is seen by the others.
 */
#include "city/NavMeshMovement.h"

#include "city/StairDismount.h"
#include "level/LevelSetup.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "services/AudioHandler.h"
#include "state/CreatureKind.h"

namespace colossal {

void NavMeshMovement::start() {
    findPlayer(/*quiet=*/true);
    anim_ = object().getComponent<Animator>();
    agent = object().getComponent<NavAgent>();
    if (Transform* route = MovingPoints.get()) {
        targertArray.clear();
        for (int i = 0; i < route->childCount(); ++i) targertArray.emplace_back(route->child(i));
    }
    // The flag is shared, so the first walker to start switches the distance check on for all of
    // them.
    Finddistance = true;
    headForWaypoint();
}

void NavMeshMovement::findPlayer(bool quiet) {
    // There is no early exit: if several current kinds have a selected creature, the last one in
    // the list is kept.
    for (const CreatureKind* k : currentKinds()) {
        if (quiet && !LevelSetup::instanceFor(k->kind)) continue;
        if (Object* creature = LevelSetup::selectedCreature(k->kind)) player = creature;
    }
}

void NavMeshMovement::update() {
    if (Finddistance) {
        // The kind's setup may publish itself as it starts, after the city: by now it has.
        if (!player) findPlayer(/*quiet=*/false);
        if (Object* creature = player.get()) {
            const float d = (creature->transform().position() - transform().position()).length();
            // increment makes this act on crossings, not on every frame. With a LookRadius of 10,
            // coming to 9.9 starts the run once, and nothing more happens until the distance
            // passes 10; exactly 10 changes nothing.
            if (d < LookRadius && increment) {
                increment = false;
                Range = true;
                setRun(true);
                if (agent) agent->speed = kRunSpeed;
            } else if (d > LookRadius && !increment) {
                increment = true;
                invoke("Walk", kCalmDelay);
                Range = false;
            }
        }
    }

    if (targertArray.empty()) return;
    // pointCount is a registered field and can be set from outside, so it is checked before it is
    // used as an index.
    if (pointCount < 0 || pointCount >= static_cast<int>(targertArray.size())) pointCount = 0;
    if (Transform* point = targertArray[pointCount].get()) {
        if ((point->position() - transform().position()).length() < targetSwitchDistance) {
            ++pointCount;
            if (pointCount >= static_cast<int>(targertArray.size())) pointCount = 0;
        }
    }
    // Comparing with the last waypoint sent gives the agent one order per change instead of one
    // per frame, and also picks up a pointCount set from outside. On a route of one point the
    // index stays 0 and no second order follows.
    if (pointCount != headingFor_) headForWaypoint();
}

void NavMeshMovement::headForWaypoint() {
    if (pointCount < 0 || pointCount >= static_cast<int>(targertArray.size())) return;
    // Recorded before the null check, so an empty entry is not tried again on every update.
    headingFor_ = pointCount;
    Transform* point = targertArray[pointCount].get();
    if (!point) return;
    if (NavAgent* a = agent.get()) a->setDestination(point->position());
}

void NavMeshMovement::setRun(bool run) {
    if (Animator* a = anim_.get()) a->setBool("Run", run);
}

void NavMeshMovement::Walk() {
    setRun(false);
    if (agent) agent->speed = kWalkSpeed;
}

void NavMeshMovement::Civillian_voice() {
    // Returning here ends the chain of cries, because Delay is not reached and no further call is
    // queued.
    if (!Range || !IsLive) return;
    if (AudioHandler* audio = AudioHandler::instance.get()) {
        if (object().tag == "Male") audio->play(LevelSound::Help);
        if (object().tag == "Female") audio->play(LevelSound::Female);
    }
    Delay();
}

void NavMeshMovement::Delay() {
    // One chain a walker: a fresh fright while the last cry's successor is pending restarts its clock
    // instead of starting a second chain beside it.
    cancelInvoke("Civillian_voice");
    invoke("Civillian_voice", AIsoundDelay);
}

// Queued even with no delay, so that vanishing() can report the coming end until delayragdoll
// runs.
void NavMeshMovement::startragdoll(Transform* /*direction*/, float /*force*/) { invoke("delayragdoll", 0); }

void NavMeshMovement::startragdollOp(Json /*args*/) { startragdoll(nullptr, 0); }

void NavMeshMovement::delayragdoll() {
    // Animals have no ragdoll model: an empty reference is theirs, a model without its switch a mistake.
    if (Object* model = PedsRagdoll.get()) {
        if (auto* dismount = need<StairDismount>(*model)) dismount->gettingDestroy();
    }
    object().setActive(false);
    Dead();
}

void NavMeshMovement::Dead() {
    IsLive = false;
    // The object is already inactive when it comes here from delayragdoll, so the return depends
    // on timed calls still running for an inactive object.
    invoke("Respawn", kRespawnDelay);
}

void NavMeshMovement::Respawn() {
    // pointCount is left alone: a walker killed on its way to waypoint 4 is put at waypoint 0 and
    // still has 4 as its next. Without a usable first waypoint it reappears where it vanished.
    Transform* first = targertArray.empty() ? nullptr : targertArray[0].get();
    if (first) {
        // Through the agent, so that it plans its way on from the new place.
        if (NavAgent* a = agent.get())
            a->warp(first->position());
        else
            transform().setPosition(first->position());
        transform().setRotation(first->rotation());
    }
    object().setActive(true);
}

void NavMeshMovement::PauseMovement() {
    if (agent) agent->stop();
    // Run and the agent's speed are not touched, so a frightened walker resumes at its running
    // pace.
    if (Animator* a = anim_.get()) a->setBool("Moving", false);
}

void NavMeshMovement::ResumeMovement() {
    if (agent) agent->resume();
    if (Animator* a = anim_.get()) a->setBool("Moving", true);
}

void NavMeshMovement::describe(Describe<NavMeshMovement>& d) {
    COLOSSAL_FIELDS(d, agent, increment, MovingPoints, targertArray, pointCount, targetSwitchDistance,
                    LookRadius, AIsoundDelay, PedsRagdoll, player, IsLive);
    COLOSSAL_OPTIONAL(d, agent, PedsRagdoll, player);
    COLOSSAL_RANGE(d, 0, 10000, pointCount, targetSwitchDistance, LookRadius);
    COLOSSAL_RANGE(d, 0, 3600, AIsoundDelay);
    COLOSSAL_STATICS(d, Range, Finddistance);
    d.op("startragdoll", &NavMeshMovement::startragdollOp);
    COLOSSAL_OPS(d, delayragdoll, Dead, Respawn, Walk, Civillian_voice, Delay, PauseMovement, ResumeMovement);
}

}  // namespace colossal
