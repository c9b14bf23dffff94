#pragma once
// Short messages to the player over whatever scene is open ("progress cannot be saved: disk full").
// A notice shows for a few seconds of real time at the top of the screen, drawn by the renderer above
// the canvases; every run, headless too, also reports it as a "notice" event.
#include <string>

#include "platform/core/System.h"

namespace colossal {

class NoticeBoard : public System {
public:
    static constexpr double kShownSeconds = 6, kFadeSeconds = 0.5;
    // The banner is one line: a longer text is cut (on a character boundary) and ends in "...".
    static constexpr size_t kMaxLength = 84;

    void post(const std::string& text, double now);
    // The notice to draw at real time now, and how opaque (0 when there is none).
    const std::string& text() const { return text_; }
    float opacity(double now) const;

private:
    std::string text_;
    double postedAt_ = 0;
};

}  // namespace colossal
