/*
 * Chooses a sound output, loads the clips for it and gives both to the engine's AudioSystem, which
 * owns them from then on. The choice comes first and each failure is survivable: without a device
 * a SilentAudioBackend stands in, and without a bank the backend is adopted with none. Reasons
 * travel back through string pointers and end up as log warnings.
 */
#include "platform/audio/AudioSetup.h"

#include <exception>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundBankCache.h"
#include "platform/core/Engine.h"

namespace colossal {

std::unique_ptr<SoundBank> loadSoundBank(const std::string& dataDir, std::string* error, bool silent,
                                         const std::string& cacheDir) {
    const std::string path = dataDir + "/sounds.json";
    try {
        if (silent) return std::make_unique<SoundBank>(SoundBank::fromJson(readSoundRecipes(path), path, true));
        return std::make_unique<SoundBank>(loadSoundBankCached(path, cacheDir));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

AudioBackend* installAudio(Engine& engine, bool silent, const std::string& dataDir,
                           const std::string& cacheDir) {
    std::unique_ptr<AudioBackend> backend;
    if (!silent) {
        std::string why;
        backend = makeSdlAudioBackend(&why);
        if (!backend) Log::warn("no sound (" + why + "); playing silently");
    }
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    // Audio events reach the console through the same log sink as every other event.
    backend->onEvent = [](const Json& e) { Log::event(e); };

    // The silent backend never plays a sample: it needs the clips' lengths, not their sound.
    std::string error;
    std::unique_ptr<SoundBank> bank = loadSoundBank(dataDir, &error, silent, cacheDir);
    if (!bank) Log::warn("no sound clips: " + error);

    AudioSystem* system = engine.system<AudioSystem>();
    if (!system) {
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        system = engine.system<AudioSystem>();
    }
    // The event sink is already set at this point because adopt may pause the new backend at once,
    // which emits an event. After the moves both local pointers are empty, so the result is read
    // from engine.audio.
    system->adopt(std::move(backend), std::move(bank));
    return engine.audio;
}

}  // namespace colossal
