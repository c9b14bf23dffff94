#pragma once
// The app runner: builds the engine and its services from the command line and runs a script, a
// benchmark, the data check or the windowed game.
#include <string>

#include "platform/console/AppOptions.h"

namespace colossal {

// The process exit code: 0 fine, 1 a failed expect or a failure to start, 2 a bad command line.
int runApp(const AppOptions& options, const std::string& defaultDataDir);
// The command line as main receives it; builtInDataDir is the data directory of the build tree.
int runMain(int argc, char** argv, const std::string& builtInDataDir);

}  // namespace colossal
