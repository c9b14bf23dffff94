// The game's UI icons: coins, locks and stars of the menus, the control buttons, the three creature
// kinds and the joystick, each drawn by code on the icon grid and registered with the sprite atlas
// under the name scenes give an Image's sprite.
#include "services/GameIcons.h"

#include "platform/render/SpriteAtlas.h"

namespace colossal {

namespace {

using namespace sdf;

Icon coin() {
    Icon i;
    i.add(circle({64, 64}, 50)).cut(ring({64, 64}, 39, 5)).cut(star({64, 64}, 22, 9.5f, 2));
    return i;
}

Icon lock() {
    Icon i;
    Sdf arch = intersect(ring({64, 78}, 23, 11), halfPlaneAbove(78));
    i.add(smoothUnion({arch, stroke({41, 56}, {41, 78}, 5.5f), stroke({87, 56}, {87, 78}, 5.5f)}, 1))
        .add(box({64, 42}, {38, 28}, 9))
        .cut(circle({64, 48}, 9))
        .cut(polygon({{59, 48}, {69, 48}, {72, 27}, {56, 27}}, 1.5f));
    return i;
}

Icon starIcon() {
    Icon i;
    i.add(star({64, 61}, 56, 23, 5));
    return i;
}

Icon tick() {
    Icon i;
    i.add(smoothUnion({stroke({28, 66}, {52, 40}, 11), stroke({52, 40}, {102, 92}, 11)}, 1));
    return i;
}

Icon pause() {
    Icon i;
    i.add(box({44, 64}, {13, 42}, 6)).add(box({84, 64}, {13, 42}, 6));
    return i;
}

Icon camera() {
    Icon i;
    i.add(box({64, 56}, {52, 34}, 11))
        .add(box({64, 92}, {20, 12}, 5))
        .cut(ring({64, 56}, 22, 7))
        .cut(circle({100, 78}, 5));
    return i;
}

Icon attack() {
    // Three claw slashes, thick in the middle and sharp at both ends.
    Icon i;
    for (int k = -1; k <= 1; ++k) {
        float dx = 25.0f * static_cast<float>(k);
        Vec2 top{80 + dx, 114 - 6.0f * k}, bottom{46 + dx, 14 + 6.0f * k};
        Vec2 mid = (top + bottom) * 0.5f;
        i.add(smoothUnion({stroke(top, mid, 1.5f, 8.5f), stroke(mid, bottom, 8.5f, 1.5f)}, 1));
    }
    return i;
}

Icon fire() {
    Icon i;
    Sdf outer = smoothUnion({stroke({64, 44}, {64, 120}, 36, 2), stroke({36, 54}, {24, 96}, 15, 2),
                             stroke({92, 54}, {104, 90}, 15, 2)},
                            6);
    i.add(outer).cut(stroke({64, 34}, {64, 92}, 22, 2)).add(stroke({64, 32}, {64, 78}, 15, 1.5f));
    return i;
}

Icon fly() {
    // A pair of feathered wings, their feathers fanning out and up from the middle.
    Icon i;
    auto wing = [](bool right) {
        auto side = [&](Vec2 p) { return right ? Vec2{128 - p.x, p.y} : p; };
        std::vector<Sdf> feathers = {
            stroke(side({58, 62}), side({8, 108}), 10, 5), stroke(side({58, 56}), side({12, 84}), 9, 5),
            stroke(side({58, 50}), side({18, 62}), 9, 5), stroke(side({58, 44}), side({28, 40}), 8, 5)};
        return smoothUnion(std::move(feathers), 2);
    };
    i.add(wing(false)).add(wing(true)).add(ellipse({64, 56}, {8, 14}));
    return i;
}

Icon up() {
    Icon i;
    i.add(polygon({{64, 114}, {20, 66}, {108, 66}}, 4)).add(box({64, 42}, {15, 30}, 4));
    return i;
}

Icon land() {
    // Down onto the ground: an arrow over a bar.
    Icon i;
    i.add(polygon({{64, 34}, {22, 76}, {106, 76}}, 4))
        .add(box({64, 96}, {14, 22}, 4))
        .add(box({64, 14}, {46, 6}, 6));
    return i;
}

Icon jump() {
    Icon i;
    for (float y : {96.0f, 66.0f})
        i.add(stroke({28, y - 20}, {64, y + 12}, 9)).add(stroke({64, y + 12}, {100, y - 20}, 9));
    i.add(box({64, 18}, {46, 6}, 6));
    return i;
}

Icon arrowLeft() {
    Icon i;
    i.add(stroke({80, 108}, {40, 64}, 13)).add(stroke({40, 64}, {80, 20}, 13));
    return i;
}

Icon arrowRight() {
    Icon i;
    i.add(mirrorX(stroke({80, 108}, {40, 64}, 13))).add(mirrorX(stroke({40, 64}, {80, 20}, 13)));
    return i;
}

Icon dino() {
    // A tyrannosaur facing right: big head and jaw, heavy legs, tiny arms, long tail.
    Icon i;
    Sdf body = smoothUnion(
        {
            ellipse({56, 62}, {30, 20}, 12),         // body
            stroke({34, 60}, {4, 34}, 15, 2.5f),     // tail
            stroke({74, 70}, {90, 88}, 15, 11),      // neck
            box({98, 94}, {20, 11}, 7),              // skull
            box({97, 77}, {15, 5}, 4),               // lower jaw
            stroke({62, 52}, {66, 30}, 14, 7),       // near thigh
            stroke({66, 30}, {60, 12}, 7, 5),        // near shin
            stroke({56, 9}, {78, 9}, 4.5f),          // near foot
            stroke({46, 50}, {44, 28}, 11, 6),       // far thigh
            stroke({44, 28}, {38, 12}, 6, 4.5f),     // far shin
            stroke({34, 9}, {52, 9}, 4),             // far foot
            stroke({80, 64}, {90, 56}, 3.5f, 2.5f),  // arm
        },
        4);
    i.add(body)
        .cut(polygon({{86, 84}, {118, 86}, {118, 80}, {92, 81}}))  // mouth
        .cut(circle({100, 98}, 3.5f));                             // eye
    return i;
}

Icon gorilla() {
    // Seen from the front: crested head with a pale face, huge shoulders, long arms on big fists.
    Icon i;
    Sdf body = smoothUnion(
        {
            circle({64, 94}, 17),                 // head
            stroke({64, 100}, {64, 114}, 13, 5),  // crest
            ellipse({64, 60}, {30, 28}),          // chest and belly
            stroke({30, 78}, {98, 78}, 16),       // shoulders
            stroke({28, 76}, {16, 30}, 14, 10),   // arms
            stroke({100, 76}, {112, 30}, 14, 10),
            circle({16, 22}, 12),
            circle({112, 22}, 12),              // fists
            stroke({50, 40}, {46, 12}, 11, 9),  // legs
            stroke({78, 40}, {82, 12}, 11, 9),
        },
        4);
    i.add(body)
        .add(ellipse({64, 89}, {12, 11}), 0.5f)  // face
        .cut(circle({58, 94}, 2.6f))
        .cut(circle({70, 94}, 2.6f))
        .cut(box({64, 99}, {11, 1.2f}, 1.2f));  // under the brow
    return i;
}

Icon snake() {
    // An S-shaped body rising to a raised head with a forked tongue.
    Icon i;
    const Vec2 path[] = {{16, 14}, {44, 16}, {66, 26}, {70, 44}, {52, 56},
                         {34, 66}, {34, 84}, {52, 94}, {74, 96}};
    const float radii[] = {2, 5, 7.5f, 9, 10, 10.5f, 11, 11, 11};
    std::vector<Sdf> parts;
    for (int k = 0; k + 1 < 9; ++k) parts.push_back(stroke(path[k], path[k + 1], radii[k], radii[k + 1]));
    parts.push_back(ellipse({86, 98}, {17, 12}, 8));
    i.add(smoothUnion(std::move(parts), 3))
        .add(stroke({100, 100}, {112, 102}, 2))
        .add(stroke({112, 102}, {120, 108}, 1.8f))
        .add(stroke({112, 102}, {121, 98}, 1.8f))
        .cut(circle({91, 104}, 3.2f));
    return i;
}

Icon joystickBase() {
    Icon i;
    i.add(circle({64, 64}, 57), 0.3f).add(ring({64, 64}, 56, 6));
    for (int k = 0; k < 4; ++k) {
        float a = static_cast<float>(k) * kPi / 2;
        Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Vec2 tip = Vec2{64, 64} + dir * 47.0f, base = Vec2{64, 64} + dir * 36.0f;
        i.add(polygon({tip, base + side * 8.0f, base - side * 8.0f}, 1.5f), 0.8f);
    }
    return i;
}

Icon joystickKnob() {
    Icon i;
    i.add(circle({64, 64}, 54), 0.9f).add(ring({64, 64}, 44, 4));
    return i;
}

struct Recipe {
    const char* name;
    IconRecipe make;
};

const Recipe kIcons[] = {
    {"coin", coin},
    {"lock", lock},
    {"star", starIcon},
    {"tick", tick},
    {"pause", pause},
    {"camera", camera},
    {"attack", attack},
    {"fire", fire},
    {"fly", fly},
    {"up", up},
    {"land", land},
    {"jump", jump},
    {"arrow_left", arrowLeft},
    {"arrow_right", arrowRight},
    {"dino", dino},
    {"gorilla", gorilla},
    {"snake", snake},
    {"joystick_base", joystickBase},
    {"joystick_knob", joystickKnob},
};

}  // namespace

void registerGameIcons() {
    for (const Recipe& r : kIcons) registerAtlasIcon(r.name, r.make);
}

}  // namespace colossal
