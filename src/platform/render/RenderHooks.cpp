// Plugs the renderer into the app runner: once a window or offscreen surface exists it gets a GL ES
// backend and a RenderSystem, the console overlay, F12 screenshots (into the player's pictures
// folder), the render time for benchmarks and the quality presets. Headless runs never reach here.
#include "platform/render/RenderHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>

#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/render/ConsoleOverlay.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/system/SystemServices.h"
#include "platform/window/AppHooks.h"
#include "platform/window/PlatformEvent.h"
#include "platform/window/Window.h"

namespace colossal {
namespace {

struct Attached {
    std::future<SpriteAtlasImage> atlas;  // drawn while the window is made
    std::unique_ptr<RenderBackend> backend;
    RenderSystem* system = nullptr;  // owned by the engine
    std::unique_ptr<ConsoleOverlay> overlay;
};

Attached& attached() {
    static Attached a;
    return a;
}

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The folder desktops name in user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures"), or "".
std::string picturesDirOfUserDirs(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return "";
}

// The player's pictures folder ($XDG_PICTURES_DIR, else the desktop's, else ~/Pictures), in which
// screenshots go to a folder of the program's own (named as its title), never the working directory.
fs::path screenshotDir(const std::string& title) {
    const std::string home = environment("HOME");
    std::string pictures = environment("XDG_PICTURES_DIR");
    if (pictures.empty() || pictures[0] != '/') pictures = picturesDirOfUserDirs(home);
    if (pictures.empty() || pictures[0] != '/') pictures = home + "/Pictures";
    return fs::path(pictures) / title;
}

// <pictures>/Title/id-YYYYMMDD-HHMMSS.png, numbered when taken within one second; the whole path, so
// that the message says where it went. Empty (and why) when the folder cannot be made.
std::string screenshotName(const AppContext& ctx, std::string* why) {
    const fs::path dir = screenshotDir(ctx.title);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        *why = "cannot create " + dir.string() + ": " + ec.message();
        return "";
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    fs::path name = dir / (ctx.id + "-" + stamp + ".png");
    for (int n = 2; fs::exists(name, ec); ++n)
        name = dir / (ctx.id + "-" + stamp + "-" + std::to_string(n) + ".png");
    return name.string();
}

void attach(AppHooks& hooks, AppContext& ctx) {
    Attached& a = attached();
    a.backend = makeGlesRenderer(*ctx.window, a.atlas.valid() ? a.atlas.get() : buildSpriteAtlas());
    auto system = std::make_unique<RenderSystem>(*a.backend, ctx.window);
    a.system = system.get();
    ctx.engine.addSystem(std::move(system));

    Console& console = ctx.console;
    a.overlay = std::make_unique<ConsoleOverlay>(
        [&console](const std::string& line) { return console.execute(line); });
    a.system->overlay = [](UiDrawList& out, Vec2 fb) {
        if (ConsoleOverlay* o = attached().overlay.get()) o->draw(out, fb);
    };

    hooks.screenshot = [](const std::string& file, std::string* why) {
        RenderBackend* b = attached().backend.get();
        if (!b) {
            if (why) *why = "the renderer has closed";
            return false;
        }
        return b->saveScreenshot(file, why);
    };
    hooks.renderMs = [] { return attached().system ? attached().system->lastRenderMs() : 0.0; };
    hooks.drawUi = [](bool on) {
        if (attached().system) attached().system->setDrawUi(on);
    };
    hooks.profilePasses = [](bool on) {
        if (attached().system) attached().system->setProfiling(on);
    };
    hooks.passMs = [] {
        std::vector<std::pair<std::string, double>> out;
        if (!attached().system) return out;
        const RenderSystem::Profile& p = attached().system->profile();
        const double n = static_cast<double>(std::max(p.frames, 1L));
        for (auto [name, ms] : {std::pair{"collect", p.collect},
                                {"map", p.map},
                                {"scene", p.scene},
                                {"ui", p.ui},
                                {"present", p.present}})
            out.emplace_back(name, ms / n);
        return out;
    };
    hooks.quality = [](int level) {
        if (attached().system) attached().system->setQuality(level);
    };
}

bool onEvent(AppContext& ctx, const PlatformEvent& e) {
    Attached& a = attached();
    if (!a.backend) return false;
    if (e.type == PlatformEvent::Type::KeyDown && e.name == "f12" && !e.repeat) {
        std::string why, file = screenshotName(ctx, &why);
        std::string said = !file.empty() && a.backend->saveScreenshot(file, &why)
                               ? "screenshot saved: " + file
                               : "screenshot failed: " + why;
        std::cerr << said << std::endl;
        if (a.overlay) a.overlay->print(said);
        return true;
    }
    // The window toggles fullscreen on F11 itself; neither key is the game's.
    const bool key = e.type == PlatformEvent::Type::KeyDown || e.type == PlatformEvent::Type::KeyUp;
    if (key && (e.name == "f11" || e.name == "f12")) return true;
    if (!a.overlay || !a.overlay->handle(e)) return false;
    // `quit` typed into the overlay ends the game as closing the window would.
    if (ctx.console.quitRequested() && ctx.engine.services) ctx.engine.services->quit();
    return true;
}

void detach(AppHooks& hooks) {
    Attached& a = attached();
    if (a.system) {
        a.system->overlay = nullptr;
        a.system->detach();
    }
    a.system = nullptr;
    a.overlay.reset();
    a.backend.reset();  // while the window's GL context still exists
    hooks.screenshot = nullptr;
    hooks.renderMs = nullptr;
    hooks.drawUi = nullptr;
    hooks.profilePasses = nullptr;
    hooks.passMs = nullptr;
    hooks.quality = nullptr;
}

}  // namespace

void installRendererHooks(AppHooks& hooks) {
    // The icons are the game's, registered before the run: their atlas is drawn on a thread of its own
    // while the driver loads and the window opens, instead of after.
    attached().atlas = std::async(std::launch::async, [] { return buildSpriteAtlas(); });
    hooks.onWindow.emplace_back([&hooks](AppContext& ctx) { attach(hooks, ctx); });
    hooks.onEvent.emplace_back(onEvent);
    hooks.onClose.emplace_back([&hooks](AppContext&) { detach(hooks); });
}

}  // namespace colossal
