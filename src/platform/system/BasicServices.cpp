/*
 * Answers service calls from state held in the object: the setters store a value before passing it
 * to their callback, if one is wired, and quit() raises a flag to be polled. Both range()
 * overloads draw from one seeded generator, so a call to either shifts what the other returns
 * next.
 */
#include "platform/system/BasicServices.h"

#include "platform/core/Log.h"

namespace colossal {

BasicServices::BasicServices(std::uint32_t seed, std::optional<LocalDate> fixedDate)
    : fixedDate_(fixedDate), rng_(seed) {}

LocalDate BasicServices::date() const { return fixedDate_ ? *fixedDate_ : localDateNow(); }

float BasicServices::range(float min, float max) {
    // rng_() / max() reaches 1 exactly, so both ends can come up.
    double t = static_cast<double>(rng_()) / static_cast<double>(std::mt19937::max());
    // The span is taken in double, where bounds far apart cannot overflow as they could in float.
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int BasicServices::range(int min, int maxExclusive) {
    // The distribution requires ordered bounds; an empty range also leaves the generator
    // untouched.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(rng_);
}

bool BasicServices::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::warn("not opening \"" + url + "\": only http:// and https:// addresses are opened");
        return false;
    }
    Log::event({{"event", "url.open"}, {"url", url}});
    return launch(url);
}

void BasicServices::quit() {
    quit_ = true;
    Log::event({{"event", "app.quit"}});
}

void BasicServices::setQuality(int level) {
    quality_ = level;
    Log::event({{"event", "quality.set"}, {"level", level}});
    if (onQuality) onQuality(level);
}

void BasicServices::setVsync(bool on) {
    vsync_ = on;
    if (onVsync) onVsync(on);
}

void BasicServices::keepScreenAwake(bool on) {
    awake_ = on;
    if (onKeepAwake) onKeepAwake(on);
}

}  // namespace colossal
