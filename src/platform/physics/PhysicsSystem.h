#pragma once
// The physics world (Bullet behind it): steps rigid bodies, keeps static and kinematic colliders on
// their transforms, answers ray casts, and reports contact-begin and trigger-enter events.
//
// Events, once per begin of touching between two colliders (a body resting on the ground gives one):
// - contact: to the components of each collider's object, given the *other collider's* object, and
//   also to the rigid body's object when the collider sits on a child. So a prop sees "Head" when the
//   creature's head collider touches it, and the creature's own components hear it too.
// - trigger: to the trigger's object (given the other collider's object) and to the other's object
//   (given the trigger's), and to the rigid bodies' objects likewise.
// Pairs that report: a dynamic body with anything solid; a trigger with a collider when either has a
// rigid body (kinematic counts). Static or kinematic against static or kinematic reports nothing, and
// two triggers do not meet.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace colossal {

class Collider;
class Object;
class RigidBody;
struct PhysicsBody;

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t layerBit(int layer) { return 1u << (layer & 31); }

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Object* object = nullptr;  // the hit collider's object
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // the body the collider belongs to, if any
};

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    // The physics of the current engine, null when it has none.
    static PhysicsSystem* current();

    void setGravity(Vec3 g);
    Vec3 gravity() const;

    // The nearest collider along the ray whose object's layer is in layerMask; triggers only when asked.
    // A collider that contains the origin is hit at distance 0, so leave the caster's own layer out.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask = kAllLayers,
                 RaycastHit* hit = nullptr, bool hitTriggers = false);

    // The first solid collider (never a trigger) that a sphere swept along the ray meets, layer as above.
    // Colliders the sphere already overlaps at the origin are not hit.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                    RaycastHit* hit = nullptr);
    // Every solid collider along the ray, nearest first (one hit a collider and surface crossed).
    void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                    std::vector<RaycastHit>& hits);

    // Colliders on layers a and b push each other (the default) or pass through each other while
    // still reporting contacts and triggers. A body counts as its own object's layer.
    void setLayersPush(int a, int b, bool push);
    // Colliders on layers a and b meet (the default) or never do: no pushes, contacts nor triggers.
    // Pairs already formed keep going until they part; a body's own layer change forms its pairs anew.
    void setLayersMeet(int a, int b, bool meet);
    // Colliders on the layer enter triggers (the default), or no trigger notices them.
    void setLayerSensed(int layer, bool sensed);

    int bodyCount() const;
    int colliderCount() const;  // in the world: enabled colliders of active objects

    // ---- System
    void fixedStep(float dt) override;
    void sceneClosing(Scene&) override;
    void sceneOpened(Scene& scene) override;

    // ---- used by the components
    void attach(Collider& c);
    void detach(Collider& c);
    void reshape(Collider& c);
    void attach(RigidBody& b);
    void detach(RigidBody& b);
    static Vec3 velocityOf(const PhysicsBody& b);
    static void setVelocityOf(PhysicsBody& b, Vec3 v);
    static Vec3 angularVelocityOf(const PhysicsBody& b);
    static void setAngularVelocityOf(PhysicsBody& b, Vec3 v);
    static Vec3 positionOf(const PhysicsBody& b);
    static RigidBody* bodyOf(const Collider& c);

    struct World;

private:
    std::unique_ptr<World> world_;
};

}  // namespace colossal
