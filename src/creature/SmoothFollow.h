#pragma once
// The gameplay camera: follows its target from behind at a distance and height, with damped heading
// and height; X turns it around the target (the camera-turn button sets it in quarter turns).
//
// What stands in the way never hides the target: a sphere swept from the target towards the wanted
// place (against `obstacleLayers`) pulls the camera in front of it at once, and lets it out again
// smoothly once the way is clear. Before pulling in, the camera rises over what is in the way: it
// looks down more steeply along the same heading (up to `maxPitch`), keeping its distance, and comes
// back down once the usual view is clear again. Heading and height damp as they would without either.
// The camera also keeps `groundClearance` above the ground.
#include "level/FollowCamera.h"
#include "platform/core/Component.h"

namespace colossal {

class SmoothFollow : public Component, public FollowCamera {
public:
    static inline Ref<SmoothFollow> instance;  // the follower created last

    Ref<Transform> target;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;
    float X = 0;  // degrees added to the target's heading

    // Framing by size: above 0, each new target sets distance and height to these multiples of its
    // height over its parent (the creature's root), so a bigger creature is seen from further away.
    float distanceScale = 0;
    float heightScale = 0;
    int obstacleLayers = 0;       // layer mask the probe stops at; 0 probes nothing
    float probeRadius = 1.5f;     // kept between the camera and what is in the way
    float releaseDamping = 1.5f;  // rate per second at which a pulled-in camera lets out again
    int groundLayers = 0;         // layer mask of the ground the camera stays above; 0 keeps no clearance
    float groundClearance = 1.5f;
    // The camera stands this share of `distance` to the right of its place behind the target, looking
    // the same way: the target sits left of the screen's middle, clear of the controls at the lower
    // right, and the view's heading (which the stick follows) does not change.
    float sideShift = 0;
    // When the wanted place is blocked, the steepest look down (degrees) the camera rises to before it
    // pulls in; at or below the usual pitch it never rises. `riseDamping` is the rate per second at
    // which it goes up and comes back down.
    float maxPitch = 0;
    float riseDamping = 2;

    // How far the probe lets the camera be from the target this frame (the full distance when clear).
    float probeDistance() const { return reach_; }
    // How many degrees steeper than usual the camera looks down this frame to see over what is in the way.
    float rise() const { return rise_; }

    void follow(Transform* t) override { target = t; }
    void turnAround(float degrees) override { X = degrees; }

    void awake() override;
    void lateUpdate() override;
    static void describe(Describe<SmoothFollow>& d);

private:
    // The rise goes up in this many even steps to `maxPitch`. A step keeping this share of its
    // distance is good enough; the current one is held while it keeps `kRiseHold`, or while no other
    // keeps `kRiseMargin` more of it.
    static constexpr int kRiseSteps = 5;
    static constexpr float kRiseKeep = 0.9f, kRiseHold = 0.75f, kRiseMargin = 0.1f;

    void frameTarget(Transform& t);
    Vec3 probeOrigin(const Transform& t) const;
    float clearance(Vec3 from, Vec3 way) const;
    float probe(float allowed, float full);
    int pickRiseStep(const float* kept) const;
    float groundBelow(Vec3 at) const;

    Transform* framed_ = nullptr;  // the target distance and height were set for
    float reach_ = 0;              // the probe's current limit, along the line from the target
    bool reachSet_ = false;
    float rise_ = 0;          // damped, degrees above the usual pitch
    int riseStep_ = 0;        // the step of the rise wanted, 0 being the usual pitch
    float followHeight_ = 0;  // the damped height before the probe and the ground moved the camera
    Vec3 placed_;             // where this component last put the camera
    bool placedSet_ = false;
};

}  // namespace colossal
