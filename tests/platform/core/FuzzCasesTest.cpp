// Every input the loader fuzzer ever broke on, replayed through the same exercise in the test suite
// (and so under the sanitizer build): each must be refused or built, never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/LoaderExercise.h"

namespace colossal {
namespace {

TEST(FuzzCases, EverySavedCaseIsRefusedOrBuiltCleanly) {
    LoaderExercise exercise(COLOSSAL_DATA_DIR);
    int cases = 0;
    for (const auto& e : std::filesystem::directory_iterator(COLOSSAL_FIXTURES_DIR "/fuzz")) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(e.path().filename().string());
        exercise.run(text.str());
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace colossal
