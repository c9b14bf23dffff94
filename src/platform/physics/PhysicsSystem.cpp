#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MeshData.h"
#include "platform/core/SceneLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/RigidBody.h"

namespace colossal {
namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

btTransform frameOf(const Object& o) {
    const Transform& t = o.transform();
    return btTransform(bt(t.rotation()), bt(t.position()));
}

btTransform translation(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

constexpr int kColliderTag = 1;  // a collision object standing for one collider (static or trigger)
constexpr int kBodyTag = 2;      // a rigid body standing for its solid colliders
// A pair starts touching within this gap and keeps touching until it opens wider than the second,
// so a resting body does not flicker between touching and not.
constexpr float kBeginGap = 0.01f;
constexpr float kStayGap = 0.03f;
constexpr float kMinExtent = 1e-4f;

Vec3 absScale(Vec3 s) {
    return {std::max(std::fabs(s.x), kMinExtent), std::max(std::fabs(s.y), kMinExtent),
            std::max(std::fabs(s.z), kMinExtent)};
}

bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b)); }

// Bullet keeps a margin inside boxes and cylinders; small shapes need a smaller one.
template <class S>
std::unique_ptr<btCollisionShape> withMargin(std::unique_ptr<S> s, float smallestHalf) {
    s->setMargin(std::min(0.04f, 0.2f * smallestHalf));
    return s;
}

std::unique_ptr<btCollisionShape> box(Vec3 half) {
    half = absScale(half);
    return withMargin(std::make_unique<btBoxShape>(bt(half)), std::min({half.x, half.y, half.z}));
}

// Drag per second as Bullet's damping fraction: the same decay of speed over a second.
float damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

struct PhysicsBody;

// A watched object: its transform tells us when code moves it. Objects carrying colliders or bodies
// are watched, and so are their parents, since moving a parent moves them too.
struct WatchNode final : TransformWatcher {
    PhysicsSystem::World* world = nullptr;
    Object* object = nullptr;  // null once released (kept alive until the move queue is drained)
    int refs = 0;
    bool queued = false, reparented = false;
    std::vector<PhysicsCollider*> colliders;  // the colliders on this object
    PhysicsBody* body = nullptr;              // the body on this object
    void transformChanged(Transform&, bool reparented) override;
    void layerChanged(Object&) override;
};

struct PhysicsCollider {
    Collider* collider = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    PhysicsBody* body = nullptr;  // the body it is part of; null when static
    bool trigger = false;         // as placed
    int child = -1;               // its index in the body's compound (solid colliders of a body)
    std::unique_ptr<btTriangleMesh> triangles;  // the triangles a triangle shape points into
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;        // its own collision object: static colliders, triggers
    btTransform offset = btTransform::getIdentity();  // the shape within the collider's frame
    btTransform local = btTransform::getIdentity();   // its pose in the body object's frame
    Vec3 scale{1, 1, 1};                              // the object's scale the shape was built for
    std::vector<WatchNode*> chain;
    unsigned mark = 0;
    int filedLayer = -1;  // a static collider's layer in the world's index; -1 while not placed
};

struct BodySettings {
    int layer = 0;  // pairs are judged by layer when they form: a new layer forms them anew
    float mass = 1;
    bool kinematic = false, gravity = true;
    float drag = 0, angularDrag = 0, friction = 0.5f;
    uint32_t constraints = 0;
    bool operator==(const BodySettings&) const = default;
};

struct PhysicsBody {
    RigidBody* rb = nullptr;
    PhysicsSystem::World* world = nullptr;
    size_t slot = 0;
    std::unique_ptr<btRigidBody> bt;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<PhysicsCollider*> members;  // every collider it owns
    std::vector<PhysicsCollider*> solids;   // the compound's children, by index
    bool solid = false;                     // has solid colliders (else a placeholder that meets nothing)
    bool inWorld = false;
    btVector3 com{0, 0, 0};  // centre of mass in the object's frame
    BodySettings applied;
    Vec3 heldPosition;  // frozen axes keep these
    Quat heldRotation;
    std::vector<WatchNode*> chain;
    unsigned mark = 0, walk = 0;
    bool rebuild = false, compoundMoved = false;
    bool boundsFresh = false;    // a query brought its bounds up to date, and it has not moved since
    uint32_t countedLayers = 0;  // the solid layers it is counted on in the world's index, while in it

    btTransform objectFrame() const { return bt->getWorldTransform() * translation(-com); }
};

namespace {

BodySettings settingsOf(const RigidBody& rb) {
    return {rb.object().layer(), rb.mass,     rb.isKinematic, rb.useGravity, rb.drag,
            rb.angularDrag,      rb.friction, rb.constraints};
}

// The broadphase box of a body moved by code (a walker, a car) reaches this many times its half size
// ahead along its motion, so it is re-filed in the tree every few moves, not at every one.
constexpr float kMovedBoundsLead = 4;

// Bodies moved by code get boxes that reach ahead; bodies the step moves keep tight ones, since a
// fat box on them would only hand more pairs to contact generation.
struct Broadphase : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        m_prediction = o->isKinematicObject() ? kMovedBoundsLead : 0;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
};

// The step begins by bringing every awake object's bounds up to date; a body whose bounds a query
// already brought up to date, and that has not moved since, keeps them.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            if (o->getUserIndex() == kBodyTag) {
                auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
                const bool fresh = b->boundsFresh;
                b->boundsFresh = false;
                if (fresh) continue;
            }
            updateSingleAabb(o);
        }
    }
};

// Which pairs the broadphase hands on to contact generation.
struct PairFilter : btOverlapFilterCallback {
    uint32_t ignores[32] = {};  // per layer, the layers it never meets
    uint32_t unsensed = 0;      // the layers no trigger senses
    struct Side {
        PhysicsBody* body = nullptr;
        bool trigger = false, blocked = false;
        int layer = 0;  // a body's solid colliders count as the body's layer
    };
    static Side sideOf(const PhysicsCollider& c) {
        const bool own = c.trigger || !c.body;
        return {c.body, c.trigger, false, own ? c.collider->object().layer() : c.body->applied.layer};
    }
    static Side sideOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyTag) {
            auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
            return {b, false, !b->solid, b->applied.layer};
        }
        return sideOf(*static_cast<PhysicsCollider*>(o->getUserPointer()));
    }
    bool meet(Side a, Side b) const {
        if (a.blocked || b.blocked) return false;
        if (a.body && a.body == b.body) return false;
        if (ignores[a.layer & 31] & layerBit(b.layer)) return false;
        if (a.trigger || b.trigger) {
            if (a.trigger && b.trigger) return false;
            if (unsensed & layerBit(a.trigger ? b.layer : a.layer)) return false;
            return a.body || b.body;
        }
        return (a.body && !a.body->applied.kinematic) || (b.body && !b.body->applied.kinematic);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return meet(sideOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                    sideOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
    }
};

