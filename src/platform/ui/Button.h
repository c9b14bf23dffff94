#pragma once
// A pressable control: tints its target image (normal, pressed, disabled) and makes the calls bound
// to its press, its release and its click. Not interactable, it takes no presses and shows the
// disabled tint; a pointer already holding it still gets its release.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Binding.h"
#include "platform/ui/PointerHandler.h"

namespace colossal {

class Image;

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // empty: the Image on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Binding onClick, onPointerDown, onPointerUp;
    // A keyboard key (the window's name: "escape", "p") that presses the button as a finger would,
    // while the button is shown and within reach.
    std::string key;
    // A gamepad button (SDL's name: "b", "leftshoulder", "start") that presses it in the same way.
    std::string padButton;

    bool pressed() const { return pressedBy_ > 0; }
    // The colour the target image is multiplied by now.
    Color tint() const;

    PointerRole pointerRole() const override {
        return interactable ? PointerRole::Take : PointerRole::Refuse;
    }
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;
    void pointerClick(const PointerEvent&) override;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Button>& d);

private:
    Image* graphic() const;
    int pressedBy_ = 0;  // pointers holding it
    Ref<Image> tinted_;
};

}  // namespace colossal
