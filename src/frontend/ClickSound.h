#pragma once
// Menu controls play their screen's click as a one-shot on the screen's own audio source.
#include <string>

namespace colossal {

class Component;

// Plays `clip` on the AudioSource of the component's object; a missing source warns once and plays
// nothing, and so does an empty clip, silently.
void playClick(const Component& screen, const std::string& clip);

}  // namespace colossal
