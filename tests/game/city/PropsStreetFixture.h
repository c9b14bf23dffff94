/*
 * Opens the whole street in the constructor, so a test body starts one frame into a running scene
 * with an empty sound list. Tests then act by handing contacts straight to the engine and move
 * time on by frames or seconds. Results are read back from HUD texts, visible pop-ups and the
 * recorded sounds. The score and other play state are global, so they are reset both before the
 * scene opens and after it has been torn down.
 */
#pragma once
// The street fixture (tests/fixtures/city_props/street.json) opened against the game's data, with real
// physics, the silent sound output (each play kept as "path clip"), saved progress in memory and a
// seeded random source. Frames are 1/60 s, so each physics step (0.02 s) falls every frame or two.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../PlayStateReset.h"
#include "city/FloatingPoint.h"
#include "level/GameHandler.h"
#include "level/Game_Dailogue.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/BasicServices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"

namespace colossal::test {

class PropsStreet : public ::testing::Test {
protected:
    PropsStreet() : services(1) {
        resetPlayState();
        engine.prefs = store.get();
        engine.services = &services;
        std::vector<Clip> clips;
        // played() matches on these names; every clip is 100 zero samples.
        for (const char* name : {"roar",      "music",       "click",        "horn",         "fail",
                                 "complete",  "wood",        "street_light", "barrel",       "metal_fence",
                                 "mailbox",   "brick_wall",  "loading",      "gas_cylinder", "tree",
                                 "car_crash", "house_crash", "pole",         "help",         "female_cry"})
            clips.push_back(Clip{name, 1000, std::vector<std::int16_t>(100, 0)});
        bank_ = SoundBank(std::move(clips));
        audio.setBank(&bank_);
        // Keeps play events only. A missing path or clip becomes an empty string, so the entry is
        // still recorded.
        audio.onEvent = [this](const Json& e) {
            if (e["event"] != "audio.play") return;
            sounds.push_back(e.value("path", std::string()) + " " + e.value("clip", std::string()));
        };
        engine.audio = &audio;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        engine.addSystem(std::make_unique<PhysicsSystem>());
        engine.addSystem(std::make_unique<TweenSystem>());
        engine.addSystem(std::make_unique<AnimationSystem>());
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(engine.loadSceneFile(COLOSSAL_FIXTURES_DIR "/city_props/street.json"));
        engine.applyPendingSwitch();
        frames(1);
        sounds.clear();  // the music
    }
    // The order matters: the scene goes while the sound output is still attached, then the engine
    // lets go of it, since audio is declared after the engine and so is destroyed before it. The
    // reset comes last to clear whatever the teardown touched.
    ~PropsStreet() override {
        engine.openScene(std::make_unique<Scene>("Empty"));
        engine.audio = nullptr;
        resetPlayState();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so 0.9 s gives 54 frames even if the product falls
    // just short of 54.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A missing path records a failure and returns null; the helpers below use the result
    // directly, so their paths must exist.
    Object* find(const std::string& path) {
        Object* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A contact-begin between the two, as the physics step delivers it.
    void touch(const std::string& a, const std::string& b) { engine.deliverContact(*find(a), *find(b)); }
    bool hasBody(const std::string& path) { return find(path)->getComponent<RigidBody>() != nullptr; }
    std::string text(const std::string& path) {
        Text* t = find(path)->getComponent<Text>();
        // The marker makes a missing Text component differ from an empty text in a failed
        // comparison.
        return t ? t->text : "<no text>";
    }
    int played(const std::string& clip) const {
        // Counts only plays from /Audio; the same clip from another object is not included.
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "/Audio " + clip));
    }
    // The pop-up texts shown now, in pool order.
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        // Hidden and null entries are skipped. Once the pool has wrapped, this order is no longer
        // the order of showing.
        for (auto& t : FloatingPoint::instance->floatingText)
            if (t && t->object().activeSelf()) out.push_back(t->text);
        return out;
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    BasicServices services;
    Engine engine{COLOSSAL_DATA_DIR};
    SilentAudioBackend audio;
    std::vector<std::string> sounds;

private:
    SoundBank bank_;
};

}  // namespace colossal::test
