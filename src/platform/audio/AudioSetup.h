#pragma once
// How the app gets sound: the backend (SDL2_mixer, or the silent one when asked or when there is no
// device), the sound bank synthesised from data/sounds.json (kept in the user's cache directory
// between runs; a silent run needs only the clips' lengths), events to the log.
#include <memory>
#include <string>

namespace colossal {

class AudioBackend;
class Engine;
class SoundBank;

// The bank of DATADIR/sounds.json, synthesised or from the cache in cacheDir (none when empty; see
// SoundBankCache.h); silent: the clips' lengths only, for the silent backend. Null with the reason in
// *error when it cannot.
std::unique_ptr<SoundBank> loadSoundBank(const std::string& dataDir, std::string* error, bool silent = false,
                                         const std::string& cacheDir = "");

// Creates the backend, loads the bank into it, sets engine.audio and hands both to the engine's
// AudioSystem (added if the engine has none yet). Call it once, before or after
// installEngineSystems. The bank is cached in cacheDir (none when empty). A missing device or a bad
// sound file warns and carries on silently. Returns engine.audio.
AudioBackend* installAudio(Engine& engine, bool silent, const std::string& dataDir,
                           const std::string& cacheDir);

}  // namespace colossal
