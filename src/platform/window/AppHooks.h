#pragma once
// Where facilities that need the window plug into the app runner: the renderer, the windowed console
// overlay, pointer and keyboard input; in a headless run, the scene collection. main's wiring fills
// them (installRendererHooks, installHeadlessRendererHooks), so the runner needs no knowledge of
// them; every hook is optional.
#include <functional>
#include <string>
#include <vector>

namespace colossal {

class Console;
class Engine;
class Window;
struct PlatformEvent;

struct AppContext {
    Engine& engine;
    Window* window;            // null in headless runs
    Console& console;          // the app's one console (scripts and the backquote overlay share it)
    const std::string& title;  // the program's name, as its window's title shows it
    const std::string& id;     // and in lower case, as its folders and files are named
};

struct AppHooks {
    // After the window or offscreen surface exists (a headless run has none: window is null) and the
    // engine has its systems and services.
    std::vector<std::function<void(AppContext&)>> onWindow;
    // Each platform event is offered in turn until one returns true (consumed). Quit is handled by the
    // runner after the hooks have seen it.
    std::vector<std::function<bool(AppContext&, const PlatformEvent&)>> onEvent;
    // Before the window closes and the engine ends.
    std::vector<std::function<void(AppContext&)>> onClose;
    // Saves the last rendered frame as PNG (the console's screenshot command, F12).
    std::function<bool(const std::string& pngPath, std::string* why)> screenshot;
    // Milliseconds the last frame spent rendering; benchmarks report update and render apart with it.
    std::function<double()> renderMs;
    // Benchmarks: frames drawn without the UI (the baseline the UI's cost is measured against), and the
    // milliseconds of each pass, each waited for to its end, over the frames since profiling began.
    std::function<void(bool on)> drawUi;
    std::function<void(bool on)> profilePasses;
    std::function<std::vector<std::pair<std::string, double>>()> passMs;
    // Applies a graphics-quality preset chosen by the game (SystemServices::setQuality).
    std::function<void(int level)> quality;
};

}  // namespace colossal
