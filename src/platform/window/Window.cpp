/*
 * Makes a window with an OpenGL ES context through SDL, on a display or offscreen, and turns SDL's
 * event queue into PlatformEvents. The order in create matters: SDL reads the driver hints while
 * it starts video, and the GL attributes while it makes the window and the context. When a step
 * fails, create returns nullptr and ~Window undoes the steps already taken. After that, poll
 * drains the queue, scales pointer positions to drawable pixels and keeps the list of open
 * controllers in pads_. The video driver, the hints and the text-input state belong to the whole
 * process, not to one Window.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/window/DriverSetUp.h"

namespace colossal {

namespace {

std::string lower(const char* s) {
    // SDL's name lookups can return null, for an axis it does not know for instance, and a
    // std::string must not be built from null.
    std::string r = s ? s : "";
    // std::tolower is undefined for negative values other than EOF, and a UTF-8 byte in a key name
    // can be negative as a plain char, hence unsigned char.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

std::string axisName(Uint8 axis) {
    // SDL calls the triggers "lefttrigger"/"righttrigger"; the input mapping uses
    // "triggerleft"/"triggerright".
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return "triggerleft";
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return "triggerright";
    return lower(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis)));
}

// Mesa's software rasteriser starts one thread per CPU of the machine, not of the cores this process
// may run on; more threads than cores only fight over them.
void fitSoftwareRasteriserToCores() {
    // A value already in the environment wins, be it the user's own or one set here by an earlier
    // create.
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t set;
    // On failure, such as a machine with more CPUs than cpu_set_t can hold, the variable stays
    // unset and Mesa chooses for itself.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    // Counts the CPUs in the affinity mask: a process held to 4 CPUs of a 64-CPU machine gets 4
    // threads.
    int cores = CPU_COUNT(&set);
    if (cores > 0) setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
}

// Reads SDL's latest error, so it has to follow the failing call directly. In create it runs
// before the return that destroys the half-made window, whose clean-up could replace the message.
bool fail(std::string* whyNot, const std::string& what) {
    if (whyNot) *whyNot = what + ": " + SDL_GetError();
    return false;
}

}  // namespace

// SDL's lookup ignores case, so the lower-case names that poll reports, such as "left shift", are
// accepted too.
bool isKeyName(const std::string& name) {
    // A table lookup in SDL, which needs no video subsystem: headless scripts may ask too.
    return !name.empty() && SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

std::unique_ptr<Window> Window::create(bool offscreen, int width, int height, std::string* whyNot) {
    const char* wanted = offscreen ? "offscreen" : nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // The video driver is chosen once per SDL_Init; we cannot mix a display and offscreen.
        const char* current = SDL_GetCurrentVideoDriver();
        // A missing driver name counts as a display: an offscreen request is then refused, and a
        // windowed one goes on.
        bool isOffscreen = current && std::strcmp(current, "offscreen") == 0;
        if (isOffscreen != offscreen) {
            if (whyNot)
                *whyNot = std::string("video already running with driver ") + (current ? current : "?");
            return nullptr;
        }
    }
    if (wanted) {
        // Override priority beats SDL_VIDEODRIVER in the environment, so an offscreen request
        // stays offscreen on a desktop too.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wanted, SDL_HINT_OVERRIDE);
    } else {
        // Hints outlive the window they were set for. Without the reset, the override from an
        // earlier offscreen create would make this window offscreen as well.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // Wayland only when there is a compositor to meet: libwayland otherwise prints its own error
        // about the runtime directory before the game says there is no display.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
        // Same GL ES path (EGL) on X11 as offscreen, so both behave alike.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    }
    // Has to come before the GL context, since Mesa reads the variable when its rasteriser starts.
    fitSoftwareRasteriserToCores();
    // Owned from here on, so each early return below runs ~Window, which frees just the parts that
    // were made.
    std::unique_ptr<Window> w(new Window());
    DriverSetUp driverSetUp;  // the context's set-up
    w->offscreen_ = offscreen;
    unsigned systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (offscreen ? 0u : SDL_INIT_GAMECONTROLLER);
    if (SDL_InitSubSystem(systems) != 0) {
        fail(whyNot, offscreen ? "no offscreen video" : "no display");
        return nullptr;
    }
    // Recorded only after success. SDL counts the users of each subsystem, so the destructor must
    // give back exactly what was started here.
    w->subsystems_ = systems;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL_VIDEODRIVER can pick a driver that shows nothing. It starts without an error, so a
    // request for a real window has to turn it down here.
    if (!offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        if (whyNot) *whyNot = std::string("no display (video driver ") + driver + ")";
        return nullptr;
    }

    // SDL applies these while it creates the window and the context, so they come before both. The
    // reset drops values left by an earlier context.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (offscreen ? 0u : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
    // Untitled until the runner names it (setTitle).
    w->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        fail(whyNot, "cannot create window");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        fail(whyNot, "cannot create an OpenGL ES 3.0 context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    w->setVsync(true);
    if (offscreen) SDL_StopTextInput();
    return w;
}

// Also runs on a window that create gave up halfway, hence the checks. The order is the reverse of
// the making: controllers and context go before the window, and the subsystems they all need go
// last.
Window::~Window() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

// Each SDL event becomes one PlatformEvent or is dropped: a case that ends in break reaches the
// push_back after the switch, while continue skips it.
std::vector<PlatformEvent> Window::poll() {
    std::vector<PlatformEvent> out;
    SDL_Event e;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    auto setPosition = [](PlatformEvent& ev, Vec2 at) {
        ev.x = at.x;
        ev.y = at.y;
    };
    // Holds ww and wh by reference, so pointer events queued after a resize are scaled with the
    // new size.
    auto drawable = [&](float x, float y) {
        return toDrawable({x, y}, {static_cast<float>(ww), static_cast<float>(wh)},
                          {static_cast<float>(width()), static_cast<float>(height())});
    };
    while (SDL_PollEvent(&e)) {
        PlatformEvent p;
        switch (e.type) {
            case SDL_QUIT:
                p.type = PlatformEvent::Type::Quit;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this one for each change of size, whoever made it, and a separate
                // RESIZED event for some of them; taking both would report a resize twice.
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                SDL_GetWindowSize(window_, &ww, &wh);
                p.type = PlatformEvent::Type::Resized;
                p.width = width();
                p.height = height();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as synthetic mouse events; the finger events carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
                p.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::PointerDown
                                                       : PlatformEvent::Type::PointerUp;
                setPosition(p, drawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                p.type = PlatformEvent::Type::PointerMove;
                setPosition(p, drawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                p.type = e.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                         : e.type == SDL_FINGERUP ? PlatformEvent::Type::PointerUp
                                                  : PlatformEvent::Type::PointerMove;
                // Moves finger ids up by one, so finger 0 is reported as pointer 1. Mouse events
                // leave pointerId at its default.
                p.pointerId = static_cast<int64_t>(e.tfinger.fingerId) + 1;
                // SDL gives finger positions as fractions of the window: 0.5 in a window 1280 wide
                // is 640, which is then scaled like a mouse position.
                setPosition(p, drawable(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                p.type = e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
                p.name = lower(SDL_GetKeyName(e.key.keysym.sym));
                p.repeat = e.key.repeat != 0;
                if (p.name.empty()) continue;
                // Repeats are left out, or holding F11 would flip the mode back and forth.
                if (e.type == SDL_KEYDOWN && !p.repeat && e.key.keysym.sym == SDLK_F11)
                    setFullscreen(!fullscreen());
                break;
            case SDL_TEXTINPUT:
                p.type = PlatformEvent::Type::Text;
                p.name = e.text.text;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device, which is a device index; for a removed one, below, it is
                // the instance id, so the removal has to search the open pads.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
                continue;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                    auto* pad = static_cast<SDL_GameController*>(*it);
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                        SDL_GameControllerClose(pad);
                        // The erase invalidates the iterator, so the loop must end here.
                        pads_.erase(it);
                        break;
                    }
                }
                continue;
            case SDL_CONTROLLERAXISMOTION: {
                p.type = PlatformEvent::Type::GamepadAxis;
                p.name = axisName(e.caxis.axis);
                p.gamepad = e.caxis.which;
                // The raw range is -32768 to 32767, so full left gives about -1.00003 and is
                // clamped to -1.
                p.value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                p.type = e.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Type::GamepadButtonDown
                                                            : PlatformEvent::Type::GamepadButtonUp;
                p.name = lower(SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button)));
                p.gamepad = e.cbutton.which;
                break;
            default:
                continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

Vec2 Window::toDrawable(Vec2 p, Vec2 window, Vec2 drawable) {
    // A window without a size gives no scale; returning the point as it is avoids a division by
    // zero.
    if (window.x <= 0 || window.y <= 0) return p;
    // With a window 1280 wide and a drawable 2560 wide, x = 100 becomes 200.
    return {p.x * drawable.x / window.x, p.y * drawable.y / window.y};
}

void Window::swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

void Window::setVsync(bool on) {
    vsync_ = on;
    // If the driver refuses vsync, vsync() reports false. Offscreen the wish is only stored, as
    // swap presents nothing there.
    if (!offscreen_ && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) vsync_ = false;
}

void Window::setFullscreen(bool on) {
    if (offscreen_) return;
    // The desktop kind covers the screen at its present resolution, without a change of display
    // mode.
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// SDL keeps a single text-input state, so this is not limited to one Window.
void Window::setTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace colossal
