/*
 * A watcher attached to one transform counts plain moves and re-parentings separately while the
 * test changes that transform and its parent.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace colossal::test {
namespace {

struct CountingWatcher : TransformWatcher {
    int moves = 0, reparents = 0;
    void transformChanged(Transform&, bool reparented) override { ++(reparented ? reparents : moves); }
};

TEST(TransformWatcher, HearsEveryWayCodeMovesATransform) {
    Scene scene("T");
    Object* parent = scene.createObject("P");
    Object* o = scene.createObject("O");
    CountingWatcher w;
    o->transform().setWatcher(&w);
    Transform& t = o->transform();
    t.setLocalPosition({1, 0, 0});
    t.setLocalRotation(Quat::euler({0, 10, 0}));
    t.setLocalScale({2, 2, 2});
    t.setLocalEulerAngles({0, 20, 0});
    t.setPosition({0, 1, 0});
    t.setRotation(Quat{});
    t.rotate({0, 5, 0});
    t.translate({0, 0, 1});
    // Eight setter calls, eight reports: the world-space setters and the relative ones count once
    // each, like the local ones.
    EXPECT_EQ(w.moves, 8);
    EXPECT_EQ(w.reparents, 0);
    o->setParent(parent);
    EXPECT_EQ(w.reparents, 1);
    (void)t.position();                               // reading is not a move
    parent->transform().setLocalPosition({5, 0, 0});  // only the watched transform reports
    EXPECT_EQ(w.reparents, 1);
    // Detached before the last move, which therefore adds nothing to the count; it also leaves no
    // pointer to w, which is destroyed before the scene.
    o->transform().setWatcher(nullptr);
    t.setLocalPosition({});
    EXPECT_EQ(w.moves, 8 + 3) << "the re-parenting keeps the world pose through the setters";
}

}  // namespace
}  // namespace colossal::test
