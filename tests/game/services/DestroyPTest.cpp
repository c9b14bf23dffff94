/*
 * Checks when a DestroyP component takes its object out of the scene, by stepping a MenuScene
 * frame by frame and reading Ref handles, which turn false once the object is gone. One test runs
 * three delays side by side, the other an object woken late under a stopped clock.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "city/DestroyP.h"

namespace colossal::test {
namespace {

TEST_F(MenuScene, DestroyPRemovesItsObjectValueSecondsAfterItStarts) {
    struct Case {
        float value;
        int aliveAfter;  // frames at 60 a second
        int goneAfter;
    };
    // At 60 frames a second 0.5 falls due at frame 30, so looking at 29 and 32 leaves room for
    // rounding in the summed frame times.
    const Case cases[] = {{1, 59, 62}, {0.5f, 29, 32}, {0, 0, 1}};
    Object* objects[3];
    for (int i = 0; i < 3; ++i) {
        objects[i] = make("Puff" + std::to_string(i));
        objects[i]->addComponent<DestroyP>()->value = cases[i].value;
    }
    Ref<Object> refs[3] = {objects[0], objects[1], objects[2]};
    open();
    // Frame 0 looks before any stepping, which the zero delay needs: still there at 0, gone at 1.
    for (int f = 0; f <= 62; ++f) {
        if (f > 0) frames(1);
        for (int i = 0; i < 3; ++i) {
            if (f == cases[i].aliveAfter) {
                EXPECT_TRUE(refs[i]) << "value " << cases[i].value << " frame " << f;
            }
            if (f == cases[i].goneAfter) {
                EXPECT_FALSE(refs[i]) << "value " << cases[i].value << " frame " << f;
            }
        }
    }
}

TEST_F(MenuScene, DestroyPCountsFromStartNotFromLoadAndFollowsGameTime) {
    Object* puff = make("Puff");
    puff->setActive(false);  // woken later: the timer starts with its first frame
    puff->addComponent<DestroyP>()->value = 1;
    Ref<Object> ref(puff);
    open();
    frames(120);
    puff->setActive(true);
    engine.setTimeScale(0);
    frames(300);
    EXPECT_TRUE(ref);
    engine.setTimeScale(1);
    frames(59);
    EXPECT_TRUE(ref);
    frames(3);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace colossal::test
