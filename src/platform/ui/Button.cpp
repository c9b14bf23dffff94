/*
 * Counts the pointers that hold the button, derives its tint from that count, and runs the bound
 * calls on press, release and click.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Image.h"

namespace colossal {

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

Image* Button::graphic() const {
    if (Image* i = targetGraphic.get()) return i;
    return object().getComponent<Image>();
}

void Button::pointerDown(const PointerEvent&) {
    if (!interactable) return;
    // Counted before the calls run, so they already see the button as pressed.
    ++pressedBy_;
    onPointerDown.invoke(*this, "onPointerDown");
}

void Button::pointerUp(const PointerEvent&) {
    // onDisable may have reset the count while a pointer was down, so a late release must not take
    // it below zero.
    if (pressedBy_ > 0) --pressedBy_;
    onPointerUp.invoke(*this, "onPointerUp");
}

void Button::pointerClick(const PointerEvent&) {
    if (interactable) onClick.invoke(*this, "onClick");
}

void Button::onEnable() {
    tinted_ = graphic();
    if (Image* i = tinted_.get()) i->setTintSource(this);
}

void Button::onDisable() {
    pressedBy_ = 0;
    // Clears the image remembered by onEnable, even if targetGraphic has changed since.
    if (Image* i = tinted_.get()) i->setTintSource(nullptr);
    tinted_ = nullptr;
}

void Button::describe(Describe<Button>& d) {
    COLOSSAL_FIELDS(d, interactable, targetGraphic, normalColor, pressedColor, disabledColor, onClick,
                    onPointerDown, onPointerUp, key, padButton);
    COLOSSAL_OPTIONAL(d, targetGraphic);
    d.readOnly("pressed", &Button::pressed);
}

}  // namespace colossal
