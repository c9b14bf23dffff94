// libFuzzer entry: every input is a scene or prefab file for the loader (see LoaderExercise.h).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "LoaderExercise.h"
#include "game.h"
#include "platform/app/EngineWiring.h"
#include "platform/core/Log.h"

namespace {
std::unique_ptr<colossal::LoaderExercise> exercise;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    colossal::registerEngineComponents();
    colossal::registerGameComponents();
    colossal::Log::setQuiet(true);
    exercise = std::make_unique<colossal::LoaderExercise>(COLOSSAL_DATA_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    exercise->run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