int layerOf(const btCollisionObject* o);

// Pairs of layers that meet (contacts and triggers still report) but do not push each other.
struct LayerDispatcher : btCollisionDispatcher {
    uint32_t passes[32] = {};  // per layer, the layers it passes through
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsResponse(a, b)) return false;
        return !(passes[layerOf(a) & 31] & layerBit(layerOf(b)));
    }
};

PhysicsCollider* colliderAt(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kColliderTag) return static_cast<PhysicsCollider*>(o->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
    if (!b->solid) return nullptr;
    if (index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// A body's layer is its object's, whatever its child colliders say; a collider's is its object's.
int layerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag)
        return static_cast<PhysicsBody*>(o->getUserPointer())->rb->object().layer();
    return static_cast<PhysicsCollider*>(o->getUserPointer())->collider->object().layer();
}

// Bullet calls this for every contact point made or remade where a body asks for it (all dynamic bodies
// do): a contact above a collider's step height has the upward part taken out of its push on the
// collider's body. The manifold's normal pushes its first body along it and its second against it;
// each wrapper holds the collider's own shape and pose (a compound's child).
bool steerContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    for (int side = 0; side < 2; ++side) {
        const btCollisionObjectWrapper* w = side == 0 ? w0 : w1;
        const PhysicsCollider* c = colliderAt(w->getCollisionObject(), side == 0 ? index0 : index1);
        // A body held at its height has nothing to steer.
        if (!c || !c->body || std::isinf(c->collider->stepHeight) || c->body->bt->getLinearFactor().y() == 0)
            continue;
        const btScalar sign = side == 0 ? 1 : -1;
        const btVector3 push = cp.m_normalWorldOnB * sign;
        if (push.y() <= 0) continue;
        const btVector3 at = side == 0 ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
        btVector3 lo, hi;
        w->getCollisionShape()->getAabb(w->getWorldTransform(), lo, hi);
        // (A point of a deep contact may lie below the collider's bounds: it is at the bottom.)
        if (std::max(at.y() - lo.y(), btScalar(0)) < c->collider->stepHeight * std::fabs(c->scale.y))
            continue;
        btVector3 flat(push.x(), 0, push.z());
        if (flat.length2() < btScalar(0.0625)) {
            // Pressed from above (steeper than about 75 degrees): back towards the body's middle.
            btVector3 back = w->getCollisionObject()->getWorldTransform().getOrigin() - at;
            back.setY(0);
            if (back.length2() > btScalar(1e-8)) flat = back;
        }
        if (flat.length2() < btScalar(1e-12)) continue;
        cp.m_normalWorldOnB = flat.normalized() * sign;
        // The depth along the new way out, and the second body's point moved onto that line: Bullet
        // drops a contact whose points lie apart across its normal. So a head sunk into a roof from
        // above is held back, not thrown the roof's depth sideways nor let through.
        const btScalar depth =
            std::min((cp.m_positionWorldOnA - cp.m_positionWorldOnB).dot(cp.m_normalWorldOnB), btScalar(0));
        cp.m_positionWorldOnB = cp.m_positionWorldOnA - cp.m_normalWorldOnB * depth;
        cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
        cp.m_distance1 = depth;
    }
    return false;
}

// Removes (and frees) the record in a slot by moving the last record into it: the lists keep no order.
template <class T>
void swapRemove(std::vector<std::unique_ptr<T>>& list, size_t slot) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
    list.pop_back();
}

// Hands a contact or trigger event to the object's active components, each still alive and the other
// object too (a handler may destroy either).
void sendEvent(const Ref<Object>& to, const Ref<Object>& other, void (Component::*handler)(Object&)) {
    if (!to || !other) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : to->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->isActiveAndEnabled() && other) (c.get()->*handler)(*other);
}

}  // namespace

// ==================================================================== the world

struct PhysicsSystem::World {
    PairFilter filter;                 // outlives the broadphase that calls it
    btSphereShape placeholder{0.05f};  // the shape of a body without solid colliders
    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher{&config};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsCollider>> colliders;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PhysicsBody*> order;  // bodies, parents before children, for writing poses back
    bool orderDirty = false;
    std::vector<PhysicsBody*> rebuilds;
    uint32_t nextId = 1;

    std::unordered_map<Object*, std::unique_ptr<WatchNode>> nodes;
    std::vector<WatchNode*> moved;
    std::vector<std::unique_ptr<WatchNode>> released;  // released while still queued in `moved`
    bool writing = false;                              // our own pose write-back: not a move by code
    unsigned stamp = 0;
    // Ray casts bring the world's bounds up to date first: all of them after a change of the world's
    // make-up, else only those of the bodies that moved since (by the step or by code).
    bool aabbsStale = false;
    std::vector<PhysicsBody*> staleBodies;
    // What each layer holds: its static colliders, and how many bodies in the world have a solid
    // collider on it. A query on layers that hold a few statics and no body (a ground check) tests
    // those at once instead of walking the broadphase through the whole city.
    std::vector<PhysicsCollider*> staticsOn[32];
    int bodiesOn[32] = {};

    struct Touch {
        uint64_t key;
        PhysicsCollider* a;
        PhysicsCollider* b;
    };
    std::vector<Touch> touching;  // the pairs touching after the last step, by key
    std::vector<Touch> current;

    World() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // Static colliders only get new bounds when they move; nothing recomputes the city each step.
        dynamics.setForceUpdateAllAabbs(false);
        gContactAddedCallback = &steerContact;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
    ~World() { clear(); }

    // ---------------------------------------------------------------- watching transforms

    WatchNode* nodeOf(Object* o) const {
        auto* n = dynamic_cast<WatchNode*>(o->transform().watcher());
        return n && n->world == this ? n : nullptr;
    }

    WatchNode* acquire(Object* o) {
        auto& slot = nodes[o];
        if (!slot) {
            slot = std::make_unique<WatchNode>();
            slot->world = this;
            slot->object = o;
            o->transform().setWatcher(slot.get());
        }
        ++slot->refs;
        return slot.get();
    }

    void release(WatchNode* n) {
        if (--n->refs > 0) return;
        auto it = nodes.find(n->object);
        if (n->object->transform().watcher() == n) n->object->transform().setWatcher(nullptr);
        n->object = nullptr;
        if (n->queued) released.push_back(std::move(it->second));
        nodes.erase(it);
    }

    void watchChain(std::vector<WatchNode*>& chain, Object* o) {
        std::vector<WatchNode*> fresh;
        for (Object* x = o; x && !x->isSceneRoot(); x = x->parent()) fresh.push_back(acquire(x));
        for (WatchNode* n : chain) release(n);
        chain.swap(fresh);
    }

    void unwatchChain(std::vector<WatchNode*>& chain) {
        for (WatchNode* n : chain) release(n);
        chain.clear();
    }

