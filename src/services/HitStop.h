#pragma once
// The short freeze of a blow that lands: game time slows to a crawl for a few tens of milliseconds
// of real time, then runs on. It never pauses (a time scale of 0 stays the pause dialogs' own), it
// only starts while time runs at its normal rate, and it gives the time back only if nobody changed
// the scale meanwhile, so a pause, a capture's slow motion or a level restart always win. Every rule
// runs on game time, so none of them sees more than a frame or two of slower time. It is a thing
// to see: a run that draws nothing (headless) has none, so its frames keep their game time exactly.
#include "platform/core/Component.h"

namespace colossal {

class HitStop : public Component {
public:
    static inline Ref<HitStop> instance;

    float slowScale = 0.05f;   // the time scale while it holds
    float maxSeconds = 0.12f;  // a longer request is cut to this

    void Stop(float seconds);  // real seconds; a request during a stop extends it
    bool stopping() const { return remaining_ > 0; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void describe(Describe<HitStop>& d);

private:
    void release();

    float remaining_ = 0;
};

}  // namespace colossal
