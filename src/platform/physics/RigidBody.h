#pragma once
// A body the physics world moves. Its shape is made of the colliders on its object and on its children
// that have no body of their own; without a RigidBody those colliders are static. It can be added to
// and destroyed on an object at run time: its colliders join it, and turn static again when it goes.
//
// The settings below are plain fields (the game sets them as it goes); the world applies changes before
// the next physics step. Positions and velocities are in world space, angular velocity in radians per
// second. There is no interpolation: the object's transform is the body's pose after the last step.
// Moving the object by code places the body there (velocity kept). The body's centre of mass is the
// middle of its solid colliders.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

struct PhysicsBody;

enum class ForceMode {
    Force,           // mass × distance / s², over the next step
    Acceleration,    // distance / s², over the next step, whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

class RigidBody : public Component {
public:
    enum Constraint : uint32_t {
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezePositionZ = 4,
        FreezeRotationX = 8,
        FreezeRotationY = 16,
        FreezeRotationZ = 32,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    float mass = 1;
    // Not moved by gravity, forces or contacts; follows its transform and pushes dynamic bodies.
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    // Multiplies the other collider's friction (0.5 for every collider): 0 slides along everything.
    float friction = 0.5f;
    // Constraint bits, about and along the world axes. A frozen position axis keeps its value exactly,
    // whatever velocity is set; a frozen rotation keeps its angle.
    uint32_t constraints = 0;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);
    // A force acts during the next physics step only: it changes the velocity by force × step / mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Moves a kinematic body there in the next step (pushing dynamic bodies on the way); a dynamic body
    // is placed there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);
    // The body's pose, as the physics world has it.
    Vec3 position() const;

    // Constraint names as data has them: "FreezeRotationX", ..., "FreezeRotation", "FreezePositionY"...
    std::vector<std::string> constraintNames() const;
    void setConstraintNames(std::vector<std::string> names);  // throws DataError on an unknown name

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<RigidBody>& d);

private:
    friend class PhysicsSystem;

    PhysicsBody* body_ = nullptr;
    // Kept while the body is not in a world, and handed over when it joins one.
    Vec3 velocity_{}, angularVelocity_{};
    // Waiting for the next step.
    Vec3 force_{}, velocityChange_{};
    bool moveToPosition_ = false, moveToRotation_ = false;
    Vec3 targetPosition_{};
    Quat targetRotation_{};
};

}  // namespace colossal
