#pragma once
// Engine-level audio: one pause switch for all output (it survives scene changes, as the backend
// does), the backend's once-a-frame tick on real time, and ownership of the backend and sound bank
// the app installs (see AudioSetup.h). Without a backend (engine.audio null) the switch still reads
// back what was set and nothing else happens.
#include <memory>

#include "platform/core/System.h"

namespace colossal {

class AudioBackend;
class Engine;
class SoundBank;

class AudioSystem : public System {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    void update(float dt) override;           // ticks the backend with the frame's real time
    void sceneOpened(Scene& scene) override;  // warns once about each clip name the bank lacks

    void pauseAll();
    void resumeAll();
    bool paused() const;

    // Keeps the backend and bank alive as long as the engine, and makes the backend the engine's.
    void adopt(std::unique_ptr<AudioBackend> backend, std::unique_ptr<SoundBank> bank);

private:
    Engine& engine_;
    bool paused_ = false;
    std::unique_ptr<SoundBank> bank_;  // declared first: the backend reads it until it goes
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace colossal
