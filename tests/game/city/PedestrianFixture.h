#pragma once
// The people fixture (tests/fixtures/people/street.json) opened against the game's data: the level HUD
// and sound player, a pop-up pool of two, a stand-in setup per kind whose creature is /Creature, a man
// and a woman walking a three-point route, and a field of things to eat. Navigation, animation, physics
// and the silent sound output run; each sound played is kept as "path clip". Frames are 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PlayStateReset.h"
#include "city/NavMeshMovement.h"
#include "creature/Attack_on_Pedestrians.h"
#include "level/GameHandler.h"
#include "level/Game_Dailogue.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/BasicServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {

class PeopleStreet : public ::testing::Test {
protected:
    PeopleStreet() : services(1) {
        resetPlayState();
        engine.prefs = store.get();
        engine.services = &services;
        std::vector<Clip> clips;
        for (const char* name : {"roar", "music", "help", "female_cry"})
            clips.push_back(Clip{name, 1000, std::vector<std::int16_t>(100, 0)});
        bank_ = SoundBank(std::move(clips));
        audio.setBank(&bank_);
        audio.onEvent = [this](const Json& e) {
            if (e["event"] != "audio.play") return;
            sounds.push_back(e.value("path", std::string()) + " " + e.value("clip", std::string()));
        };
        engine.audio = &audio;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        engine.addSystem(std::make_unique<PhysicsSystem>());
        engine.addSystem(std::make_unique<NavSystem>());
        engine.addSystem(std::make_unique<AnimationSystem>());
    }
    ~PeopleStreet() override {
        engine.openScene(std::make_unique<Scene>("Empty"));
        engine.audio = nullptr;
        resetPlayState();
    }

    // One kind current in Challenge mode (or Free) at a level; the street opens and starts.
    void open(Kind kind, int level, bool challenge = true) {
        for (const CreatureKind& k : creatureKinds()) prefs::set(k.modeKey, k.kind == kind ? 1 : 0);
        prefs::set(creatureKind(kind).currentLevelKey, level);
        prefs::set(keys::kChallengeMode, challenge ? 1 : 0);
        prefs::set(keys::kFreeMode, challenge ? 0 : 1);
        prefs::set(keys::kFirstTime, 3);
        ASSERT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/people/street.json"));
        engine.applyPendingSwitch();
        frames(1);
        sounds.clear();  // the music
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    Object* find(const std::string& path) {
        Object* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T& component(const std::string& path) {
        Object* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }
    Object& creature() { return *find("/Creature"); }
    Attack_on_Pedestrians& meals() { return component<Attack_on_Pedestrians>("/Creature"); }
    NavMeshMovement& walker(const std::string& path) { return component<NavMeshMovement>(path); }
    Image& energy() { return *Game_Dailogue::instance->dialogue.HealthBar; }
    std::string hudText(Ref<Text> LevelHud::*field) {
        return (Game_Dailogue::instance->dialogue.*field)->text;
    }
    // The creature's body begins touching `path`, as the physics step reports it.
    void eat(const std::string& path) { engine.deliverContact(creature(), *find(path)); }
    bool shown(const std::string& path) {
        Object* o = find(path);
        return o && o->activeSelf();
    }
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    BasicServices services;
    Engine engine{COLOSSAL_DATA_DIR};
    SoundBank bank_;
    SilentAudioBackend audio;
    std::vector<std::string> sounds;
};

}  // namespace colossal::test
