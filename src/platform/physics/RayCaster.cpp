/*
 * Casts rays by walking candidate objects and passing hits to a Bullet result callback. Both entry
 * points build a Caster: castRay lets the broadphase feed it through process, while castRayAt
 * loops over a given list and calls test directly. Boxes are solved by segmentMeetsBox in the
 * box's own frame, and other shapes go to Bullet's rayTestSingle. The callback's closest hit
 * fraction is the shared state that prunes later work.
 */
#include "platform/physics/RayCaster.h"

#include <cmath>

namespace colossal {

// Clips the segment against the three pairs of faces, keeping the latest entry and the earliest
// exit. With a = (-3,0,0), d = (4,0,0) and h = (1,1,1), x gives near 0.5 and far 1, while y and z
// are parallel and inside, so fraction is 0.5 and the normal (-1,0,0). On a miss, fraction is left
// unset.
bool segmentMeetsBox(const btVector3& a, const btVector3& d, const btVector3& h, btScalar& fraction,
                     btVector3& normal) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < SIMD_EPSILON) {
            if (std::fabs(a[i]) > h[i]) return false;  // runs beside the slab, never into it
            continue;
        }
        btScalar near = (-h[i] - a[i]) / d[i], far = (h[i] - a[i]) / d[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            face = i;
            side = d[i] > 0 ? -1 : 1;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    // The box lies wholly behind the start, or is first reached beyond the end.
    if (leave < 0 || enter > 1) return false;
    normal.setZero();
    // A negative entry means the start is already inside. A zero-length segment inside the box
    // sets no face and also falls through to the code below.
    if (enter >= 0 && face >= 0) {
        fraction = enter;
        normal[face] = side;
        return true;
    }
    // Starting inside: the nearest face.
    int nearest = 0;
    for (int i = 1; i < 3; ++i)
        if (h[i] - std::fabs(a[i]) < h[nearest] - std::fabs(a[nearest])) nearest = i;
    fraction = 0;
    normal[nearest] = a[nearest] < 0 ? -1 : 1;
    return true;
}

namespace {

struct Caster : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromFrame, toFrame;
    btCollisionWorld::RayResultCallback& result;

    Caster(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r)
        : from(f), to(t), result(r) {
        fromFrame.setIdentity();
        fromFrame.setOrigin(f);
        toFrame.setIdentity();
        toFrame.setOrigin(t);
        const btVector3 dir = (t - f).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
        // dir has unit length, so this is the length of the ray.
        m_lambda_max = dir.dot(t - f);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;  // nothing can come nearer
        test(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    void test(btCollisionObject* o) {
        // The callback's filter is asked here so that it holds for both entry points. It is handed
        // the broadphase handle, so listed objects need one too.
        if (!result.needsCollision(o->getBroadphaseHandle())) return;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(fromFrame, toFrame, o, shape, o->getWorldTransform(), result);
            return;
        }
        const btTransform& frame = o->getWorldTransform();
        const btTransform inverse = frame.inverse();
        const btVector3 a = inverse * from;
        btScalar fraction;
        btVector3 normal;
        const auto* box = static_cast<const btBoxShape*>(shape);
        // The frame change keeps proportions along the segment, so the fraction also holds in
        // world space; only the normal has to be turned back.
        if (segmentMeetsBox(a, inverse * to - a, box->getHalfExtentsWithMargin(), fraction, normal) &&
            fraction < result.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(o, nullptr, frame.getBasis() * normal, fraction);
            // The true says that the normal is already in world space.
            result.addSingleResult(hit, true);
        }
    }
};

}  // namespace

void castRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
    Caster caster(from, to, result);
    broadphase.rayTest(from, to, caster);
}

void castRayAt(const std::vector<btCollisionObject*>& objects, const btVector3& from, const btVector3& to,
               btCollisionWorld::RayResultCallback& result) {
    Caster caster(from, to, result);
    for (btCollisionObject* o : objects) {
        if (result.m_closestHitFraction == 0) return;
        caster.test(o);
    }
}

}  // namespace colossal