    void transformChanged(WatchNode& n, bool reparented) {
        if (writing && !reparented) return;
        if (reparented) n.reparented = true;
        if (!n.queued) {
            n.queued = true;
            moved.push_back(&n);
        }
    }

    // ---------------------------------------------------------------- shapes

    btTransform colliderWorld(const PhysicsCollider& c) const {
        const Collider& col = *c.collider;
        Vec3 centre = col.object().transform().lossyScale() * col.center();
        return frameOf(col.object()) * translation(bt(centre)) * c.offset;
    }

    std::unique_ptr<btCollisionShape> hull(const std::string& mesh, Vec3 s) {
        MeshData md = makePrimitive(mesh);
        auto h = std::make_unique<btConvexHullShape>();
        for (Vec3 p : md.positions) h->addPoint(bt(p * s), false);
        h->recalcLocalAabb();
        h->optimizeConvexHull();
        h->setMargin(0.01f);
        return h;
    }

    std::unique_ptr<btCollisionShape> triangleMesh(PhysicsCollider& c, const std::string& mesh, Vec3 s) {
        MeshData md = makePrimitive(mesh);
        c.triangles = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < md.indices.size(); i += 3)
            c.triangles->addTriangle(bt(md.positions[md.indices[i]] * s),
                                     bt(md.positions[md.indices[i + 1]] * s),
                                     bt(md.positions[md.indices[i + 2]] * s));
        return std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true);
    }

    // Primitive meshes as the renderer draws them (see MeshData.h for their sizes).
    std::unique_ptr<btCollisionShape> meshShape(PhysicsCollider& c, const ColliderShape& cs, Vec3 s,
                                                bool inBody) {
        const std::string& m = cs.mesh;
        const bool roundXZ = near(s.x, s.z);
        constexpr float kThin = 0.05f;  // half thickness of a flat mesh made solid
        if (m == "box") return box(s * 0.5f);
        if (m == "sphere") {
            if (roundXZ && near(s.x, s.y)) return std::make_unique<btSphereShape>(0.5f * s.x);
            return hull(m, s);
        }
        if (m == "cylinder") {
            if (!roundXZ) return hull(m, s);
            Vec3 half{0.5f * s.x, s.y, 0.5f * s.z};
            return withMargin(std::make_unique<btCylinderShape>(bt(half)), std::min(half.x, half.y));
        }
        if (m == "capsule") {
            if (!roundXZ) return hull(m, s);
            float r = 0.5f * s.x;
            return std::make_unique<btCapsuleShape>(r, std::max(0.0f, 2 * s.y - 2 * r));
        }
        if (m == "cone") {
            if (!roundXZ) return hull(m, s);
            auto cone = std::make_unique<btConeShape>(0.5f * s.x, s.y);
            cone->setMargin(std::min(0.01f, 0.1f * s.x));
            return cone;
        }
        if (m == "plane" || m == "quad") {
            if (!inBody && !cs.convex) return triangleMesh(c, m, s);
            // Solid below the ground tile, or behind the quad's face.
            bool plane = m == "plane";
            Vec3 half = plane ? Vec3{5 * s.x, kThin, 5 * s.z} : Vec3{0.5f * s.x, 0.5f * s.y, kThin};
            c.offset = translation(plane ? btVector3(0, -kThin, 0) : btVector3(0, 0, kThin));
            return box(half);
        }
        if (!m.empty())
            Log::warnOnce(
                "MeshCollider " + c.collider->path(),
                c.collider->path() + ": MeshCollider has no mesh \"" + m + "\"; it collides with nothing");
        return nullptr;
    }

    bool makeShape(PhysicsCollider& c, bool inBody) {
        c.shape.reset();
        c.triangles.reset();
        c.offset.setIdentity();
        c.trigger = c.collider->isTrigger();
        c.scale = c.collider->object().transform().lossyScale();
        const Vec3 s = absScale(c.scale);
        const ColliderShape cs = c.collider->shape();
        switch (cs.kind) {
            case ColliderShape::Box:
                c.shape = box(cs.size * s * 0.5f);
                break;
            case ColliderShape::Sphere:
                c.shape = std::make_unique<btSphereShape>(
                    std::max(cs.radius * std::max({s.x, s.y, s.z}), kMinExtent));
                break;
            case ColliderShape::Capsule: {
                int axis = std::clamp(cs.direction, 0, 2);
                float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
                float across = axis == 0   ? std::max(s.y, s.z)
                               : axis == 1 ? std::max(s.x, s.z)
                                           : std::max(s.x, s.y);
                float r = std::max(cs.radius * across, kMinExtent);
                float straight = std::max(0.0f, cs.height * along - 2 * r);
                if (axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, straight);
                if (axis == 1) c.shape = std::make_unique<btCapsuleShape>(r, straight);
                if (axis == 2) c.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
                break;
            }
            case ColliderShape::Mesh:
                c.shape = meshShape(c, cs, s, inBody);
                break;
        }
        return c.shape != nullptr;
    }

    // ---------------------------------------------------------------- colliders

    PhysicsBody* ownerOf(Object& o) const {
        for (Object* x = &o; x && !x->isSceneRoot(); x = x->parent())
            if (auto* rb = x->getComponent<RigidBody>(); rb && rb->body_ && rb->body_->world == this)
                return rb->body_;
        return nullptr;
    }

    // Takes the collider out of the world (as a static collider, or out of its body).
    void unplace(PhysicsCollider& c) {
        unfile(c);
        if (c.object) {
            dynamics.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (PhysicsBody* b = c.body) {
            // The body's compound points at this collider's shape: out of the world until rebuilt.
            leaveWorld(*b);
            std::erase(b->members, &c);
            c.body = nullptr;
            rebuildLater(*b);
        }
        c.child = -1;
        c.shape.reset();
        c.triangles.reset();
    }

    void place(PhysicsCollider& c) {
        if (PhysicsBody* b = ownerOf(c.collider->object())) {
            c.body = b;
            b->members.push_back(&c);
            rebuildLater(*b);
            return;
        }
        if (!makeShape(c, false)) return;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        c.object->setWorldTransform(colliderWorld(c));
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kColliderTag);
        // Asleep, so the world never recomputes its bounds; we do when it moves.
        c.object->forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(c.object.get(), 1, -1);
        file(c);
    }

    void file(PhysicsCollider& c) {
        c.filedLayer = c.collider->object().layer() & 31;
        staticsOn[c.filedLayer].push_back(&c);
    }
    void unfile(PhysicsCollider& c) {
        if (c.filedLayer < 0) return;
        std::erase(staticsOn[c.filedLayer], &c);
        c.filedLayer = -1;
    }
    void count(PhysicsBody& b, bool in) {
        if (in) b.countedLayers = solidLayers(b);
        for (uint32_t m = b.countedLayers; m; m &= m - 1) bodiesOn[std::countr_zero(m)] += in ? 1 : -1;
        if (!in) b.countedLayers = 0;
    }

    bool bodiesOnAny(uint32_t mask) const {
        for (uint32_t m = mask; m; m &= m - 1)
            if (bodiesOn[std::countr_zero(m)] > 0) return true;
        return false;
    }

    // A watched object took another layer: its colliders are filed again.
    void layerChanged(WatchNode& n) {
        for (PhysicsCollider* c : n.colliders) {
            if (c->filedLayer >= 0) {
                unfile(*c);
                file(*c);
            } else if (PhysicsBody* b = c->body; b && b->inWorld) {
                count(*b, false);
                count(*b, true);
            }
        }
    }

    void attach(Collider& col) {
        if (col.rec_) return;
        auto owned = std::make_unique<PhysicsCollider>();
        PhysicsCollider& c = *owned;
        c.collider = &col;
        c.id = nextId++;
        c.slot = colliders.size();
        colliders.push_back(std::move(owned));
        col.rec_ = &c;
        watchChain(c.chain, &col.object());
        c.chain.front()->colliders.push_back(&c);
        place(c);
        flushRebuilds();
    }

    void detach(Collider& col) {
        PhysicsCollider* c = col.rec_;
        if (!c) return;
        unplace(*c);
        std::erase_if(touching, [c](const Touch& t) { return t.a == c || t.b == c; });
        std::erase(c->chain.front()->colliders, c);
        unwatchChain(c->chain);
        col.rec_ = nullptr;
        swapRemove(colliders, c->slot);
        flushRebuilds();
    }

    void reshape(Collider& col) {
        PhysicsCollider* c = col.rec_;
        if (!c) return;
        unplace(*c);
        place(*c);
        flushRebuilds();
    }

    // ---------------------------------------------------------------- bodies

    void leaveWorld(PhysicsBody& b) {
        if (!b.inWorld) return;
        count(b, false);
        std::erase(staleBodies, &b);
        b.boundsFresh = false;
        dynamics.removeRigidBody(b.bt.get());
        for (PhysicsCollider* c : b.members)
            if (c->object) {
                dynamics.removeCollisionObject(c->object.get());
                c->object.reset();
            }
        b.inWorld = false;
    }

    void rebuildLater(PhysicsBody& b) {
        if (b.rebuild) return;
        b.rebuild = true;
        rebuilds.push_back(&b);
    }

    void flushRebuilds() {
        while (!rebuilds.empty()) {
            PhysicsBody* b = rebuilds.back();
            rebuilds.pop_back();
            b->rebuild = false;
            build(*b);
        }
    }

    // The collider's pose in its body object's frame.
    btTransform localIn(const PhysicsBody& b, const PhysicsCollider& c) const {
        return frameOf(b.rb->object()).inverse() * colliderWorld(c);
    }

    // (Re)makes the body's shape from its colliders and puts it in the world.
    void build(PhysicsBody& b) {
        const bool fresh = !b.bt;
        btVector3 v = bt(b.rb->velocity_), w = bt(b.rb->angularVelocity_);
        if (!fresh) {
            v = b.bt->getLinearVelocity();
            w = b.bt->getAngularVelocity();
        }
        leaveWorld(b);
        b.solids.clear();
        btScalar volume = 0;
        btVector3 weighted(0, 0, 0);
        for (PhysicsCollider* c : b.members) {
            c->child = -1;
            if (!makeShape(*c, true)) continue;
            c->local = localIn(b, *c);
            if (c->trigger) continue;
            c->child = static_cast<int>(b.solids.size());
            b.solids.push_back(c);
            btVector3 lo, hi;
            c->shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 e = hi - lo;
            btScalar vol = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
            volume += vol;
            weighted += c->local.getOrigin() * vol;
        }
        b.com = volume > 0 ? weighted / volume : btVector3(0, 0, 0);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (PhysicsCollider* c : b.solids)
            compound->addChildShape(translation(-b.com) * c->local, c->shape.get());
        b.solid = !b.solids.empty();
        btCollisionShape* shape = b.solid ? static_cast<btCollisionShape*>(compound.get()) : &placeholder;
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
            b.bt = std::make_unique<btRigidBody>(info);
            b.bt->setUserPointer(&b);
            b.bt->setUserIndex(kBodyTag);
        } else {
            b.bt->setCollisionShape(shape);
        }
        b.compound = std::move(compound);
        btTransform t = frameOf(b.rb->object()) * translation(b.com);
        b.bt->setWorldTransform(t);
        b.bt->setInterpolationWorldTransform(t);
        hold(b);
        configure(b);
        dynamics.addRigidBody(b.bt.get(), 1, -1);
        b.inWorld = true;
        count(b, true);
        if (!b.applied.kinematic) {
            b.bt->setLinearVelocity(v);
            b.bt->setAngularVelocity(w);
        }
        for (PhysicsCollider* c : b.members)
            if (c->shape && c->trigger) addTrigger(b, *c);
        aabbsStale = true;
    }

    void addTrigger(PhysicsBody& b, PhysicsCollider& c) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.object->setWorldTransform(b.objectFrame() * c.local);
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kColliderTag);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
        dynamics.addCollisionObject(c.object.get(), 1, -1);
    }

    void hold(PhysicsBody& b) {
        b.heldPosition = b.rb->transform().position();
        b.heldRotation = b.rb->transform().rotation();
    }

    // Applies the RigidBody's settings; the body must be out of the world (pairs are filtered on entry).
    void configure(PhysicsBody& b) {
        btRigidBody& r = *b.bt;
        const BodySettings s = settingsOf(*b.rb);
        b.applied = s;
        if (s.kinematic) {
            r.setMassProps(0, btVector3(0, 0, 0));
            r.setLinearVelocity(btVector3(0, 0, 0));
            r.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btScalar m = std::max(s.mass, 1e-6f);
            btVector3 inertia(0, 0, 0);
            r.getCollisionShape()->calculateLocalInertia(m, inertia);
            r.setMassProps(m, inertia);
        }
        int flags = r.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // A dynamic body's contacts pass through steerContact.
        flags |= s.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                             : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        r.setCollisionFlags(flags);
        // Bodies never sleep: a few dozen at most, and nothing has to wake them.
        r.forceActivationState(DISABLE_DEACTIVATION);
        const uint32_t k = s.constraints;
        r.setLinearFactor(btVector3(k & RigidBody::FreezePositionX ? 0 : 1,
                                    k & RigidBody::FreezePositionY ? 0 : 1,
                                    k & RigidBody::FreezePositionZ ? 0 : 1));
        r.setAngularFactor(btVector3(k & RigidBody::FreezeRotationX ? 0 : 1,
                                     k & RigidBody::FreezeRotationY ? 0 : 1,
                                     k & RigidBody::FreezeRotationZ ? 0 : 1));
        if (s.gravity) {
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(dynamics.getGravity());
        } else {
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
        r.setDamping(damping(s.drag), damping(s.angularDrag));
        r.setFriction(std::max(s.friction, 0.0f));
        r.updateInertiaTensor();
    }

    void attach(RigidBody& rb) {
        if (rb.body_) return;
        auto owned = std::make_unique<PhysicsBody>();
        PhysicsBody& b = *owned;
        b.rb = &rb;
        b.world = this;
        b.slot = bodies.size();
        bodies.push_back(std::move(owned));
        rb.body_ = &b;
        watchChain(b.chain, &rb.object());
        b.chain.front()->body = &b;
        orderDirty = true;
        // The colliders below it that have no closer body are its shape now.
        std::vector<PhysicsCollider*> taken;
        collectMembers(b, *b.chain.front(), taken);
        for (PhysicsCollider* c : taken) {
            unplace(*c);
            c->body = &b;
            b.members.push_back(c);
        }
        rebuildLater(b);
        flushRebuilds();
    }

    void collectMembers(PhysicsBody& b, WatchNode& n, std::vector<PhysicsCollider*>& out) {
        if (n.body && n.body != &b) return;
        for (PhysicsCollider* c : n.colliders)
            if (c->body != &b) out.push_back(c);
        for (auto& ch : n.object->children())
            if (WatchNode* cn = nodeOf(ch.get())) collectMembers(b, *cn, out);
    }

    void detach(RigidBody& rb) {
        PhysicsBody* b = rb.body_;
        if (!b) return;
        if (b->bt) {
            rb.velocity_ = vec(b->bt->getLinearVelocity());
            rb.angularVelocity_ = vec(b->bt->getAngularVelocity());
        }
        leaveWorld(*b);
        std::vector<PhysicsCollider*> members = std::move(b->members);
        for (PhysicsCollider* c : members) {
            c->body = nullptr;
            c->child = -1;
            c->shape.reset();
            c->triangles.reset();
        }
        std::erase(rebuilds, b);
        b->chain.front()->body = nullptr;
        unwatchChain(b->chain);
        rb.body_ = nullptr;
        swapRemove(bodies, b->slot);
        orderDirty = true;
        // Static again where they are, or part of a body further up.
        for (PhysicsCollider* c : members) place(*c);
        flushRebuilds();
    }

    // ---------------------------------------------------------------- moves by code

    // The lists a flush fills, kept from one flush to the next (queries flush several times a frame).
    struct MoveLists {
        std::vector<WatchNode*> nodes;
        std::vector<PhysicsCollider*> statics, members;
        std::vector<PhysicsBody*> teleports, compounds;
    } flushing;

    // Everything watched below (and at) a moved object follows it.
    void flushMoves() {
        if (moved.empty()) return;
        ++stamp;
        auto& [list, statics, members, teleports, compounds] = flushing;
        list.clear();
        statics.clear();
        members.clear();
        teleports.clear();
        compounds.clear();
        list.swap(moved);
        for (WatchNode* n : list)
            if (n->object && n->reparented) rehome(*n);
        for (WatchNode* n : list) {
            n->queued = false;
            n->reparented = false;
            if (!n->object) continue;
            ++walkStamp;
            collectMoved(*n, statics, members, teleports);
        }
        released.clear();
        for (PhysicsBody* b : teleports) teleport(*b);
        for (PhysicsCollider* c : statics) {
            if (c->scale != c->collider->object().transform().lossyScale()) {
                unplace(*c);
                place(*c);
                continue;
            }
            c->object->setWorldTransform(colliderWorld(*c));
            dynamics.updateSingleAabb(c->object.get());
        }
        for (PhysicsCollider* c : members) {
            PhysicsBody& b = *c->body;
            if (c->scale != c->collider->object().transform().lossyScale()) {
                rebuildLater(b);
                continue;
            }
            c->local = localIn(b, *c);
            if (c->child >= 0) {
                b.compound->updateChildTransform(c->child, translation(-b.com) * c->local, false);
                if (!b.compoundMoved) compounds.push_back(&b);
                b.compoundMoved = true;
            }
        }
        for (PhysicsBody* b : compounds) {
            b->compoundMoved = false;
            if (!b->rebuild) b->compound->recalculateLocalAabb();
        }
        for (PhysicsBody* b : teleports) markStale(*b);
        for (PhysicsBody* b : compounds) markStale(*b);
        flushRebuilds();
    }

    unsigned walkStamp = 0;

    void collectMoved(WatchNode& n, std::vector<PhysicsCollider*>& statics,
                      std::vector<PhysicsCollider*>& members, std::vector<PhysicsBody*>& teleports) {
        if (PhysicsBody* b = n.body) {
            // Moves rigidly with the moved object: its colliders keep their place on it.
            b->walk = walkStamp;
            if (b->mark != stamp) {
                b->mark = stamp;
                teleports.push_back(b);
            }
        }
        for (PhysicsCollider* c : n.colliders) {
            if (c->mark == stamp || (c->body && c->body->walk == walkStamp)) continue;
            if (!c->body && !c->object) continue;  // has no shape
            c->mark = stamp;
            (c->body ? members : statics).push_back(c);
        }
        for (auto& ch : n.object->children())
            if (WatchNode* cn = nodeOf(ch.get())) collectMoved(*cn, statics, members, teleports);
    }

    // A subtree under a new parent: its colliders may now belong to another body.
    void rehome(WatchNode& top) {
        std::vector<PhysicsCollider*> cols;
        std::vector<PhysicsBody*> bods;
        gather(top, cols, bods);
        for (PhysicsBody* b : bods) watchChain(b->chain, &b->rb->object());
        for (PhysicsCollider* c : cols) {
            watchChain(c->chain, &c->collider->object());
            PhysicsBody* owner = ownerOf(c->collider->object());
            if (owner != c->body) {
                unplace(*c);
                place(*c);
            } else if (owner) {
                rebuildLater(*owner);
            }
        }
        orderDirty = true;
        flushRebuilds();
    }

    void gather(WatchNode& n, std::vector<PhysicsCollider*>& cols, std::vector<PhysicsBody*>& bods) {
        if (n.body) bods.push_back(n.body);
        for (PhysicsCollider* c : n.colliders) cols.push_back(c);
        for (auto& ch : n.object->children())
            if (WatchNode* cn = nodeOf(ch.get())) gather(*cn, cols, bods);
    }

    void teleport(PhysicsBody& b) {
        if (!b.bt) return;
        btTransform t = frameOf(b.rb->object()) * translation(b.com);
        b.bt->setWorldTransform(t);
        if (!b.applied.kinematic) b.bt->setInterpolationWorldTransform(t);
        hold(b);
    }

    // ---------------------------------------------------------------- the step

    void writePose(PhysicsBody& b, Vec3 p, Quat q) {
        writing = true;
        b.rb->transform().setPosition(p);
        b.rb->transform().setRotation(q);
        writing = false;
    }

    void beforeStep() {
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            RigidBody& rb = *b.rb;
            if (settingsOf(rb) != b.applied) {
                bool wasKinematic = b.applied.kinematic;
                leaveWorld(b);
                build(b);
                if (wasKinematic && !b.applied.kinematic) b.bt->setLinearVelocity(btVector3(0, 0, 0));
            }
            btRigidBody& r = *b.bt;
            if (rb.moveToPosition_ || rb.moveToRotation_) {
                Vec3 p = rb.moveToPosition_ ? rb.targetPosition_ : rb.transform().position();
                Quat q = rb.moveToRotation_ ? rb.targetRotation_ : rb.transform().rotation();
                rb.moveToPosition_ = rb.moveToRotation_ = false;
                btTransform t = btTransform(bt(q), bt(p)) * translation(b.com);
                r.setWorldTransform(t);
                if (!b.applied.kinematic) r.setInterpolationWorldTransform(t);
                writePose(b, p, q);
                b.heldPosition = p;
                b.heldRotation = q;
                b.boundsFresh = false;
            }
            if (!b.applied.kinematic) {
                if (rb.force_ != Vec3{}) r.applyCentralForce(bt(rb.force_));
                if (rb.velocityChange_ != Vec3{})
                    r.setLinearVelocity(r.getLinearVelocity() + bt(rb.velocityChange_) * r.getLinearFactor());
                // Frozen axes: whatever velocity was set, they do not move.
                r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
                r.setAngularVelocity(r.getAngularVelocity() * r.getAngularFactor());
            }
            rb.force_ = rb.velocityChange_ = Vec3{};
            if (b.inWorld) {
                btTransform frame = b.objectFrame();
                for (PhysicsCollider* c : b.members)
                    if (c->object) c->object->setWorldTransform(frame * c->local);
            }
        }
    }

    void sortBodies() {
        if (!orderDirty) return;
        order.clear();
        for (auto& b : bodies) order.push_back(b.get());
        std::stable_sort(order.begin(), order.end(),
                         [](PhysicsBody* a, PhysicsBody* b) { return a->chain.size() < b->chain.size(); });
        orderDirty = false;
    }

    void afterStep() {
        sortBodies();
        for (PhysicsBody* b : order) {
            if (!b->inWorld || b->applied.kinematic) continue;
            btRigidBody& r = *b->bt;
            const uint32_t k = b->applied.constraints;
            btTransform t = r.getWorldTransform();
            Quat q = quat(t.getRotation());
            bool fixed = false;
            if ((k & RigidBody::FreezeRotation) == RigidBody::FreezeRotation) {
                q = b->heldRotation;
                fixed = true;
            }
            Vec3 p = vec(t.getOrigin() - quatRotate(bt(q), b->com));
            if (k & RigidBody::FreezePositionX) p.x = b->heldPosition.x, fixed = true;
            if (k & RigidBody::FreezePositionY) p.y = b->heldPosition.y, fixed = true;
            if (k & RigidBody::FreezePositionZ) p.z = b->heldPosition.z, fixed = true;
            if (fixed) {
                btTransform exact = btTransform(bt(q), bt(p)) * translation(b->com);
                r.setWorldTransform(exact);
                r.setInterpolationWorldTransform(exact);
            }
            // Bounds carry a margin of centimetres: a body at rest, settling by less than a millimetre,
            // keeps the ones the step made.
            const Quat h = b->heldRotation;
            const float turn = std::fabs(q.x * h.x + q.y * h.y + q.z * h.z + q.w * h.w);
            if (distance(p, b->heldPosition) > 1e-3f || turn < 1 - 1e-7f) markStale(*b);
            writePose(*b, p, q);
            b->heldPosition = p;
            b->heldRotation = q;
        }
    }

    static uint64_t keyOf(uint32_t a, uint32_t b) {
        return (uint64_t(std::min(a, b)) << 32) | std::max(a, b);
    }

    bool wasTouching(uint64_t key) const {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Touch& t, uint64_t k) { return t.key < k; });
        return it != touching.end() && it->key == key;
    }

    void findTouches() {
        current.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                PhysicsCollider* a = colliderAt(m->getBody0(), pt.m_index0);
                PhysicsCollider* b = colliderAt(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                uint64_t key = keyOf(a->id, b->id);
                if (pt.getDistance() >= (wasTouching(key) ? kStayGap : kBeginGap)) continue;
                if (a->id > b->id) std::swap(a, b);
                current.push_back({key, a, b});
            }
        }
        byKey(current);
        // Box-box contacts are remade from nothing each step and vanish at the slightest gap; a pair
        // that touched a step ago still touches while the shapes stay this close.
        const size_t found = current.size();
        for (const Touch& t : touching)
            if (!std::binary_search(current.begin(), current.begin() + found, t,
                                    [](const Touch& x, const Touch& y) { return x.key < y.key; }) &&
                filter.meet(PairFilter::sideOf(*t.a), PairFilter::sideOf(*t.b)) && gap(*t.a, *t.b) < kStayGap)
                current.push_back(t);
        if (current.size() > found) byKey(current);
    }

    static void byKey(std::vector<Touch>& v) {
        std::sort(v.begin(), v.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
        v.erase(
            std::unique(v.begin(), v.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            v.end());
    }

    // Where a collider's shape is in the world, or false when it is not in the world.
    static bool shapeWorld(const PhysicsCollider& c, btTransform& out) {
        if (!c.shape) return false;
        if (c.object) {
            out = c.object->getWorldTransform();
            return true;
        }
        if (!c.body || !c.body->inWorld || c.child < 0) return false;
        out = c.body->bt->getWorldTransform() * c.body->compound->getChildTransform(c.child);
        return true;
    }

    static float gap(const PhysicsCollider& a, const PhysicsCollider& b) {
        btTransform ta, tb;
        if (!shapeWorld(a, ta) || !shapeWorld(b, tb) || !a.shape->isConvex() || !b.shape->isConvex())
            return BT_LARGE_FLOAT;
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depth;
        btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.shape.get()),
                              static_cast<const btConvexShape*>(b.shape.get()), &simplex, &depth);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA = ta;
        in.m_transformB = tb;
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        return out.m_hasResult ? out.m_distance : BT_LARGE_FLOAT;
    }

    struct Event {
        bool trigger;
        Ref<Object> a, b, bodyA, bodyB;  // for a trigger, a is the trigger's side
    };

    static Ref<Object> bodyObject(const PhysicsCollider& c) {
        if (!c.body) return {};
        Object* o = &c.body->rb->object();
        return o == &c.collider->object() ? Ref<Object>() : Ref<Object>(o);
    }

    std::vector<Event> beginnings() {
        std::vector<Event> events;
        for (const Touch& t : current) {
            if (wasTouching(t.key)) continue;
            const PhysicsCollider* a = t.a;
            const PhysicsCollider* b = t.b;
            bool trigger = a->trigger || b->trigger;
            if (trigger && !a->trigger) std::swap(a, b);
            events.push_back(
                {trigger, &a->collider->object(), &b->collider->object(), bodyObject(*a), bodyObject(*b)});
        }
        touching.swap(current);
        return events;
    }

    static void deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            auto handler = e.trigger ? &Component::onTriggerEnter : &Component::onContactBegin;
            sendEvent(e.a, e.b, handler);
            sendEvent(e.b, e.a, handler);
            if (e.bodyA) sendEvent(e.bodyA, e.b, handler);
            if (e.bodyB) sendEvent(e.bodyB, e.a, handler);
        }
    }

    void step(float dt) {
        flushMoves();
        beforeStep();
        // The step brought every awake object's bounds up to date before it moved the dynamic bodies.
        dynamics.stepSimulation(dt, 0);
        staleBodies.clear();
        aabbsStale = false;
        afterStep();
        findTouches();
        deliver(beginnings());
    }

    // ---------------------------------------------------------------- queries

    struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
        uint32_t mask;
        bool triggers;
        PhysicsCollider* found = nullptr;
        RayCallback(const btVector3& from, const btVector3& to, uint32_t m, bool t)
            : ClosestRayResultCallback(from, to), mask(m), triggers(t) {
            // The default caster misses surfaces within a shape's margin of the origin, which is
            // exactly where a resting creature's ground check starts.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool accepts(const PhysicsCollider& c) const {
            return (mask & layerBit(c.collider->object().layer())) && (triggers || !c.trigger);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kBodyTag)
                return meets(*static_cast<const PhysicsBody*>(o->getUserPointer()), mask);
            return accepts(*static_cast<const PhysicsCollider*>(o->getUserPointer()));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            PhysicsCollider* c = colliderAt(r.m_collisionObject, index);
            if (!c || !accepts(*c)) return m_closestHitFraction;
            found = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    // The layers a query could meet this body on: those of its compound's children.
    static uint32_t solidLayers(const PhysicsBody& b) {
        uint32_t layers = 0;
        for (const PhysicsCollider* c : b.solids) layers |= layerBit(c->collider->object().layer());
        return layers;
    }

    // Whether a query on `mask` could hit this body (one in the world, whose solid layers its count
    // keeps): a ray or sweep then tests its shapes, which for a creature of many limbs costs far more.
    static bool meets(const PhysicsBody& b, uint32_t mask) { return mask & b.countedLayers; }

    void markStale(PhysicsBody& b) {
        staleBodies.push_back(&b);
        b.boundsFresh = false;
    }

    // Brings up to date the bounds a query on `mask` could meet. The bodies it cannot meet stay stale
    // for a later query (or the step, which brings every awake body's up to date), so a camera probe
    // for buildings does not pay for the walkers and the creature that moved.
    void freshen(uint32_t mask) {
        flushMoves();
        if (aabbsStale) {
            dynamics.updateAabbs();
            aabbsStale = false;
            staleBodies.clear();
            return;
        }
        if (!bodiesOnAny(mask)) return;  // no body the query could meet: their bounds can wait
        size_t kept = 0;
        for (PhysicsBody* b : staleBodies) {
            if (!b->inWorld) continue;
            if (!(mask & b->countedLayers)) {
                staleBodies[kept++] = b;
                continue;
            }
            dynamics.updateSingleAabb(b->bt.get());
            b->boundsFresh = true;
        }
        staleBodies.resize(kept);
    }

    static bool acceptsSolid(const btCollisionObject* o, uint32_t mask) {
        if (o->getUserIndex() == kBodyTag)
            return meets(*static_cast<const PhysicsBody*>(o->getUserPointer()), mask);
        const auto* c = static_cast<const PhysicsCollider*>(o->getUserPointer());
        return !c->trigger && (mask & layerBit(c->collider->object().layer()));
    }

    static void fill(RaycastHit* hit, PhysicsCollider& c, Vec3 point, Vec3 normal, float distance) {
        if (!hit) return;
        hit->point = point;
        hit->normal = normal.normalized();
        hit->distance = distance;
        hit->collider = c.collider;
        hit->object = &c.collider->object();
        hit->rigidBody = c.body ? c.body->rb : nullptr;
    }

    // The solid collider a query hit (the child of a body's compound), when its layer is in the mask.
    static PhysicsCollider* solidHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                                     uint32_t mask) {
        PhysicsCollider* c = colliderAt(o, info ? info->m_triangleIndex : -1);
        return c && !c->trigger && (mask & layerBit(c->collider->object().layer())) ? c : nullptr;
    }

    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        uint32_t mask;
        PhysicsCollider* found = nullptr;
        SweepCallback(const btVector3& from, const btVector3& to, uint32_t m)
            : ClosestConvexResultCallback(from, to), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return acceptsSolid(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            PhysicsCollider* c = solidHit(r.m_hitCollisionObject, r.m_localShapeInfo, mask);
            if (!c) return m_closestHitFraction;
            found = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t mask,
                    RaycastHit* hit) {
        float len = direction.length();
        if (len < 1e-9f || !(maxDistance > 0) || !(radius > 0)) return false;
        freshen(mask);
        const float reach = std::min(maxDistance, 1e6f);
        const Vec3 dir = direction / len;
        btSphereShape sphere(radius);
        btTransform from = translation(bt(origin)), to = translation(bt(origin + dir * reach));
        SweepCallback cb(from.getOrigin(), to.getOrigin(), mask);
        dynamics.convexSweepTest(&sphere, from, to, cb);
        if (!cb.hasHit() || !cb.found) return false;
        fill(hit, *cb.found, vec(cb.m_hitPointWorld), vec(cb.m_hitNormalWorld),
             cb.m_closestHitFraction * reach);
        return true;
    }

    struct AllHitsCallback : btCollisionWorld::RayResultCallback {
        uint32_t mask;
        btVector3 from, to;
        std::vector<RaycastHit>& out;
        AllHitsCallback(const btVector3& f, const btVector3& t, uint32_t m, std::vector<RaycastHit>& o)
            : mask(m), from(f), to(t), out(o) {
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return acceptsSolid(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            PhysicsCollider* c = solidHit(r.m_collisionObject, r.m_localShapeInfo, mask);
            if (!c) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RaycastHit h;
            const float f = r.m_hitFraction;
            fill(&h, *c, vec(from.lerp(to, f)), vec(n), f * (to - from).length());
            out.push_back(h);
            return m_closestHitFraction;  // keep going: every hit counts
        }
    };

    // A ray for solid colliders on `mask`: against the few statics of its layers when that is all it
    // can meet, else through the broadphase.
    static constexpr size_t kFewStatics = 8;
    std::vector<btCollisionObject*> direct;
    void cast(uint32_t mask, const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& cb) {
        size_t n = 0;
        for (uint32_t m = mask; m; m &= m - 1) n += staticsOn[std::countr_zero(m)].size();
        if (n > kFewStatics || bodiesOnAny(mask)) {
            castRay(broadphase, from, to, cb);
            return;
        }
        direct.clear();
        for (uint32_t m = mask; m; m &= m - 1)
            for (PhysicsCollider* c : staticsOn[std::countr_zero(m)]) direct.push_back(c->object.get());
        castRayAt(direct, from, to, cb);
    }

    void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                    std::vector<RaycastHit>& out) {
        out.clear();
        float len = direction.length();
        if (len < 1e-9f || !(maxDistance > 0)) return;
        freshen(mask);
        const float reach = std::min(maxDistance, 1e6f);
        btVector3 from = bt(origin), to = bt(origin + direction / len * reach);
        AllHitsCallback cb(from, to, mask, out);
        cast(mask, from, to, cb);
        std::sort(out.begin(), out.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, RaycastHit* hit,
                 bool triggers) {
        float len = direction.length();
        if (len < 1e-9f || !(maxDistance > 0)) return false;
        freshen(mask);
        const float reach = std::min(maxDistance, 1e6f);
        const Vec3 dir = direction / len;
        btVector3 from = bt(origin), to = bt(origin + dir * reach);
        RayCallback cb(from, to, mask, triggers);
        if (triggers)  // a body's triggers are not in the layer index
            castRay(broadphase, from, to, cb);
        else
            cast(mask, from, to, cb);
        if (!cb.hasHit() || !cb.found) return false;
        fill(hit, *cb.found, vec(cb.m_hitPointWorld), vec(cb.m_hitNormalWorld),
             cb.m_closestHitFraction * reach);
        return true;
    }

    // ---------------------------------------------------------------- teardown

    void clear() {
        for (auto& b : bodies) {
            leaveWorld(*b);
            b->rb->body_ = nullptr;
        }
        for (auto& c : colliders) {
            if (c->object) dynamics.removeCollisionObject(c->object.get());
            c->collider->rec_ = nullptr;
        }
        staleBodies.clear();
        for (auto& list : staticsOn) list.clear();
        std::fill(std::begin(bodiesOn), std::end(bodiesOn), 0);
        bodies.clear();
        colliders.clear();
        for (auto& [o, n] : nodes)
            if (o->transform().watcher() == n.get()) o->transform().setWatcher(nullptr);
        nodes.clear();
        moved.clear();
        released.clear();
        order.clear();
        rebuilds.clear();
        touching.clear();
        current.clear();
    }
};

