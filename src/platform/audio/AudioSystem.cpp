#include "platform/audio/AudioSystem.h"

#include <stdexcept>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundClipFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() {
    if (backend_ && engine_.audio == backend_.get()) engine_.audio = nullptr;
}

void AudioSystem::update(float) {
    // installAudio before installEngineSystems leaves two; only the one the engine hands out ticks.
    if (engine_.audio && engine_.system<AudioSystem>() == this)
        engine_.audio->update(engine_.time().unscaledDeltaTime);
}

void AudioSystem::sceneOpened(Scene& scene) {
    // A name the bank lacks is only silence where it plays: said once, when a scene names it.
    if (!bank_ || !backend_ || engine_.audio != backend_.get()) return;  // the system whose sound plays
    forEachSoundClip(scene.root(), [&](const Component& c, const FieldInfo& f, const std::string& clip) {
        if (!bank_->find(clip))
            Log::warnOnce("sound-clip:" + clip, unknownClipText(c, f, clip) + "; it stays silent");
    });
}

void AudioSystem::pauseAll() {
    paused_ = true;
    if (engine_.audio) engine_.audio->pauseAll();
}

void AudioSystem::resumeAll() {
    paused_ = false;
    if (engine_.audio) engine_.audio->resumeAll();
}

bool AudioSystem::paused() const { return engine_.audio ? engine_.audio->paused() : paused_; }

void AudioSystem::adopt(std::unique_ptr<AudioBackend> backend, std::unique_ptr<SoundBank> bank) {
    if (engine_.audio == backend_.get()) engine_.audio = nullptr;
    backend_ = std::move(backend);
    bank_ = std::move(bank);
    if (!backend_) return;
    backend_->setBank(bank_.get());
    // A pause asked for before there was a backend still holds.
    if (paused_ && !backend_->paused()) backend_->pauseAll();
    engine_.audio = backend_.get();
}

}  // namespace colossal
