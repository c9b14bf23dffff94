#pragma once
// The completion's star display: shows one star after another, a delay apart, on real time so that
// it plays while the game stands still. The number of stars comes from the level's points.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class starFxController : public Component {
public:
    std::vector<Ref<Object>> starFX;
    int ea = 0;  // stars to show
    int currentEa = 0;
    float delay = 0;
    float currentDelay = 0;
    bool isEnd = false;
    int idStar = 0;
    static inline Ref<starFxController> myStarFxController;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(Describe<starFxController>& d);
};

}  // namespace colossal
