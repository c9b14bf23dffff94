#pragma once
// The level's single pop-up source: a fixed pool of texts shown in turn, "+points" each.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Text;

class FloatingPoint : public Component {
public:
    static inline Ref<FloatingPoint> instance;  // the source that started last

    std::vector<Ref<Text>> floatingText;  // the pool; each entry's object is inactive while unused
    int index = 0;                        // the entry to use next

    void start() override;
    void onDestroy() override;
    void showFloatingText(float score);

    // "+" and the points in general number format: +5, +3.5, +0.1 (seven significant digits at most).
    static std::string label(float score);

    static void describe(Describe<FloatingPoint>& d);
};

// Pays points into the level's score and shows them, when the level has a pop-up source.
void payPoints(float points);

}  // namespace colossal
