// colossal: the game in a window, or headless and offscreen for scripts, checks and benchmarks.
//
// The program's wiring, all of it: the component types that scene files and the console name, the
// engine's systems in the order every frame runs them, and what a window or a headless run adds.
#include "game.h"
#include "platform/app/App.h"
#include "platform/app/EngineWiring.h"
#include "platform/render/HeadlessRender.h"
#include "platform/render/RenderHooks.h"

#ifndef COLOSSAL_DATA_DIR
#define COLOSSAL_DATA_DIR ""
#endif

int main(int argc, char** argv) {
    colossal::AppWiring wiring;
    wiring.identity = colossal::gameIdentity();
    wiring.registerComponents = [] {
        colossal::registerEngineComponents();
        colossal::registerGameComponents();
    };
    wiring.installSystems = colossal::installEngineSystems;
    wiring.installWindowHooks = colossal::installRendererHooks;
    wiring.installHeadlessHooks = colossal::installHeadlessRendererHooks;
    return colossal::runMain(argc, argv, COLOSSAL_DATA_DIR, wiring);
}
