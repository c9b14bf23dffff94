#pragma once
// Named axes and buttons fed by the on-screen controls, the keyboard, gamepads and the console.
//
// Buttons ("Jump", "Fire", "Sprint", "Up", or any name) are held while any source holds them; the
// frame in which a button becomes held it is "down", the frame it is let go it is "up" (a press and
// release within one frame give both in that frame). Sources: on-screen ControlButtons, keys (Space
// Jump, F Fire, Left/Right Shift Sprint, E Up), gamepad buttons and triggers (A Jump, X Fire, right
// trigger Sprint, left trigger or Y Up), and the console.
//
// A key or pad button stands in for a finger on the screen: it presses the on-screen ControlButton
// of its button's name (a key also any Button whose `key` is that key, a pad button any Button whose
// `padButton` is that button), so the control's own press and release bindings run and it shows
// pressed. It does so only where a finger could (shown, not covered, taking presses); only where no
// such control is shown at all does it hold the button itself.
//
// Axes ("Horizontal", "Vertical", or any name) take the value of largest magnitude among their
// sources, each in -1..1: the on-screen joysticks, the keys (WASD or the arrows), the gamepads' left
// sticks and d-pads (with a radial dead zone), and the console's override. So a console value of 0
// does not hold a pushed joystick at 0; it only adds nothing.
//
// Edges are settled at the end of each input phase: a button let go outside it (an on-screen button
// hidden by some component's update) is "up" in the next frame, so no reader misses it. Window
// events, console keys and console buttons take effect in the next input phase; console axes at once.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/window/PlatformEvent.h"

namespace colossal {

class InputSystem : public System {
public:
    // Every event the window reports: keys and gamepads stay here; pointers and resizes go on to
    // the UiSystem, in the same order.
    void queueEvent(const PlatformEvent& e);

    // The console.
    void setAxis(const std::string& name, float value);
    void setButton(const std::string& name, bool down);
    void setKey(const std::string& name, bool down);  // key names as the window reports them
    void setPadButton(const std::string& name, bool down);  // of the first gamepad, SDL's names
    static bool isKey(const std::string& name);        // such a name, or one of the console's aliases

    float axis(const std::string& name) const;
    bool button(const std::string& name) const;      // held
    bool buttonDown(const std::string& name) const;  // pressed this frame
    bool buttonUp(const std::string& name) const;    // released this frame
    // Keys by the window's lower-case names: "w", "space", "left shift", "right", "escape"...
    bool key(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;

    // On-screen controls, at once. A source is any value unique to the holder (its address).
    void holdButton(const std::string& name, uintptr_t source, bool held);
    void setJoystick(uintptr_t source, const std::string& horizontal, const std::string& vertical,
                     Vec2 value);
    void clearJoystick(uintptr_t source);

    static constexpr float kStickDeadZone = 0.2f;

    void input() override;

private:
    enum Slot { kJoystick, kKeys, kGamepad, kConsole, kSlots };
    struct AxisState {
        float value[kSlots] = {0, 0, 0, 0};
    };
    struct Edges {
        long downFrame = -1, upFrame = -1;
    };
    struct ButtonState : Edges {
        std::vector<uint64_t> sources;
        bool wentDown = false, wentUp = false;  // since the last input phase
    };
    struct KeyState : Edges {
        bool held = false;
    };
    struct PadState {
        float leftX = 0, leftY = 0;
        bool triggerHeld[2] = {false, false};         // right, left
        bool dpad[4] = {false, false, false, false};  // left, right, up, down
    };
    struct JoystickEntry {
        uintptr_t source;
        std::string horizontal, vertical;
        Vec2 value;
    };

    void apply(const PlatformEvent& e);
    void keyEvent(const std::string& name, bool down);
    void padButton(int pad, const std::string& name, bool down);
    void padAxis(int pad, const std::string& name, float value);
    void hold(const std::string& name, uint64_t source, bool held);
    // who: "key:NAME" or "padN:NAME"; button: the named button it maps to, or null; key / pad: the
    // name a Button's `key` / `padButton` must have to be pressed by it (empty: none).
    void standIn(const std::string& who, const char* button, const std::string& key, const std::string& pad,
                 uint64_t src, bool down);
    void updateKeyAxes();
    void updatePadAxes();
    void updateJoystickAxes(const std::string& name);
    AxisState& axisState(const std::string& name);
    static long frameNow();
    static bool isNow(long frame) { return frame >= 0 && frame == frameNow(); }

    struct Pending {
        PlatformEvent event;  // a window event or a console key
        std::string button;   // set: a console button instead
        bool down = false;
    };
    std::vector<Pending> queue_;
    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::unordered_map<std::string, KeyState> keys_;
    std::map<int, PadState> pads_;
    std::vector<JoystickEntry> joysticks_;
    std::unordered_map<std::string, int64_t> standInPointers_;
};

}  // namespace colossal
