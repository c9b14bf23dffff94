#pragma once
// Writes a clip as a mono 16-bit WAV file, to listen to or measure a synthesised sound.
#include <string>

#include "platform/audio/SoundBank.h"

namespace colossal {

bool writeWav(const Clip& clip, const std::string& path);

}  // namespace colossal
