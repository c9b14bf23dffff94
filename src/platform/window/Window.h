#pragma once
// The game window and its OpenGL ES 3.0 context, or an offscreen surface of the same kind (SDL's
// "offscreen" video driver over EGL, which renders on Mesa's llvmpipe without a display).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/window/PlatformEvent.h"

struct SDL_Window;

namespace colossal {

class Window {
public:
    // Returns nullptr and the reason in whyNot (when given) if there is no display for a window, or no
    // GL ES 3.0 context can be made.
    static std::unique_ptr<Window> create(bool offscreen, int width = 1280, int height = 720,
                                          std::string* whyNot = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the platform's event queue. F11 also toggles fullscreen here (the key event is still
    // reported). Pointer positions are in drawable (framebuffer) pixels with y measured from the top.
    std::vector<PlatformEvent> poll();
    // A point in window coordinates (what the mouse reports) in drawable pixels: on a HiDPI screen the
    // drawable has more pixels than the window has points.
    static Vec2 toDrawable(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

    void swap();  // presents the back buffer (no-op offscreen)
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setFullscreen(bool on);
    bool fullscreen() const;
    void setTitle(const std::string& title);
    void setTextInput(bool on);  // text events on or off (on by default in a window)

    bool offscreen() const { return offscreen_; }
    int width() const;  // drawable size in pixels
    int height() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = true;
    unsigned subsystems_ = 0;
    std::vector<void*> pads_;  // open SDL game controllers
};

}  // namespace colossal
