#pragma once
// Menu controls play their screen's click as a one-shot on the screen's own audio source.
#include <string>

namespace colossal {

class Component;

// Plays `clip` on the AudioSource of the component's object; a missing source or an empty clip warns
// once (naming `field`, the component's sound field) and plays nothing.
void playClick(const Component& screen, const std::string& clip, const char* field = "buttonSound");

}  // namespace colossal
