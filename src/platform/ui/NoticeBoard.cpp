/*
 * Holds one notice at a time, a new one replacing the last, and derives its opacity from the time
 * passed in.
 */
#include "platform/ui/NoticeBoard.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace colossal {

void NoticeBoard::post(const std::string& text, double now) {
    text_ = text;
    if (text_.size() > kMaxLength) {
        // Leaves three bytes for the dots; the limit counts bytes, not characters.
        size_t cut = kMaxLength - 3;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        text_ = text_.substr(0, cut) + "...";
    }
    postedAt_ = now;
    Log::event({{"event", "notice"}, {"text", text}});
}

float NoticeBoard::opacity(double now) const {
    if (text_.empty()) return 0;
    // At 5.75 s after posting, 0.25 s is left and the opacity is 0.5.
    const double left = postedAt_ + kShownSeconds - now;
    return static_cast<float>(std::clamp(left / kFadeSeconds, 0.0, 1.0));
}

}  // namespace colossal
