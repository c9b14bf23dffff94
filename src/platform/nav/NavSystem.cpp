/*
 * Runs navigation frame by frame: rebuild the ground grid if obstacles changed, spend a search
 * budget on queued routes, walk the agents, then ease overlapping ones apart. Obstacles coming or
 * going only set dirty_, so several changes cost one build. Agents wait in queue_ for the single
 * finder_, whose unfinished search carries over to the next frame. The request number copied when
 * a search starts tells whether its result still answers the agent's latest request.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"

namespace colossal {
namespace {

Vec2 flat(Vec3 p) { return {p.x, p.z}; }

}  // namespace

NavSystem* NavSystem::find() {
    Engine* engine = Engine::current();
    NavSystem* s = engine ? engine->system<NavSystem>() : nullptr;
    if (!s)
        Log::warnOnce("nav-system", "navigation agents need the navigation facility, which is not installed");
    return s;
}

void NavSystem::addAgent(NavAgent& a) {
    if (std::none_of(agents_.begin(), agents_.end(), [&](auto& r) { return r.get() == &a; }))
        agents_.emplace_back(&a);
}

void NavSystem::removeAgent(NavAgent& a) {
    std::erase_if(agents_, [&](auto& r) { return !r || r.get() == &a; });
    std::erase_if(queue_, [&](auto& r) { return !r || r.get() == &a; });
    // requestPath ignores an agent whose flag is set, so leaving it set here would keep one that
    // is added again later from being planned.
    a.queued_ = false;
    if (searching_.get() == &a) {
        finder_.cancel();
        searching_ = nullptr;
    }
}

// A repeated request keeps its place in the queue; plan() reads the destination only when the
// search starts, so the newest one is used.
void NavSystem::requestPath(NavAgent& a) {
    if (a.queued_) return;
    queue_.emplace_back(&a);
    a.queued_ = true;
}

void NavSystem::addObstacle(NavObstacle& o) {
    obstacles_.emplace_back(&o);
    dirty_ = true;
}

void NavSystem::removeObstacle(NavObstacle& o) {
    std::erase_if(obstacles_, [&](auto& r) { return !r || r.get() == &o; });
    dirty_ = true;
}

void NavSystem::sceneClosing(Scene&) {
    for (auto& a : agents_)
        if (a) a->queued_ = false;
    agents_.clear();
    obstacles_.clear();
    queue_.clear();
    finder_.cancel();
    searching_ = nullptr;
    dirty_ = true;
}

void NavSystem::rebuildIfNeeded() {
    if (dirty_) rebuild();
}

void NavSystem::rebuild() {
    constexpr float inf = std::numeric_limits<float>::max();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    auto cover = [&](Vec2 p, float ex, float ez) {
        lo = {std::min(lo.x, p.x - ex), std::min(lo.y, p.y - ez)};
        hi = {std::max(hi.x, p.x + ex), std::max(hi.y, p.y + ez)};
    };
    struct Box {
        Vec2 mid, u, v;
        float hu, hv;
    };
    std::vector<Box> boxes;  // once per build, not per frame
    boxes.reserve(obstacles_.size());
    for (auto& r : obstacles_) {
        if (!r) continue;
        Box b;
        r->footprint(b.mid, b.u, b.v, b.hu, b.hv);
        boxes.push_back(b);
        // Half the width of the turned box along x, then along z. With u (0.6, 0.8), v (-0.8,
        // 0.6), hu 2 and hv 1 that is 1.2 + 0.8 = 2 and 1.6 + 0.6 = 2.2.
        cover(b.mid, std::fabs(b.u.x) * b.hu + std::fabs(b.v.x) * b.hv,
              std::fabs(b.u.y) * b.hu + std::fabs(b.v.y) * b.hv);
    }
    for (auto& a : agents_) {
        if (!a) continue;
        cover(flat(a->transform().position()), 0, 0);
        if (a->hasDestination_) cover(flat(a->destination_), 0, 0);
    }
    // Nothing was covered, so the bounds are still inverted; start from the origin instead.
    if (lo.x > hi.x) lo = hi = {0, 0};
    lo = lo - Vec2{margin, margin};
    hi = hi + Vec2{margin, margin};
    // Doubled until the grid fits maxCells. At the default limit of 4194304, a 3000 by 3000 area
    // needs 3001 * 3001 = 9006001 cells at size 1, but 1501 * 1501 = 2253001 at size 2, which
    // fits.
    float cell = cellSize > 0 ? cellSize : 1;
    while (((hi.x - lo.x) / cell + 1) * ((hi.y - lo.y) / cell + 1) > static_cast<float>(maxCells)) cell *= 2;
    grid_.reset(lo, hi, cell);
    for (const Box& b : boxes) grid_.blockRect(b.mid, b.u, b.v, b.hu, b.hv);
    grid_.finish();
    dirty_ = false;
    ++builds_;

    // Routes planned on the old ground may cross new walls or miss new openings: plan them again.
    finder_.cancel();
    searching_ = nullptr;
    for (auto& a : agents_) {
        if (!a || !(a->hasPath_ || a->pending_)) continue;
        ++a->request_;
        a->pending_ = true;
        // An agent whose search was just cancelled is no longer in the queue, so this puts it
        // back; those still waiting keep their place.
        requestPath(*a);
    }
}

void NavSystem::plan() {
    int budget = expansionsPerFrame;
    while (budget > 0) {
        if (!searching_) {
            if (queue_.empty()) return;
            NavAgent* a = queue_.front().get();
            queue_.erase(queue_.begin());
            if (!a) continue;
            a->queued_ = false;
            if (!a->pending_ || !a->isActiveAndEnabled()) continue;
            searching_ = a;
            searchRequest_ = a->request_;
            searchFrom_ = flat(a->transform().position());
            finder_.begin(grid_, searchFrom_, flat(a->destination_), grid_.needFor(a->radius));
            --budget;  // a plan costs something even when a straight line settles it
        }
        const NavPathfinder::Status st = finder_.run(budget);
        if (st == NavPathfinder::Status::running) return;
        NavAgent* a = searching_.get();
        searching_ = nullptr;
        if (!a || a->request_ != searchRequest_) continue;  // gone, or asked again meanwhile (and queued)
        if (st == NavPathfinder::Status::done) {
            a->takeRoute(finder_.corners(), searchFrom_, grid_);
        } else {
            a->pending_ = false;  // no room anywhere near: it stays where it is
            a->clearRoute();
        }
    }
}

void NavSystem::settle(Body& mover, const Body& other, float reach) {
    NavAgent& m = *mover.agent;
    const NavAgent& o = *other.agent;
    if (!m.hasPath_ || m.isStopped || m.corners_.empty()) return;
    const Vec2 end = m.corners_.back();
    // Touching someone who stands nearer to the spot than it can get, or who is already at the same
    // spot: that is arriving, in a crowd. Otherwise everyone sent to one spot would push for ever.
    const float mine = m.remainingDistance();
    const float theirs = (other.pos - end).length();
    const bool standing = !o.hasPath_ || o.isStopped;
    const bool there = !o.corners_.empty() && (o.corners_.back() - end).length() <= reach && theirs <= reach;
    // With reach 1 and the other 2 from the spot, a mover with 2.8 left stops. One with 3.5 left
    // is still too far behind and one with 1.5 left is nearer than the other, so both go on.
    if ((standing || there) && theirs < mine && mine <= theirs + reach) m.clearRoute();
}

void NavSystem::separate(float dt) {
    if (dt <= 0 || agents_.size() < 2) return;
    bodies_.clear();
    float widest = 0;
    for (auto& r : agents_) {
        NavAgent* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        bodies_.push_back({a, flat(a->transform().position()), std::max(0.0f, a->radius)});
        widest = std::max(widest, a->radius);
    }
    // Sweep along x: only neighbours within two radii can overlap.
    std::sort(bodies_.begin(), bodies_.end(), [](const Body& a, const Body& b) { return a.pos.x < b.pos.x; });
    const float maxPush = separationSpeed * dt;
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            Body& a = bodies_[i];
            Body& b = bodies_[j];
            const float reach = a.radius + b.radius;
            // A later body may be wider than this one, so the cut-off uses widest. With a.radius
            // 0.5 and widest 2, a body of radius 0.5 at 1.2 along x is merely skipped, as one of
            // radius 2 at 2.3 still overlaps.
            if (b.pos.x - a.pos.x >= a.radius + widest) break;
            const Vec2 d = b.pos - a.pos;
            if (std::fabs(d.y) >= reach) continue;
            const float dist = d.length();
            if (dist >= reach) continue;
            const Vec2 dir = dist > 1e-4f ? d * (1.0f / dist) : Vec2{1, 0};
            settle(a, b, reach);
            settle(b, a, reach);
            // Each gives way by half the overlap, up to the frame's limit: reach 1 and distance
            // 0.6 give 0.2 each, but speed 2 and dt 0.05 allow only 0.1.
            const float push = std::min((reach - dist) * 0.5f, maxPush);
            a.pos = a.pos - dir * push;
            b.pos = b.pos + dir * push;
        }
    }
    // Shoves have so far changed only bodies_, so the grid is tested once per agent, on its final
    // position; a refused one leaves the transform as it was.
    for (const Body& b : bodies_) {
        Transform& t = b.agent->transform();
        const Vec3 p = t.position();
        if (b.pos == flat(p)) continue;
        // A shove never puts an agent where it has no room or out of sight of its next corner.
        const NavGrid::Clearance need = grid_.needFor(b.radius);
        if (!grid_.passableAt(b.pos, need)) continue;
        if (b.agent->hasPath_ && b.agent->next_ < b.agent->corners_.size() &&
            !grid_.lineClear(b.pos, b.agent->corners_[b.agent->next_], need))
            continue;
        t.setPosition({b.pos.x, p.y, b.pos.y});
    }
}

void NavSystem::update(float dt) {
    // Must come before plan(): a search's buffers are sized for the grid it began on, and the
    // rebuild cancels it before that grid's new size can be used with them.
    rebuildIfNeeded();
    plan();
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavAgent* a = agents_[i].get();
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
    separate(dt);
}

}  // namespace colossal
