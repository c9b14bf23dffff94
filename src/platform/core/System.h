#pragma once
// An engine facility that runs at fixed points of the frame (physics, input, tweens, rendering...).
namespace colossal {

class Scene;

class System {
public:
    virtual ~System() = default;
    // Lower runs first within a phase: navigation 10, tweens 20, animation 30, particles 40.
    virtual int order() const { return 50; }
    virtual void fixedStep(float /*dt*/) {}   // after every fixedUpdate of one physics step
    virtual void input() {}                   // queued pointer, key and gamepad events
    virtual void update(float /*dt*/) {}      // after timed sequences and delayed calls
    virtual void render() {}                  // windowed and offscreen only
    virtual void endFrame() {}                // after pending destroys, before a scene switch
    virtual void sceneClosing(Scene&) {}      // the old scene is about to end
    virtual void sceneOpened(Scene&) {}       // the new scene's objects exist and have woken
};

}  // namespace colossal
