#pragma once
// Walks its object over the ground to a destination, around the obstacles of the scene, turning to
// face where it goes. Height is left as it is: agents move in X and Z only. The navigation facility
// plans the route and moves every agent in the engine-systems phase of the frame.
//
// A destination inside an obstacle (or too close to one for the agent's radius) is replaced by the
// nearest point with room; an unreachable one by the reachable point nearest to it.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class NavGrid;

class NavAgent : public Component {
public:
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // metres per second squared, speeding up and braking for the end
    float stoppingDistance = 0;  // arrived this close to the end of the route
    float radius = 0.5f;         // room it needs from walls and from other agents
    bool isStopped = false;      // halts at once and keeps the route; clearing it walks on

    Vec3 destination() const;
    void setDestination(Vec3 target);
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    // Puts the agent at `position` at once; a route in progress is planned again from there.
    void warp(Vec3 position);

    // Along the route still to walk (0 with no route).
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    Vec3 velocity() const { return velocity_; }
    // The corners still ahead, the last one the end of the route.
    const std::vector<Vec2>& corners() const { return corners_; }
    size_t nextCorner() const { return next_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<NavAgent>& d) {
        COLOSSAL_FIELDS(d, speed, angularSpeed, acceleration, stoppingDistance, radius, isStopped);
        COLOSSAL_RANGE(d, 0, 1000, speed);
        COLOSSAL_RANGE(d, 0, 1e5, angularSpeed, acceleration);
        COLOSSAL_RANGE(d, 0, 10000, stoppingDistance);
        COLOSSAL_RANGE(d, 0, 100, radius);
        d.property("destination", &NavAgent::destination, &NavAgent::setDestination)
            .readOnly("remainingDistance", &NavAgent::remainingDistance)
            .readOnly("hasPath", &NavAgent::hasPath)
            .readOnly("pathPending", &NavAgent::pathPending)
            .readOnly("velocity", &NavAgent::velocity);
        COLOSSAL_OPS(d, setDestination, stop, resume, warp);
    }

private:
    friend class NavSystem;
    // One frame of walking along the route (called by the facility).
    void advance(float dt);
    void takeRoute(const std::vector<Vec2>& corners, Vec2 plannedFrom, const NavGrid& grid);
    void clearRoute();
    void requestRoute();
    void faceTowards(Vec2 dir, float dt);

    Vec3 destination_;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    bool pending_ = false;
    bool queued_ = false;
    unsigned request_ = 0;  // bumped by every new destination, so a late answer for an old one is dropped
    std::vector<Vec2> corners_;
    size_t next_ = 0;
    float currentSpeed_ = 0;
    Vec3 velocity_;
};

}  // namespace colossal
