#pragma once
// The game's sound clips, synthesised at start-up from the recipes in data/sounds.json.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace colossal {

// Mono 16-bit PCM.
struct Clip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

class SoundBank {
public:
    SoundBank() = default;
    // For tests and tools that need a few clips without synthesis.
    explicit SoundBank(std::vector<Clip> clips);

    // Throws std::runtime_error naming the file (and the sound and field) on unreadable or bad data.
    static SoundBank fromFile(const std::string& jsonPath);
    // silent: clips of the recipes' lengths holding silence, for a backend that never plays them (the
    // headless one reports events and how long a clip plays); no synthesis.
    static SoundBank fromJson(const nlohmann::json& doc, const std::string& file, bool silent = false);

    const Clip* find(const std::string& name) const;
    std::vector<std::string> names() const;  // in file order
    const std::vector<Clip>& clips() const { return clips_; }

private:
    std::vector<Clip> clips_;
    std::unordered_map<std::string, size_t> index_;
};

// Reads and parses a recipe file. Throws std::runtime_error naming the file.
nlohmann::json readSoundRecipes(const std::string& jsonPath);
nlohmann::json parseSoundRecipes(const std::string& text, const std::string& jsonPath);

// Checks sound recipes without synthesising them (for the data checker). Throws std::runtime_error
// "FILE: sound 'NAME': FIELD: problem".
void validateSoundRecipes(const nlohmann::json& doc, const std::string& file);
// The same check, returning the sound names in file order (to check the clip names scenes use).
std::vector<std::string> soundRecipeNames(const nlohmann::json& doc, const std::string& file);

}  // namespace colossal
