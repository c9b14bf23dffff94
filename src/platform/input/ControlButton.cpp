/*
 * Turns the pointers resting on a control into one held state of a named button. pointerDown() and
 * pointerUp() keep the list of pointer ids, and publish() runs only when that list stops or starts
 * being empty. It reports to the InputSystem with this object's address as the source, so several
 * controls can hold the same button independently.
 */
#include "platform/input/ControlButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace colossal {

void ControlButton::pointerDown(const PointerEvent& e) {
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) return;
    pointers_.push_back(e.pointerId);
    if (pointers_.size() == 1) publish(true);
}

void ControlButton::pointerUp(const PointerEvent& e) {
    auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) publish(false);
}

void ControlButton::onDisable() {
    // Nothing was published as held, so there is nothing to let go.
    if (pointers_.empty()) return;
    pointers_.clear();
    publish(false);
}

void ControlButton::publish(bool held) {
    if (buttonName.empty()) {
        Log::warnOnce(path() + " ControlButton.buttonName",
                      path() + ": ControlButton has no buttonName; it publishes nothing");
        return;
    }
    Engine* engine = Engine::current();
    if (InputSystem* in = engine ? engine->system<InputSystem>() : nullptr)
        in->holdButton(buttonName, reinterpret_cast<uintptr_t>(this), held);
}

void ControlButton::describe(Describe<ControlButton>& d) {
    COLOSSAL_FIELDS(d, buttonName);
    d.readOnly("held", &ControlButton::held);
}

}  // namespace colossal
