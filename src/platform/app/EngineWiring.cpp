#include "platform/app/EngineWiring.h"

#include <stdexcept>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/app/DataChecks.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/ControlButton.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/SavingWatch.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlowLight.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapMarker.h"
#include "platform/render/minimap/MinimapSystem.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/tween/RotationTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NoticeBoard.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace colossal {

void registerEngineComponents() {
    COLOSSAL_COMPONENTS(Button, Canvas, Image, Rect, RowLayout, Slider, Text);
    COLOSSAL_COMPONENTS(Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Ragdoll,
                        RigidBody);
    COLOSSAL_COMPONENTS(MeshRenderer, Camera, Light, Environment, BlobShadow, GlowLight, ParticleEmitter,
                        MinimapController, MinimapMarker);
    COLOSSAL_COMPONENTS(Animator);
    COLOSSAL_COMPONENTS(AudioSource);
    COLOSSAL_COMPONENTS(ControlButton, Joystick);
    COLOSSAL_COMPONENTS(NavAgent, NavObstacle, PathFollower);
    COLOSSAL_COMPONENTS(RotationTween);

    registerEngineDataChecks();
}

namespace {

// Data errors begin with the file at fault: "scenes/level_env1.json: /objects/3: ...".
std::string loadFailureNotice(const std::string& scene, const std::string& reason) {
    const size_t colon = reason.find(": ");
    const std::string file = reason.substr(0, colon);
    if (colon != std::string::npos && file.ends_with(".json"))
        return "could not open " + scene + " (fault in " + file + ")";
    return "could not open " + scene + ": " + reason;
}

}  // namespace

void installEngineSystems(Engine& engine) {
    // input phase: the UI first, so that the input system's buttons see the console's presses at once
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<InputSystem>());
    // fixed steps
    engine.addSystem(std::make_unique<PhysicsSystem>());
    // systems phase, after the updates, sequences and delayed calls
    engine.addSystem(std::make_unique<NavSystem>());
    engine.addSystem(std::make_unique<TweenSystem>());
    engine.addSystem(std::make_unique<AnimationSystem>());
    engine.addSystem(std::make_unique<ParticleSystem>());
    engine.addSystem(std::make_unique<AudioSystem>(engine));
    engine.addSystem(std::make_unique<SavingWatch>(engine));  // posts on the notice board below
    engine.addSystem(std::make_unique<NoticeBoard>());
    // A scene that cannot be loaded is told to the player too, naming the file at fault; the log has the
    // whole reason.
    engine.loadFailed = [&engine](const std::string& scene, const std::string& reason) {
        if (auto* board = engine.system<NoticeBoard>())
            board->post(loadFailureNotice(scene, reason), engine.time().realtime);
    };
    // end of frame
    engine.addSystem(std::make_unique<MinimapSystem>());
    // The render phase's system comes with a window (installRendererHooks).
}

}  // namespace colossal
