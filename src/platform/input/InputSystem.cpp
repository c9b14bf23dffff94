/*
 * Merges keys, gamepads, on-screen controls and console commands into named axes and buttons.
 * Platform events and console presses wait in a queue until input() drains it and apply() routes
 * each event. Key, pad button and trigger presses go through standIn(), which offers them to
 * on-screen controls and holds the mapped button itself when no control answers. A button is held
 * while at least one source holds it, and input() stamps its press and release frames once the
 * queue is done. Axes keep one value per kind of device, and axis() reads the strongest.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/input/ControlButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace colossal {
namespace {

struct Mapping {
    const char* from;
    const char* button;
};
constexpr Mapping kKeyButtons[] = {
    {"space", "Jump"}, {"f", "Fire"}, {"left shift", "Sprint"}, {"right shift", "Sprint"}, {"e", "Up"}};
constexpr Mapping kPadButtons[] = {{"a", "Jump"}, {"x", "Fire"}, {"y", "Up"}};
constexpr Mapping kPadTriggers[] = {{"triggerright", "Sprint"}, {"triggerleft", "Up"}};
constexpr float kTriggerOn = 0.5f,
                kTriggerOff = 0.3f;  // a gap, so a trigger resting at the edge does not chatter

// Names the console may use for keys, besides the window's own.
constexpr Mapping kKeyAliases[] = {{"shift", "left shift"},
                                   {"lshift", "left shift"},
                                   {"leftshift", "left shift"},
                                   {"rshift", "right shift"},
                                   {"rightshift", "right shift"},
                                   {"spacebar", "space"},
                                   {"arrowup", "up"},
                                   {"arrowdown", "down"},
                                   {"arrowleft", "left"},
                                   {"arrowright", "right"},
                                   {"esc", "escape"}};

// Stand-in pointers of keys and pad buttons, below the console's (-1) and far from any finger.
constexpr int64_t kFirstStandInPointer = -1000;

enum SourceKind : uint64_t { kKeySource = 1, kPadSource = 2, kConsoleSource = 3, kScreenSource = 4 };

// Puts the kind in the top byte and the value's low 56 bits below it, so a key and a pad button
// stay apart even when their hashes agree. Kind 2 with value 5 gives 0x0200000000000005.
uint64_t source(SourceKind kind, uint64_t value) {
    return (static_cast<uint64_t>(kind) << 56) ^ (value & 0x00FFFFFFFFFFFFFFull);
}
uint64_t nameHash(const std::string& s) { return std::hash<std::string>{}(s); }

// Lower-cases first, then looks for an alias: "LShift" becomes "lshift" and then "left shift". A
// name without an alias comes back in lower case.
std::string normaliseKey(const std::string& name) {
    std::string s = name;
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Mapping& a : kKeyAliases)
        if (s == a.from) return a.button;
    return s;
}

// Dead zone on the stick's length, rescaled so the edge of the zone reads 0 and full tilt reads 1.
Vec2 deadZoned(Vec2 v, float zone) {
    float len = v.length();
    if (len <= zone) return {};
    // With a zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and dividing by 0.6 makes
    // k shorten the vector to 0.5. The min keeps a diagonal longer than 1 at full tilt.
    float k = std::min(1.0f, (len - zone) / (1 - zone)) / len;
    return v * k;
}

// Compares sizes but keeps the sign, so -0.8 beats 0.5. On a tie the first argument stays.
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

long InputSystem::frameNow() {
    Engine* e = Engine::current();
    return e ? e->time().frameCount : 0;
}

// ---------------------------------------------------------------- queueing

void InputSystem::queueEvent(const PlatformEvent& e) { queue_.push_back({e, {}, false}); }

void InputSystem::setAxis(const std::string& name, float value) {
    // Takes effect at once, not through the queue. The isfinite test is needed because clamp would
    // pass NaN on.
    axisState(name).value[kConsole] = std::clamp(std::isfinite(value) ? value : 0.0f, -1.0f, 1.0f);
}

void InputSystem::setButton(const std::string& name, bool down) {
    Pending p;  // built by name: g++ 12's optimiser misreads the braced form as uninitialised
    p.button = name;
    p.down = down;
    queue_.push_back(std::move(p));
}

void InputSystem::setKey(const std::string& name, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
    e.name = normaliseKey(name);
    queue_.push_back({e, {}, false});
}

void InputSystem::setPadButton(const std::string& name, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::GamepadButtonDown : PlatformEvent::Type::GamepadButtonUp;
    e.name = name;
    queue_.push_back({e, {}, false});
}

bool InputSystem::isKey(const std::string& name) { return isKeyName(normaliseKey(name)); }

void InputSystem::input() {
    std::vector<Pending> pending;
    // Emptying the queue before the walk means an event queued while these are applied waits for
    // the next input() and cannot invalidate the loop.
    pending.swap(queue_);
    for (auto& p : pending) {
        // A non-empty button name is what marks a console press; otherwise the entry is a platform
        // event.
        if (!p.button.empty()) {
            // Console presses share one source, so two presses in a row are undone by a single
            // release.
            hold(p.button, source(kConsoleSource, 0), p.down);
        } else {
            apply(p.event);
        }
    }
    // Stamping after the whole queue keeps short taps: a press and release in the same batch leave
    // both frames set, though button() already reads false. It also picks up changes made through
    // holdButton() since the last pass.
    const long now = frameNow();
    for (auto& [name, b] : buttons_) {
        if (b.wentDown) b.downFrame = now;
        if (b.wentUp) b.upFrame = now;
        b.wentDown = b.wentUp = false;
    }
}

void InputSystem::apply(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case T::KeyDown:
            if (!e.repeat) keyEvent(e.name, true);
            break;
        case T::KeyUp:
            keyEvent(e.name, false);
            break;
        case T::GamepadButtonDown:
            padButton(e.gamepad, e.name, true);
            break;
        case T::GamepadButtonUp:
            padButton(e.gamepad, e.name, false);
            break;
        case T::GamepadAxis:
            padAxis(e.gamepad, e.name, e.value);
            break;
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
        case T::Resized:
            if (Engine* engine = Engine::current())
                if (UiSystem* ui = engine->system<UiSystem>()) ui->handle(e);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- reading

float InputSystem::axis(const std::string& name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0;
    // Devices do not add up: a key at 1 against a stick at -0.6 reads 1, not 0.4.
    float v = 0;
    for (float s : it->second.value) v = larger(v, s);
    return v;
}

bool InputSystem::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && !it->second.sources.empty();
}

bool InputSystem::buttonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && isNow(it->second.downFrame);
}

bool InputSystem::buttonUp(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && isNow(it->second.upFrame);
}

bool InputSystem::key(const std::string& name) const {
    auto it = keys_.find(normaliseKey(name));
    return it != keys_.end() && it->second.held;
}

bool InputSystem::keyDown(const std::string& name) const {
    auto it = keys_.find(normaliseKey(name));
    return it != keys_.end() && isNow(it->second.downFrame);
}

bool InputSystem::keyUp(const std::string& name) const {
    auto it = keys_.find(normaliseKey(name));
    return it != keys_.end() && isNow(it->second.upFrame);
}

// ---------------------------------------------------------------- sources

void InputSystem::hold(const std::string& name, uint64_t src, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(name, ButtonState{}).first;
    ButtonState& b = it->second;
    auto at = std::find(b.sources.begin(), b.sources.end(), src);
    // Only the first source to arrive and the last to leave mark a change. With both shift keys
    // holding Sprint, letting go of one changes nothing, and a repeated press from one source is
    // not counted twice.
    if (held && at == b.sources.end()) {
        if (b.sources.empty()) b.wentDown = true;
        b.sources.push_back(src);
    } else if (!held && at != b.sources.end()) {
        b.sources.erase(at);
        if (b.sources.empty()) b.wentUp = true;
    }
}

void InputSystem::holdButton(const std::string& name, uintptr_t src, bool held) {
    hold(name, source(kScreenSource, src), held);
}

void InputSystem::keyEvent(const std::string& rawName, bool down) {
    const std::string name = normaliseKey(rawName);
    KeyState& k = keys_[name];
    // An event that repeats the known state must stop here, or it would stamp a new frame and
    // press controls again.
    if (k.held == down) return;
    k.held = down;
    (down ? k.downFrame : k.upFrame) = frameNow();
    const char* button = nullptr;
    for (const Mapping& m : kKeyButtons)
        if (name == m.from) button = m.button;
    // Keys without a mapped button are passed on too, since a Button may name the key itself.
    standIn("key:" + name, button, name, {}, source(kKeySource, nameHash(name)), down);
    updateKeyAxes();
}

void InputSystem::padButton(int pad, const std::string& name, bool down) {
    PadState& p = pads_[pad];
    static const char* const kDpad[] = {"dpleft", "dpright", "dpup", "dpdown"};
    for (int i = 0; i < 4; ++i)
        if (name == kDpad[i]) {
            // The d-pad feeds the axes only; returning before standIn() means it presses no button
            // or control.
            p.dpad[i] = down;
            updatePadAxes();
            return;
        }
    const char* button = nullptr;
    for (const Mapping& m : kPadButtons)
        if (name == m.from) button = m.button;
    // The pad number is part of both the pointer's name and the source, so letting go of "a" on
    // one pad leaves Jump held by another.
    standIn("pad" + std::to_string(pad) + ":" + name, button, {}, name,
            source(kPadSource, (static_cast<uint64_t>(pad) << 32) ^ nameHash(name)), down);
}

void InputSystem::padAxis(int pad, const std::string& name, float value) {
    PadState& p = pads_[pad];
    if (name == "leftx") p.leftX = value;
    if (name == "lefty") p.leftY = value;
    for (int i = 0; i < 2; ++i) {
        const Mapping& m = kPadTriggers[i];
        if (name != m.from) continue;
        bool& held = p.triggerHeld[i];
        // A free trigger must reach 0.5 to press, and a held one must fall below 0.3 to let go. A
        // value of 0.4 is therefore still free on the way up and still held on the way down.
        bool now = held ? value >= kTriggerOff : value >= kTriggerOn;
        // Acts on changes only. Key and pad names are left empty, so a ControlButton can take a
        // trigger press but a Button cannot.
        if (now != held)
            standIn("pad" + std::to_string(pad) + ":" + name, m.button, {}, {},
                    source(kPadSource, (static_cast<uint64_t>(pad) << 32) ^ nameHash(name)), now);
        held = now;
    }
    if (name == "leftx" || name == "lefty") updatePadAxes();
}

void InputSystem::standIn(const std::string& who, const char* button, const std::string& key,
                          const std::string& pad, uint64_t src, bool down) {
    Engine* engine = Engine::current();
    UiSystem* ui = engine ? engine->system<UiSystem>() : nullptr;
    // Each key or pad control gets a pointer on first use and keeps it, so a release names the
    // same pointer as its press. The first gets -1000, the next -1001; because the map's size
    // picks the number, removing entries would hand out duplicates.
    const int64_t pointer =
        standInPointers_
            .try_emplace(who, kFirstStandInPointer - static_cast<int64_t>(standInPointers_.size()))
            .first->second;
    // Where the press went is not remembered, so the release goes to both the button and the UI.
    // hold() ignores a source that is not holding.
    if (!down) {
        if (button) hold(button, src, false);
        if (ui) ui->releasePointer(pointer);
        return;
    }
    auto accepts = [&](const Object& o) {
        if (auto* c = o.getComponent<ControlButton>();
            button && c && c->isActiveAndEnabled() && c->buttonName == button)
            return true;
        auto* b = o.getComponent<Button>();
        if (!b || !b->isActiveAndEnabled()) return false;
        // The empty checks matter: a pad press arrives with an empty key, which would otherwise
        // match each Button that has no key set.
        return (!key.empty() && b->key == key) || (!pad.empty() && b->padButton == pad);
    };
    const UiSystem::StandIn pressed = ui ? ui->pressFor(pointer, accepts) : UiSystem::StandIn::NoControl;
    // Without a UI the answer is NoControl as well, so mapped buttons still work. On another
    // answer the button is not held here; a ControlButton that gets the pointer holds it through
    // its own publish().
    if (pressed == UiSystem::StandIn::NoControl && button) hold(button, src, true);
}

void InputSystem::updateKeyAxes() {
    auto held = [&](const char* a, const char* b) {
        auto ia = keys_.find(a), ib = keys_.find(b);
        return (ia != keys_.end() && ia->second.held) || (ib != keys_.end() && ib->second.held);
    };
    // Opposite directions cancel to 0, and holding both keys of one direction still gives 1.
    axisState("Horizontal").value[kKeys] =
        (held("right", "d") ? 1.0f : 0.0f) - (held("left", "a") ? 1.0f : 0.0f);
    axisState("Vertical").value[kKeys] = (held("up", "w") ? 1.0f : 0.0f) - (held("down", "s") ? 1.0f : 0.0f);
}

void InputSystem::updatePadAxes() {
    float h = 0, v = 0;
    for (auto& [id, p] : pads_) {
        // SDL reports the stick's y growing downwards.
        Vec2 s = deadZoned({p.leftX, -p.leftY}, kStickDeadZone);
        // The d-pad replaces the stick's value after the dead zone, one axis at a time. If
        // opposite directions are both set the later line wins: right over left, down over up.
        if (p.dpad[0]) s.x = -1;
        if (p.dpad[1]) s.x = 1;
        if (p.dpad[2]) s.y = 1;
        if (p.dpad[3]) s.y = -1;
        // The strongest pad wins on each axis, so an idle pad at 0 does not mask one in use.
        h = larger(h, s.x);
        v = larger(v, s.y);
    }
    axisState("Horizontal").value[kGamepad] = h;
    axisState("Vertical").value[kGamepad] = v;
}

void InputSystem::setJoystick(uintptr_t src, const std::string& horizontal, const std::string& vertical,
                              Vec2 value) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](auto& j) { return j.source == src; });
    if (it == joysticks_.end()) {
        joysticks_.push_back({src, horizontal, vertical, value});
    } else {
        it->value = value;
        if (it->horizontal != horizontal || it->vertical != vertical) {
            // The old names are copied before being overwritten, and their axes recomputed after,
            // so an axis this joystick has left does not keep its last tilt.
            std::string oldH = it->horizontal, oldV = it->vertical;
            it->horizontal = horizontal;
            it->vertical = vertical;
            updateJoystickAxes(oldH);
            updateJoystickAxes(oldV);
        }
    }
    updateJoystickAxes(horizontal);
    updateJoystickAxes(vertical);
}

void InputSystem::clearJoystick(uintptr_t src) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](auto& j) { return j.source == src; });
    if (it == joysticks_.end()) return;
    // Copied because erase() ends the entry. Recomputing afterwards drops each axis to 0 unless
    // another joystick still feeds it.
    std::string h = it->horizontal, v = it->vertical;
    joysticks_.erase(it);
    updateJoystickAxes(h);
    updateJoystickAxes(v);
}

void InputSystem::updateJoystickAxes(const std::string& name) {
    float v = 0;
    for (auto& j : joysticks_) {
        if (j.horizontal == name) v = larger(v, j.value.x);
        if (j.vertical == name) v = larger(v, j.value.y);
    }
    axisState(name).value[kJoystick] = v;
}

// Adds the axis on first write; axis() looks names up itself, so reading an unknown one adds
// nothing.
InputSystem::AxisState& InputSystem::axisState(const std::string& name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(name, AxisState{}).first;
    return it->second;
}

}  // namespace colossal
