// A scene's context: one of each type, made on first use, ended with the scene after its objects'
// last hooks have run, so shared level state never leaks into the next scene.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace colossal::test {
namespace {

struct Shared {
    int value = 0;
    static inline int alive = 0;
    Shared() { ++alive; }
    ~Shared() { --alive; }
};
struct Other {
    int value = 7;
};

// Reads the context in its last hook, as a level setup withdrawing itself does.
class ContextUser : public Component {
public:
    static inline int seenAtDestroy = -1;
    void onDestroy() override { seenAtDestroy = engine().scene()->context<Shared>().value; }
    static void describe(Describe<ContextUser>&) {}
};

TEST(SceneContext, OneOfEachTypeLivesExactlyAsLongAsItsScene) {
    if (!Registry::has<ContextUser>()) Registry::add<ContextUser>("SceneContextTestUser");
    Engine engine("");
    auto first = std::make_unique<Scene>("First");
    first->createObject("User")->addComponent<ContextUser>();
    engine.openScene(std::move(first));

    Shared& s = engine.scene()->context<Shared>();
    s.value = 42;
    EXPECT_EQ(&engine.scene()->context<Shared>(), &s) << "made once";
    EXPECT_EQ(engine.scene()->context<Other>().value, 7) << "each type its own";
    EXPECT_EQ(Shared::alive, 1);

    engine.openScene(std::make_unique<Scene>("Second"));
    EXPECT_EQ(ContextUser::seenAtDestroy, 42) << "still there for the old scene's last hooks";
    EXPECT_EQ(Shared::alive, 0) << "ended with its scene";
    EXPECT_EQ(engine.scene()->context<Shared>().value, 0) << "the next scene starts afresh";
}

}  // namespace
}  // namespace colossal::test
