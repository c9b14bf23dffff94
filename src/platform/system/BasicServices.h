#pragma once
// System services that touch nothing outside the process: the headless form, and the shared part of
// the desktop one. Opening an address, quitting and choosing a quality only record events here.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/system/SystemServices.h"

namespace colossal {

class BasicServices : public SystemServices {
public:
    // A fixed date replaces the clock's (the hour and minute are then 00:00).
    explicit BasicServices(std::uint32_t seed = 1, std::optional<LocalDate> fixedDate = std::nullopt);

    LocalDate date() const override;
    float range(float min, float max) override;
    int range(int min, int maxExclusive) override;
    bool openUrl(const std::string& url) override;
    bool networkReachable() const override { return reachable_; }
    void quit() override;
    bool quitRequested() const override { return quit_; }
    void setQuality(int level) override;
    int quality() const override { return quality_; }
    void setVsync(bool on) override;
    bool vsync() const override { return vsync_; }
    void keepScreenAwake(bool on) override;
    bool screenKeptAwake() const override { return awake_; }

    void setNetworkReachable(bool reachable) { reachable_ = reachable; }
    void clearQuit() { quit_ = false; }

    // Wired by the app to the window and the renderer; empty when there is nothing to drive.
    std::function<void(bool)> onVsync;
    std::function<void(bool)> onKeepAwake;
    std::function<void(int)> onQuality;

protected:
    // Starts the browser for an address already checked; the headless form starts nothing.
    virtual bool launch(const std::string& /*url*/) { return true; }

private:
    std::optional<LocalDate> fixedDate_;
    std::mt19937 rng_;
    bool reachable_ = true;
    bool quit_ = false;
    int quality_ = 0;
    bool vsync_ = true;
    bool awake_ = false;
};

}  // namespace colossal
