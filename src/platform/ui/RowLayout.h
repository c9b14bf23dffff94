#pragma once
// Lines up the shown children of its element from the left, a spacing apart and vertically centred,
// and fits the element's width to them: a child hidden leaves no gap.
#include <cstdint>

#include "platform/core/Component.h"

namespace colossal {

class RowLayout : public Component {
public:
    float padding = 8;  // canvas units before the first child and after the last
    float spacing = 12;

    void onEnable() override { arrange(); }
    void update() override;  // again only when a child has been shown or hidden
    void arrange();
    static void describe(Describe<RowLayout>& d);

private:
    uint64_t shownMask() const;
    uint64_t arranged_ = ~0ull;
};

}  // namespace colossal
