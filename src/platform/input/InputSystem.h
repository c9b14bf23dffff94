#pragma once
// Named axes and buttons fed by the on-screen controls, the keyboard and gamepads.
// (Interface first; the on-screen control facility fills it in.)
#include <map>
#include <string>

#include "platform/core/System.h"

namespace colossal {

class InputSystem : public System {
public:
    int order() const override { return 5; }
    void setAxis(const std::string& name, float value);
    void setButton(const std::string& name, bool down);
    void setKey(const std::string& name, bool down);
    float axis(const std::string& name) const;
    bool button(const std::string& name) const;      // held
    bool buttonDown(const std::string& name) const;  // pressed this frame
    bool buttonUp(const std::string& name) const;    // released this frame
    bool key(const std::string& name) const;

private:
    std::map<std::string, float> axes_;
    std::map<std::string, bool> buttons_, keys_;
};

}  // namespace colossal
