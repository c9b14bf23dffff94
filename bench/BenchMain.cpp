// The benchmarks' main: the same component types as the game's main.
#include <benchmark/benchmark.h>

#include "game.h"
#include "platform/app/EngineWiring.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    colossal::registerEngineComponents();
    colossal::registerGameComponents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