void WatchNode::transformChanged(Transform&, bool reparented) { world->transformChanged(*this, reparented); }
void WatchNode::layerChanged(Object&) { world->layerChanged(*this); }

// ==================================================================== PhysicsSystem

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    Engine* e = Engine::current();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::setGravity(Vec3 g) { world_->dynamics.setGravity(bt(g)); }
Vec3 PhysicsSystem::gravity() const { return vec(world_->dynamics.getGravity()); }

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                            RaycastHit* hit, bool hitTriggers) {
    return world_->raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool PhysicsSystem::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                               uint32_t layerMask, RaycastHit* hit) {
    return world_->sphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

void PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                               std::vector<RaycastHit>& hits) {
    world_->raycastAll(origin, direction, maxDistance, layerMask, hits);
}

namespace {
// Sets or clears the pair of layers in a table of per-layer masks, both ways.
void markPair(uint32_t* table, int a, int b, bool on) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
        table[x & 31] = on ? table[x & 31] | layerBit(y) : table[x & 31] & ~layerBit(y);
}
}  // namespace

void PhysicsSystem::setLayersPush(int a, int b, bool push) {
    markPair(world_->dispatcher.passes, a, b, !push);
}
void PhysicsSystem::setLayersMeet(int a, int b, bool meet) { markPair(world_->filter.ignores, a, b, !meet); }

