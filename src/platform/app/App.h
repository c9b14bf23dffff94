#pragma once
// The app runner: builds the engine and its services from the command line and runs a script, a
// benchmark, the data check or the windowed game.
#include <string>

#include "platform/app/AppOptions.h"

namespace colossal {

class Engine;
struct AppHooks;

// What the program is called: the window's title (and the folder its screenshots go to), and the
// lower-case id of its folders (saved progress, sound cache, installed data) and of its messages.
struct AppIdentity {
    std::string title;
    std::string id;
};

// The program's wiring, which main hands to the runner.
struct AppWiring {
    AppIdentity identity;
    void (*registerComponents)() = nullptr;           // every component type; once, before anything
    void (*installSystems)(Engine&) = nullptr;        // the engine's systems, in frame order
    void (*installWindowHooks)(AppHooks&) = nullptr;  // what a window adds (the renderer)
    void (*installHeadlessHooks)(AppHooks&) = nullptr;  // what a headless run adds (the scene collection)
};

// The process exit code: 0 fine, 1 a failed expect or a failure to start, 2 a bad command line.
int runApp(const AppOptions& options, const std::string& defaultDataDir, const AppWiring& wiring);
// The command line as main receives it; builtInDataDir is the data directory of the build tree.
int runMain(int argc, char** argv, const std::string& builtInDataDir, const AppWiring& wiring);

}  // namespace colossal
