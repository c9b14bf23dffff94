#pragma once
// A named on-screen button ("Jump", "Fire", "Sprint", "Up"): held in the InputSystem while a pointer
// that went down on it stays down. Switched off or hidden, it lets go.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace colossal {

class ControlButton : public Component, public PointerHandler {
public:
    std::string buttonName;

    bool held() const { return !pointers_.empty(); }

    PointerRole pointerRole() const override { return PointerRole::Take; }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void onDisable() override;
    static void describe(Describe<ControlButton>& d);

private:
    void publish(bool held);
    std::vector<int64_t> pointers_;  // a second finger on the same button keeps it held
};

}  // namespace colossal
