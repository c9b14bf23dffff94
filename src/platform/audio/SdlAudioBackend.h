#pragma once
// Audio through SDL2_mixer: one mixer channel per voice, a small pool of channels for one-shots.
// SDL headers stay inside the .cpp.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace colossal {

class SdlAudioBackend : public AudioBackend {
public:
    // Loudest sample of the mixed output (0..1) since the last call: a level meter that shows whether
    // anything is actually being heard.
    virtual float takeOutputPeak() = 0;
};

// Opens the default audio device. Returns nullptr, with the reason in *whyNot, when there is no
// usable device (or one is already open), so the caller can fall back to the silent backend.
std::unique_ptr<AudioBackend> makeSdlAudioBackend(std::string* whyNot);

}  // namespace colossal
