#pragma once
// The navigation facility. Keeps the ground grid of the open scene (built from its NavObstacles),
// plans agents' routes with a bounded amount of search per frame, walks the agents along them and
// keeps them from standing inside one another.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavPathfinder.h"

namespace colossal {

class NavAgent;
class NavObstacle;

class NavSystem : public System {
public:
    float cellSize = 1;  // metres; grown for a build that would exceed maxCells
    float margin = 32;   // open ground kept around everything the grid must cover
    int maxCells = 4 << 20;
    int expansionsPerFrame =
        2000;                   // search work per frame (about 0.2 ms); a longer search goes on next frame
    float separationSpeed = 2;  // metres per second at which overlapping agents are eased apart

    void update(float dt) override;
    void sceneOpened(Scene&) override { dirty_ = true; }
    void sceneClosing(Scene&) override;

    void addAgent(NavAgent& a);
    void removeAgent(NavAgent& a);
    void requestPath(NavAgent& a);
    void addObstacle(NavObstacle& o);
    void removeObstacle(NavObstacle& o);

    // The grid as last built (built on the next update after an obstacle came or went).
    const NavGrid& grid() const { return grid_; }
    // Builds the grid now if an obstacle came or went since the last build.
    void rebuildIfNeeded();
    int builds() const { return builds_; }

    // The current engine's facility, or null (with one warning) when it was not installed.
    static NavSystem* find();

private:
    struct Body {
        NavAgent* agent;
        Vec2 pos;
        float radius;
    };
    void rebuild();
    void plan();
    void separate(float dt);
    static void settle(Body& mover, const Body& other, float reach);
    bool covered(Vec2 p) const;

    NavGrid grid_;
    NavPathfinder finder_;
    bool dirty_ = true;
    int builds_ = 0;
    std::vector<Ref<NavAgent>> agents_;
    std::vector<Ref<NavObstacle>> obstacles_;
    std::vector<Ref<NavAgent>> queue_;
    Ref<NavAgent> searching_;
    unsigned searchRequest_ = 0;
    Vec2 searchFrom_;
    std::vector<Body> bodies_;
};

}  // namespace colossal
