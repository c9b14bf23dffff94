// Emitter counts, sizes and durations are refused outside their declared ranges, not wrapped or kept:
// 4294967296 particles read back 0 and a burst of 2147483647 stalled the game.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal {
namespace {

TEST(EmitterRanges, NumbersOutsideTheDeclaredRangeAreDataErrors) {
    struct Case {
        const char* field;
        const char* json;
        bool ok;
    };
    for (const Case& c : {Case{"maxParticles", "100", true}, Case{"maxParticles", "20000", true},
                          Case{"maxParticles", "4294967296", false}, Case{"maxParticles", "2147483648", false},
                          Case{"maxParticles", "-5", false}, Case{"maxParticles", "20001", false},
                          Case{"burst", "2147483647", false}, Case{"burst", "30", true},
                          Case{"duration", "-1", false}, Case{"duration", "1e30", false},
                          Case{"lifetime", "[0.5, 2]", true}, Case{"lifetime", "[0.5, 1e9]", false},
                          Case{"startSize", "-0.1", false}, Case{"angle", "181", false}}) {
        ParticleEmitter e;
        const FieldInfo* f = Registry::of<ParticleEmitter>().findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        const Json before = f->get(e);
        std::string error;
        try {
            f->set(e, Json::parse(c.json), nullptr);
        } catch (const DataError& err) {
            error = err.what();
        }
        EXPECT_EQ(error.empty(), c.ok) << c.field << " = " << c.json << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find("outside"), std::string::npos) << error;
            EXPECT_EQ(f->get(e), before) << c.field << " changed on a refused value";
        }
    }
}

}  // namespace
}  // namespace colossal
