#include "frontend/ClickSound.h"

#include "platform/audio/AudioSource.h"

namespace colossal {

void playClick(const Component& screen, const std::string& clip, const char* field) {
    if (clip.empty()) {
        screen.warnMissing(field);
        return;
    }
    if (auto* source = screen.object().getComponent<AudioSource>())
        source->playOneShot(clip);
    else
        screen.warnMissing("AudioSource");
}

}  // namespace colossal
