/*
 * Compares this frame's element records with the last frame's and with those each picture was
 * drawn from, to choose the runs at the bottom and top that can come from pictures. plan() runs
 * once a frame and leaves its answer in below() and above().
 */
#include "platform/render/UiLayers.h"

#include <algorithm>
#include <cstring>

namespace colossal {

void UiLayers::plan(const void* records, size_t count, size_t stride, const std::vector<char>& live) {
    records_ = static_cast<const uint8_t*>(records);
    count_ = count;
    stride_ = std::max<size_t>(stride, 1);
    live_ = &live;
    below_ = decide(keptBelow_, false, count_);
    // The upper layer may use just what the lower one left, so the two never overlap.
    above_ = decide(keptAbove_, true, count_ - below_.to);
    // Replaced after both decisions, since they compare against the previous frame.
    last_.assign(records_, records_ + count_ * stride_);
}

void UiLayers::forget() {
    keptBelow_ = {};
    keptAbove_ = {};
    last_.clear();
    below_ = above_ = {};
}

size_t UiLayers::matching(const std::vector<uint8_t>& other, bool fromTop, size_t limit) const {
    const size_t theirs = other.size() / stride_;
    const size_t most = std::min({count_, theirs, limit});
    size_t k = 0;
    for (; k < most; ++k) {
        const size_t mine = fromTop ? count_ - 1 - k : k, their = fromTop ? theirs - 1 - k : k;
        if ((*live_)[mine] ||
            std::memcmp(records_ + mine * stride_, other.data() + their * stride_, stride_) != 0)
            break;
    }
    return k;
}

UiLayers::Layer UiLayers::decide(Kept& kept, bool fromTop, size_t limit) {
    const size_t held = kept.records.size() / stride_;
    const size_t same = matching(last_, fromTop, limit);
    size_t take = 0;
    bool redraw = false;
    if (held > 0 && held <= limit && matching(kept.records, fromTop, held) == held) {
        // The picture still shows what these elements look like; it grows once more have settled.
        kept.growing = same > held ? kept.growing + 1 : 0;
        take = held;
        if (kept.growing >= kSettleFrames) {
            take = same;
            redraw = true;
        }
    } else if (same >= kMinElements) {
        take = same;
        redraw = true;
    }
    if (take == 0) {
        kept = {};
        return {};
    }
    Layer layer{fromTop ? count_ - take : 0, fromTop ? count_ : take, redraw};
    if (redraw) {
        kept.records.assign(records_ + layer.from * stride_, records_ + layer.to * stride_);
        kept.growing = 0;
    }
    return layer;
}

}  // namespace colossal
