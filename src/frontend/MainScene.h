#pragma once
// The main menu. For now only the coin display cache that every front-end screen refreshes from the
// stored coins ("Score") when it opens.
#include "platform/core/Component.h"

namespace colossal {

class MainScene : public Component {
public:
    static inline int score = 0;

    static void describe(Describe<MainScene>& d) { d.staticField("score", &MainScene::score); }
};

}  // namespace colossal
