#pragma once
// The camera that follows the creature in play, as the level drives it: the level setup points it at
// the selected creature and the camera-turn button turns it around the creature. The creature's side
// provides it (the follow camera component implements this) and publishes it in the level context.
namespace colossal {

class Transform;

class FollowCamera {
public:
    virtual ~FollowCamera() = default;
    virtual void follow(Transform* target) = 0;
    virtual void turnAround(float degrees) = 0;  // degrees added to the target's heading

    // The follower on an object tagged "MainCamera"; null when there is none.
    static FollowCamera* onMainCamera();
};

}  // namespace colossal
