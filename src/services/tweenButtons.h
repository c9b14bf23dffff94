#pragma once
// Drops a group of menu controls into place when shown and puts it back up when hidden.
#include "platform/core/Component.h"

namespace colossal {

class tweenButtons : public Component {
public:
    static constexpr float kStartHeight = 155;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<tweenButtons>&) {}
};

}  // namespace colossal
