/*
 * Moves its own object in a circle around the selected creature, after switching off the cameras
 * on objects tagged MainCamera.
 */
#include "level/rotateCamera.h"

#include "level/LevelSetup.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace colossal {

void rotateCamera::start() {
    // The flag is static and outlives the component, so a value left by an earlier run must be
    // cleared or `update` would switch this camera off at once.
    cameraCheck = false;
    for (Object* o : engine().findWithTag("MainCamera"))
        if (auto* cam = o->getComponent<Camera>()) cam->setEnabled(false);
}

void rotateCamera::update() {
    if (cameraCheck) {
        if (auto* cam = object().getComponent<Camera>()) cam->setEnabled(false);
        return;
    }
    for (const CreatureKind* k : currentKinds()) {
        Object* creature = LevelSetup::selectedCreature(k->kind);
        if (!creature) continue;
        // Orbit about the world's vertical axis through the creature, turning with the orbit.
        const Quat turn = Quat::axisAngle(Vec3::up(), kDegreesPerSecond * time().deltaTime);
        const Vec3 centre = creature->transform().position();
        Transform& t = transform();
        // Rotating the offset from the creature keeps distance and height. At 60 degrees a second,
        // a frame of 1/60 second turns 1 degree and a full circle takes 6 seconds.
        t.setPosition(centre + turn * (t.position() - centre));
        t.setRotation(turn * t.rotation());
    }
}

}  // namespace colossal