void PhysicsSystem::setLayerSensed(int layer, bool sensed) {
    uint32_t& unsensed = world_->filter.unsensed;
    unsensed = sensed ? unsensed & ~layerBit(layer) : unsensed | layerBit(layer);
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(world_->bodies.size()); }

int PhysicsSystem::colliderCount() const {
    int n = 0;
    for (auto& c : world_->colliders) n += c->shape ? 1 : 0;
    return n;
}

void PhysicsSystem::fixedStep(float dt) { world_->step(dt); }
void PhysicsSystem::sceneClosing(Scene&) { world_->clear(); }

void PhysicsSystem::sceneOpened(Scene& scene) {
    if (Engine* e = Engine::current()) {
        for (auto [a, b] : e->library().passThrough()) setLayersPush(a, b, false);
        for (auto [a, b] : e->library().ignored()) setLayersMeet(a, b, false);
        for (int layer : e->library().unsensed()) setLayerSensed(layer, false);
    }
    // Only does something when physics joins an open scene: otherwise the components attached themselves.
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> cols;
    scene.root().getComponentsInChildren(bodies);
    scene.root().getComponentsInChildren(cols);
    for (RigidBody* b : bodies)
        if (b->isActiveAndEnabled()) attach(*b);
    for (Collider* c : cols)
        if (c->isActiveAndEnabled()) attach(*c);
}

