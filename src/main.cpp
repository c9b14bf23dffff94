// colossal: the game in a window, or headless and offscreen for scripts, checks and benchmarks.
#include "platform/console/App.h"

#ifndef COLOSSAL_DATA_DIR
#define COLOSSAL_DATA_DIR ""
#endif

int main(int argc, char** argv) { return colossal::runMain(argc, argv, COLOSSAL_DATA_DIR); }
