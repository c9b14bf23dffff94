// The tests' main: the same component types as the game's main, then the tests' own.
#include <gtest/gtest.h>

#include "TestRegistry.h"
#include "game.h"
#include "game/level/TestLevelSetup.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/app/EngineWiring.h"
#include "platform/core/TestComponents.h"
#include "platform/ui/UiTestKit.h"

namespace colossal::test {

void registerTestComponents() { COLOSSAL_COMPONENTS(Recorder, Linker, UiProbe, AnimProbe, TestLevelSetup); }

}  // namespace colossal::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    colossal::registerEngineComponents();
    colossal::registerGameComponents();
    colossal::test::registerTestComponents();
    return RUN_ALL_TESTS();
}
