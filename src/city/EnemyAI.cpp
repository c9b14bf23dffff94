#include "city/EnemyAI.h"

#include <cmath>

#include "level/Game_Dailogue.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/PathFollower.h"
#include "platform/render/Camera.h"
#include "state/Globalscript.h"

namespace colossal {

void EnemyAI::start() { rotateCamera = false; }

void EnemyAI::update() {
    if (!rotateCamera) return;
    Object* cam = camera.get();
    if (!cam) return;
    // About the world vertical through the enemy: position and heading turn together.
    const Quat turn = Quat::axisAngle(Vec3::up(), kOrbitDegreesPerSecond * time().deltaTime);
    const Vec3 pivot = transform().position();
    Transform& t = cam->transform();
    t.setPosition(pivot + turn * (t.position() - pivot));
    t.setRotation(turn * t.rotation());
}

void EnemyAI::playFromStart(const char* state) {
    if (auto* anim = need<Animator>()) anim->play(state);
}

void EnemyAI::onTriggerEnter(Object& other) {
    checkName = other.name;
    if (other.tag == "Player" && Globalscript::missionStarted) catchCreature(other);
    if (other.tag == "Male") {
        playFromStart("Attack3");
        // The man's own component (NavMeshMovement) makes him vanish and come back later; looked up by
        // name so that enemies do not depend on the people's code. A man without one only sees the strike.
        if (const TypeInfo* people = Registry::find("NavMeshMovement"))
            if (Component* walker = other.getComponent(*people))
                Engine::callOperation(*walker, "delayragdoll", nullptr);
    }
    for (auto* list : {&animals, &Pedestrians, &Dinos, &Players}) {
        for (auto& entry : *list) {
            if (entry && entry->name == checkName) {
                entry->setActive(true);
                invoke("animalsDisable", 2);
            }
        }
    }
}

void EnemyAI::catchCreature(Object& creature) {
    if (Object* model = creature.child(0)) model->setActive(false);
    playFromStart("Attack3");
    startSequence(Fail());
    // Face it, turning about the vertical only so the enemy stays upright.
    Vec3 to = creature.transform().position() - transform().position();
    to.y = 0;
    if (to.sqrLength() > 1e-6f) transform().setRotation(lookRotation(to.normalized()));
    if (auto* follower = need<PathFollower>()) follower->stop();
    if (Game_Dailogue* hud = Game_Dailogue::instance.get()) hud->dialogue.ClearUI();
    if (Object* cam = camera.get()) cam->setActive(true);
    for (Object* main : engine().findWithTag("MainCamera")) {
        if (auto* view = main->getComponent<Camera>()) {
            view->setEnabled(false);
            break;
        }
    }
}

Sequence EnemyAI::Fail() {
    // Slow motion: 1.5 s of game time at half speed is 3 s of real time.
    engine().setTimeScale(0.5f);
    co_await seconds(1.5);
    playFromStart("Idle");
    engine().setTimeScale(1);
    co_await seconds(1);
    rotateCamera = true;
    co_await seconds(4);
    if (Game_Dailogue* hud = Game_Dailogue::instance.get()) hud->dialogue.Failed();
}

void EnemyAI::animalsDisable() {
    // Walked only as far as each list goes: a short Pedestrians or Dinos list is not read past its end.
    for (size_t i = 0; i < animals.size(); ++i) {
        for (auto* list : {&animals, &Pedestrians, &Dinos}) {
            if (i >= list->size()) continue;
            if (Object* o = (*list)[i].get()) o->setActive(false);
        }
    }
}

}  // namespace colossal
