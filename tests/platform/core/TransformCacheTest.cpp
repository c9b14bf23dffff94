#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace colossal::test {
namespace {

// World placement composed from the locals alone, without any cache: what a transform must answer.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose composed(const Object& o) {
    const Object* p = o.parent();
    const Transform& t = o.transform();
    if (!p || p->isSceneRoot()) return {t.localPosition(), t.localRotation(), t.localScale()};
    Pose up = composed(*p);
    return {up.position + up.rotation * (up.scale * t.localPosition()), (up.rotation * t.localRotation()).normalized(),
            up.scale * t.localScale()};
}

void expectFresh(const std::vector<Object*>& all, const char* step) {
    for (Object* o : all) {
        Pose want = composed(*o);
        const Transform& t = o->transform();
        // The cache composes exactly as the walk does, so the values are the same to the bit.
        EXPECT_EQ(t.position(), want.position) << step << ": " << o->name << " position";
        EXPECT_EQ(t.rotation(), want.rotation) << step << ": " << o->name << " rotation";
        EXPECT_EQ(t.lossyScale(), want.scale) << step << ": " << o->name << " scale";
    }
}

// Every way code changes a transform or the hierarchy, each after all placements were read (so cached):
// the placements below the change must follow, the others stay right.
TEST(TransformCache, PlacementsFollowEveryChangeAboveThem) {
    Scene scene("T");
    Object* a = scene.createObject("A");
    Object* b = a->createChild("B");
    Object* c = b->createChild("C");
    Object* d = c->createChild("D");
    Object* other = scene.createObject("Other");
    a->transform().setLocalScale({2, 2, 2});
    b->transform().setLocalPosition({1, 0, 0});
    c->transform().setLocalRotation(Quat::euler({0, 90, 0}));
    d->transform().setLocalPosition({0, 0, 3});
    other->transform().setLocalPosition({10, 0, 0});
    other->transform().setLocalRotation(Quat::euler({30, 0, 0}));
    std::vector<Object*> all{a, b, c, d, other};

    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"move the root", [&] { a->transform().setLocalPosition({0, 5, 0}); }},
        {"turn the root", [&] { a->transform().rotate({0, 45, 0}); }},
        {"scale the root", [&] { a->transform().setLocalScale({1, 3, 1}); }},
        {"turn a middle one", [&] { b->transform().setLocalEulerAngles({0, 0, 20}); }},
        {"place a middle one in the world", [&] { c->transform().setPosition({4, 4, 4}); }},
        {"turn a middle one in the world", [&] { c->transform().setRotation(Quat::euler({10, 20, 30})); }},
        {"pose a leaf", [&] { d->transform().setLocalPose({1, 2, 3}, Quat::euler({0, 10, 0})); }},
        {"re-parent keeping the world", [&] { c->setParent(other); }},
        {"move the new parent", [&] { other->transform().translate({0, -2, 0}); }},
        {"re-parent without keeping the world", [&] { c->setParent(a, false); }},
        {"move the old parent", [&] { other->transform().setLocalPosition({-7, 0, 0}); }},
        {"to the scene root", [&] { b->setParent(nullptr); }},
        {"adopt a detached subtree", [&] {
             auto e = std::make_unique<Object>("E");
             e->transform().setLocalPosition({0, 1, 0});
             (void)e->transform().position();  // cached while detached, at the top of its own tree
             all.push_back(other->adoptChild(std::move(e)));
         }},
        {"move above the adopted one", [&] { other->transform().setLocalScale({2, 1, 2}); }},
    };
    expectFresh(all, "set up");
    for (const auto& s : steps) {
        s.change();
        expectFresh(all, s.step);
    }
}

}  // namespace
}  // namespace colossal::test
