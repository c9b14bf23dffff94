#include "platform/input/InputSystem.h"

namespace colossal {

void InputSystem::setAxis(const std::string& name, float value) { axes_[name] = value; }
void InputSystem::setButton(const std::string& name, bool down) { buttons_[name] = down; }
void InputSystem::setKey(const std::string& name, bool down) { keys_[name] = down; }
float InputSystem::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}
bool InputSystem::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second;
}
bool InputSystem::buttonDown(const std::string&) const { return false; }
bool InputSystem::buttonUp(const std::string&) const { return false; }
bool InputSystem::key(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second;
}

}  // namespace colossal
