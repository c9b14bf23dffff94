#pragma once
// How the app gets sound: the backend (SDL2_mixer, or the silent one when asked or when there is no
// device), the sound bank synthesised from data/sounds.json, events to the log.
#include <memory>
#include <string>

namespace colossal {

class AudioBackend;
class Engine;
class SoundBank;

// Synthesises the bank from DATADIR/sounds.json; null with the reason in *error when it cannot.
std::unique_ptr<SoundBank> loadSoundBank(const std::string& dataDir, std::string* error);

// Creates the backend, loads the bank into it, sets engine.audio and hands both to the engine's
// AudioSystem (added if the engine has none yet). Call it once, before or after
// installEngineSystems. A missing device or a bad sound file warns and carries on silently.
// Returns engine.audio.
AudioBackend* installAudio(Engine& engine, bool silent, const std::string& dataDir);

}  // namespace colossal
