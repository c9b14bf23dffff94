// The player hears of a store that cannot save once, on screen, and refused writes are retried.
#include <gtest/gtest.h>

#include "platform/app/EngineWiring.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SavingWatch.h"
#include "platform/ui/NoticeBoard.h"

namespace colossal {
namespace {

// A store whose disk the test fills and empties; a retry succeeds once the disk has room.
class FakeStore final : public PrefStore {
public:
    int getInt(const std::string&, int d) override { return d; }
    bool setInt(const std::string&, int) override { return problem.empty(); }
    bool hasKey(const std::string&) override { return false; }
    std::vector<std::pair<std::string, int>> all() override { return {}; }
    const std::string& saveProblem() const override { return problem; }
    bool retrySaving() override {
        ++retries;
        if (room) problem.clear();
        return problem.empty();
    }
    std::string problem;
    bool room = false;
    int retries = 0;
};

TEST(SavingWatch, TellsOncePerProblemAndRetriesEveryFewSecondsUntilSaved) {
    Engine engine;
    installEngineSystems(engine);
    FakeStore store;
    engine.prefs = &store;
    std::vector<std::string> notices;
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "notice") notices.push_back(e.value("text", ""));
    });
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) engine.frame(0.1);
    };
    NoticeBoard* board = engine.system<NoticeBoard>();
    ASSERT_NE(board, nullptr);

    run(2);
    EXPECT_TRUE(notices.empty());
    store.problem = "disk full";
    run(1);
    EXPECT_EQ(notices, std::vector<std::string>{"progress cannot be saved: disk full"});
    EXPECT_EQ(board->text(), "progress cannot be saved: disk full");
    EXPECT_GT(board->opacity(engine.time().realtime), 0.9f);
    run(12);  // still full: retried every 5 s, told no more, the notice gone from the screen
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(store.retries, 2);
    EXPECT_EQ(board->opacity(engine.time().realtime), 0);
    store.room = true;
    run(5);
    EXPECT_EQ(store.retries, 3);
    EXPECT_TRUE(store.problem.empty());
    store.problem = "read-only";  // a new problem is told again
    run(1);
    EXPECT_EQ(notices.back(), "progress cannot be saved: read-only");
    EXPECT_EQ(notices.size(), 2u);
    Log::setSink(nullptr);
    engine.prefs = nullptr;
}

}  // namespace
}  // namespace colossal
