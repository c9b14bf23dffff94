#pragma once
// Pointer routing to UI controls. (Interface first; the UI toolkit fills it in.)
#include <string>

#include "platform/core/System.h"

namespace colossal {

class Object;

class UiSystem : public System {
public:
    // Press, release and click on a control as a pointer would; false with a reason when the control
    // is inactive, missing or not interactable.
    bool press(Object& control, std::string* why);
    bool release(Object& control, std::string* why);
    bool click(Object& control, std::string* why);
};

}  // namespace colossal
