#pragma once
// Watches the preference store for writes the disk refuses (full, read-only): the player is told once
// on screen, and the refused writes are tried again every few seconds of real time until they are saved.
#include <string>

#include "platform/core/System.h"

namespace colossal {

class Engine;

class SavingWatch : public System {
public:
    static constexpr double kRetrySeconds = 5;

    explicit SavingWatch(Engine& engine) : engine_(engine) {}
    void update(float dt) override;

private:
    Engine& engine_;
    std::string told_;  // the problem the player was last told of; empty once saving works again
    double lastTry_ = 0;
};

}  // namespace colossal