void PhysicsSystem::attach(Collider& c) { world_->attach(c); }
void PhysicsSystem::detach(Collider& c) { world_->detach(c); }
void PhysicsSystem::reshape(Collider& c) { world_->reshape(c); }
void PhysicsSystem::attach(RigidBody& b) { world_->attach(b); }
void PhysicsSystem::detach(RigidBody& b) { world_->detach(b); }

Vec3 PhysicsSystem::velocityOf(const PhysicsBody& b) {
    return b.bt ? vec(b.bt->getLinearVelocity()) : b.rb->velocity_;
}

void PhysicsSystem::setVelocityOf(PhysicsBody& b, Vec3 v) {
    if (b.bt && !b.applied.kinematic) b.bt->setLinearVelocity(bt(v));
}

Vec3 PhysicsSystem::angularVelocityOf(const PhysicsBody& b) {
    return b.bt ? vec(b.bt->getAngularVelocity()) : b.rb->angularVelocity_;
}

void PhysicsSystem::setAngularVelocityOf(PhysicsBody& b, Vec3 w) {
    if (b.bt && !b.applied.kinematic) b.bt->setAngularVelocity(bt(w));
}

Vec3 PhysicsSystem::positionOf(const PhysicsBody& b) {
    return b.bt ? vec(b.objectFrame().getOrigin()) : b.rb->transform().position();
}

RigidBody* PhysicsSystem::bodyOf(const Collider& c) {
    return c.rec_ && c.rec_->body ? c.rec_->body->rb : nullptr;
}

}  // namespace colossal
