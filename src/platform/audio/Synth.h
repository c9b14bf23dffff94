#pragma once
// Renders a sound recipe to mono 16-bit samples, peak-normalised to the recipe's level.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/SynthRecipe.h"

namespace colossal::synth {

std::vector<std::int16_t> render(const Recipe& recipe, int sampleRate);
// How many samples render makes of the recipe.
size_t sampleCount(const Recipe& recipe, int sampleRate);

}  // namespace colossal::synth
