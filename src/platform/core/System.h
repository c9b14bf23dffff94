#pragma once
// An engine facility that runs at fixed points of the frame (physics, input, tweens, rendering...).
// Within a phase the systems run in the order they were added (installEngineSystems lists them).
namespace colossal {

class Scene;

class System {
public:
    virtual ~System() = default;
    virtual void fixedStep(float /*dt*/) {}  // after every fixedUpdate of one physics step
    virtual void input() {}                  // queued pointer, key and gamepad events
    virtual void update(float /*dt*/) {}     // after timed sequences and delayed calls
    virtual void render() {}                 // windowed and offscreen only
    virtual void endFrame() {}               // after pending destroys, before a scene switch
    virtual void sceneClosing(Scene&) {}     // the old scene is about to end
    virtual void sceneOpened(Scene&) {}      // the new scene's objects exist and have woken
};

}  // namespace colossal
