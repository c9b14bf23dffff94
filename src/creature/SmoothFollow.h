#pragma once
// The gameplay camera: follows its target from behind at a distance and height, with damped heading
// and height; X turns it around the target (the camera-turn button sets it in quarter turns).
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

    void follow(Transform* t) override { target = t; }
    void turnAround(float degrees) override { X = degrees; }

    void awake() override;
    void lateUpdate() override;
    static void describe(Describe<SmoothFollow>& d);
};

}  // namespace colossal
