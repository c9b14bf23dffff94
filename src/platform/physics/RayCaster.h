#pragma once
// Rays through the physics world as Bullet's own rayTest casts them, except that a ray meets a box
// shape in closed form. Static boxes (the ground, buildings, walls) are what rays meet most, and the
// general caster spends a GJK cast, thousands of instructions, on each one.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace colossal {

// Casts from `from` to `to` through `broadphase`, asking `result` which objects to test and handing
// it every hit, as btCollisionWorld::rayTest does.
void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

// The same cast, met against `objects` only, without the broadphase (for queries that can meet no
// more than a few known objects).
void castRayAt(const std::vector<btCollisionObject*>& objects, const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& result);

// Where the segment from `a` to `a + d` (in the box's own frame) enters a box of half extents `h`:
// the fraction along it and the face's outward normal. A segment that starts inside meets the box at
// once, on the face nearest its start. False when it misses.
bool segmentMeetsBox(const btVector3& a, const btVector3& d, const btVector3& h, btScalar& fraction,
                     btVector3& normal);

}  // namespace colossal
