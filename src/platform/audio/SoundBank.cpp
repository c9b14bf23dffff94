/*
 * Turns sound recipes into named PCM clips and finds them by name. JSON from text or a file goes
 * through parseRecipes, then fromJson makes one clip per recipe, either rendered on several
 * threads or, when silent, filled with zeros at the same length. The finished vector moves into a
 * bank, whose constructor builds the name index. Validating and listing names stop after parsing,
 * so they cost no synthesis.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/DataFile.h"

namespace colossal {

SoundBank::SoundBank(std::vector<Clip> clips) : clips_(std::move(clips)) {
    // The index holds positions, not pointers, so it stays valid when a bank is copied or moved.
    // With duplicate names the last clip wins the lookup.
    for (size_t i = 0; i < clips_.size(); ++i) index_[clips_[i].name] = i;
}

// The recipes are read within the data files' limits; errors stay runtime_errors naming the file.
nlohmann::json parseSoundRecipes(const std::string& text, const std::string& jsonPath) {
    try {
        return parseDataText(text, jsonPath);
    } catch (const DataError& e) {
        throw std::runtime_error(e.what());
    }
}

nlohmann::json readSoundRecipes(const std::string& jsonPath) {
    try {
        return readDataFile(jsonPath, jsonPath);
    } catch (const DataError& e) {
        throw std::runtime_error(e.what());
    }
}

SoundBank SoundBank::fromFile(const std::string& jsonPath) { return fromJson(readSoundRecipes(jsonPath), jsonPath); }

SoundBank SoundBank::fromJson(const nlohmann::json& doc, const std::string& file, bool silent) {
    synth::RecipeSet set = synth::parseRecipes(doc, file);
    std::vector<Clip> clips(set.recipes.size());
    if (silent) {
        for (size_t i = 0; i < clips.size(); ++i)
            clips[i] = {set.recipes[i].name, set.sampleRate,
                        std::vector<std::int16_t>(synth::sampleCount(set.recipes[i], set.sampleRate))};
        return SoundBank(std::move(clips));
    }
    // Recipes are independent and each has its own seed, so they render in parallel with the same result.
    auto renderRange = [&](size_t first, size_t step) {
        // Each worker strides through the recipes: with 3 workers and 8 clips, worker 1 renders 1,
        // 4 and 7. The vector is sized beforehand, so no two threads touch the same clip.
        for (size_t i = first; i < clips.size(); i += step) {
            clips[i].name = set.recipes[i].name;
            clips[i].sampleRate = set.sampleRate;
            clips[i].samples = synth::render(set.recipes[i], set.sampleRate);
        }
    };
    // hardware_concurrency may return 0, which the clamp raises to 1.
    size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    workers = std::min(workers, clips.size());
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w) threads.emplace_back(renderRange, w, workers);
    renderRange(0, std::max<size_t>(workers, 1));
    // The workers write into clips by reference, so they must finish before it is moved.
    for (std::thread& t : threads) t.join();
    return SoundBank(std::move(clips));
}

const Clip* SoundBank::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &clips_[it->second];
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const Clip& c : clips_) out.push_back(c.name);
    return out;
}

void validateSoundRecipes(const nlohmann::json& doc, const std::string& file) {
    synth::parseRecipes(doc, file);
}

std::vector<std::string> soundRecipeNames(const nlohmann::json& doc, const std::string& file) {
    std::vector<std::string> names;
    for (const synth::Recipe& r : synth::parseRecipes(doc, file).recipes) names.push_back(r.name);
    return names;
}

}  // namespace colossal
