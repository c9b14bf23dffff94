#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "platform/render/particles/ParticleSystem.h"

namespace colossal {
namespace {

TEST(FxPrefabs, PassTheDataChecker) {
    for (const std::string& e : SceneLibrary(COLOSSAL_DATA_DIR).checkAll())
        EXPECT_EQ(e.find("prefabs/fx/"), std::string::npos) << e;
}

// Each effect spawned as the game spawns it, turned to an arbitrary heading, and watched for 4 s.
TEST(FxPrefabs, EachEffectLastsAndMovesAsTheGameNeeds) {
    enum Motion { Rises, Ahead, Anywhere };
    struct Case {
        const char* file;
        bool loops;       // still burning after 4 s
        bool endsItself;  // gone within 3 s (the game destroys some copies itself, never sooner)
        bool showingAtOneSecond;
        Motion motion;
    };
    const Case cases[] = {
        {"prefabs/fx/fire_breath.json", true, false, true, Ahead},
        {"prefabs/fx/fire_attack.json", false, true, true, Ahead},  // the attack's copy must end itself
        {"prefabs/fx/explosion.json", false, true, true, Anywhere},
        {"prefabs/fx/dust.json", false, true, true, Rises},
        // Spent by then, but kept for the full second the gorilla waits before it may punch again.
        {"prefabs/fx/ground_punch.json", false, false, false, Anywhere},
        {"prefabs/fx/stars.json", false, true, true, Anywhere},
        {"prefabs/fx/success.json", true, false, true, Rises},
        {"prefabs/fx/fire.json", true, false, true, Rises},
        {"prefabs/fx/smoke.json", true, false, true, Rises},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Engine engine(COLOSSAL_DATA_DIR);
        engine.addSystem(std::make_unique<ParticleSystem>());
        engine.openScene(std::make_unique<Scene>("T"));
        const Quat heading = Quat::euler({0, 130, 0});
        Ref<Object> copy = engine.instantiate(Template{c.file}, {0, 0, 0}, heading);
        ASSERT_TRUE(copy);
        auto* ps = engine.system<ParticleSystem>();
        std::vector<Particle> out;
        int most = 0;
        for (int frame = 1; frame <= 240; ++frame) {
            engine.frame(1.0 / 60);
            most = std::max(most, ps->liveParticles());
            if (frame == 60) {
                if (c.showingAtOneSecond || !c.endsItself) {
                    ASSERT_TRUE(copy);
                }
                out.clear();
                ps->collect(out);
                Vec3 mean;
                for (const Particle& p : out) mean += p.position / static_cast<float>(out.size());
                if (c.showingAtOneSecond) {
                    ASSERT_FALSE(out.empty());
                }
                if (c.motion == Rises && !out.empty()) {
                    EXPECT_GT(mean.y, 0.3f);
                }
                if (c.motion == Ahead && !out.empty()) {
                    EXPECT_GT(dot(mean, heading * Vec3::forward()), 1.0f);
                }
            }
            if (frame == 180) {
                EXPECT_EQ(!copy, c.endsItself);
            }
        }
        EXPECT_GT(most, 5);
        if (c.loops) {
            ASSERT_TRUE(copy);
            EXPECT_GT(ps->liveParticles(), 0);
            for (auto& comp : copy->components())
                if (auto* e = dynamic_cast<ParticleEmitter*>(comp.get())) {
                    EXPECT_TRUE(e->isEmitting());
                }
        }
    }
}

}  // namespace
}  // namespace colossal
