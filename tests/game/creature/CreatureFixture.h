#pragma once
// A creature on the ground layer in a scene built in code: physics, animation and input facilities,
// the real creature animation controller, saved progress in memory, and on request the level pieces
// the controller talks to (the HUD's energy bar and message, the dino setup with the attack button,
// the sound player, the failure manager). Frames of 0.02 s run exactly one physics step each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "creature/DinoController.h"
#include "creature/DinoInput.h"
#include "level/GameManager.h"
#include "level/Game_Dailogue.h"
#include "level/ScriptHolder.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AudioHandler.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {

constexpr int kGroundLayer = 8;
constexpr float kStep = 0.02f;  // one physics step a frame
constexpr float kMaxSpeed = 10;

class CreatureScene : public ::testing::Test {
protected:
    CreatureScene() {
        engine.prefs = store.get();
        engine.addSystem(std::make_unique<PhysicsSystem>());
        engine.addSystem(std::make_unique<AnimationSystem>());
        engine.addSystem(std::make_unique<InputSystem>());
        input = engine.system<InputSystem>();
        scene = std::make_unique<Scene>("CreatureTest");
        prefs::set(keys::kFirstTime, 3);
        Globalscript::checkMovement = false;
    }
    ~CreatureScene() override {
        engine.openScene(std::make_unique<Scene>("Empty"));
        engine.audio = nullptr;
        for (const CreatureKind& k : creatureKinds()) k.playerSelectionIndex = 0;
        Globalscript::checkMovement = false;
    }

    // A wide ground box on the ground layer whose top is at y = top.
    Object* addGround(float top = 0) {
        Object* g = scene->createObject("Ground");
        g->tag = "Ground";
        g->setLayer(kGroundLayer);
        g->transform().setLocalPosition({0, top - 0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({400, 1, 400});
        return g;
    }

    // The creature: body, animation controller, controller (and input when asked), a disabled hit
    // volume before it and a fire point.
    Object* addCreature(Vec3 at, bool withInput = false) {
        Object* c = scene->createObject("Creature");
        c->tag = "Player";
        c->transform().setLocalPosition(at);
        body = c->addComponent<RigidBody>();
        body->mass = 50;
        auto* box = c->addComponent<BoxCollider>();
        box->setCenter({0, 1, 0});
        box->setSize({2, 2, 2});
        anim = c->addComponent<Animator>();
        anim->setController("anim/creature.json");
        controller = c->addComponent<DinoController>();
        controller->movement.MaxSpeed = kMaxSpeed;
        controller->movement.GroundLayer = 1 << kGroundLayer;
        controller->attacks.Delay = 0.5f;
        if (withInput) dinoInput = c->addComponent<DinoInput>();
        Object* hit = scene->createObject("AttackVolume", c);
        hit->transform().setLocalPosition({0, 1, 1.5f});
        auto* hitBox = hit->addComponent<BoxCollider>();
        hitBox->setTrigger(true);
        hitBox->setEnabled(false);
        controller->attacks.Hit = hit;
        Object* fp = scene->createObject("FirePoint", c);
        fp->transform().setLocalPosition({0, 1.5f, 1.2f});
        controller->attacks.point = fp;
        controller->attacks.Fire = Template{"prefabs/fx/fire_attack.json"};
        creature = c;
        return c;
    }

    // The HUD's energy bar (full) and attack-refused message (hidden).
    void addHud() {
        Object* h = scene->createObject("HUD");
        Object* bar = scene->createObject("Energy", h);
        energy = bar->addComponent<Image>();
        Object* msg = scene->createObject("messageText", h);
        msg->setActive(false);
        message = msg;
        hud = h->addComponent<Game_Dailogue>();
        hud->dialogue.HealthBar = energy;
        hud->dialogue.messageText = msg;
    }

    // The kind's level setup with this creature at index 0 and its attack button.
    template <class Setup>
    void addSetup() {
        Object* b = scene->createObject("AttackButton");
        attackButton = b->addComponent<Button>();
        Object* s = scene->createObject("Setup");
        auto* setup = s->addComponent<Setup>();
        setup->Players.emplace_back(creature);
        setup->Attack.emplace_back(b);
    }

    void addSoundPlayer() {
        bank = SoundBank({Clip{"roar", 1000, std::vector<std::int16_t>(200, 0)}});
        audio.setBank(&bank);
        audio.onEvent = [this](const Json& e) {
            if (e["event"] == "audio.play" && e.value("clip", "") == "roar") ++roars;
        };
        engine.audio = &audio;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        Object* a = scene->createObject("Audio");
        a->addComponent<AudioHandler>()->DinosaurSound = "roar";
    }

    void addGameManager() { scene->createObject("GameManager")->addComponent<GameManager>(); }

    void setEnv(int env) {
        prefs::set(keys::kEnv1, env == 1 ? 1 : 0);
        prefs::set(keys::kEnv2, env == 2 ? 1 : 0);
    }
    void setKind(Kind kind, bool challenge) {
        for (const CreatureKind& k : creatureKinds()) prefs::set(k.modeKey, k.kind == kind ? 1 : 0);
        prefs::set(keys::kChallengeMode, challenge ? 1 : 0);
        prefs::set(keys::kFreeMode, challenge ? 0 : 1);
    }

    // Opens the scene and lets the creature settle on the ground.
    void open(int settleFrames = 25) {
        engine.openScene(std::move(scene));
        frames(settleFrames);
    }
    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f)); }

    int countNamed(const std::string& name) {
        int n = 0;
        for (auto& o : engine.scene()->root().children())
            if (o->name == name) ++n;
        return n;
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    Engine engine{COLOSSAL_DATA_DIR};
    std::unique_ptr<Scene> scene;
    InputSystem* input = nullptr;
    Object* creature = nullptr;
    RigidBody* body = nullptr;
    Animator* anim = nullptr;
    DinoController* controller = nullptr;
    DinoInput* dinoInput = nullptr;
    Game_Dailogue* hud = nullptr;
    Image* energy = nullptr;
    Object* message = nullptr;
    Button* attackButton = nullptr;
    SilentAudioBackend audio;
    SoundBank bank;
    int roars = 0;
};

}  // namespace colossal::test
