#pragma once
// The synthesised sound bank kept between runs: one file in the user's cache directory holding the
// clips and a hash of what made them (the recipe file and this program), rebuilt when either changes.
#include <string>

#include "platform/audio/SoundBank.h"

namespace colossal {

// $XDG_CACHE_HOME/APPID, else $HOME/.cache/APPID; empty when neither is set.
std::string defaultCacheDir(const std::string& appId);

// The bank of the recipes at recipesPath: read from cacheDir/sounds.bank when that was made from the
// same recipes by the same program, else synthesised and written there (to a temporary file renamed
// over the old one, so a reader never sees half a file). An empty cacheDir, or one that cannot be
// written, only synthesises. Throws as SoundBank::fromFile does. *fromCache tells which happened.
SoundBank loadSoundBankCached(const std::string& recipesPath, const std::string& cacheDir,
                              bool* fromCache = nullptr);

}  // namespace colossal
