#pragma once
// The level's points keeper: a dialogue controller (its fields point at the same HUD objects) that
// rounds the points into currentscore every frame and, once the counting objective is met, runs the
// score check. Its creation and start are its own: it never publishes itself nor sets up objectives.
#include <vector>

#include "level/Game_Dailogue.h"

namespace colossal {

class GameHandler : public Game_Dailogue {
public:
    std::vector<int> levelSettings;
    int Camswitcher = 0;  // presses of the camera-turn button
    Ref<Text> SText;      // shows currentscore
    Ref<Text> Level;      // shows the level in play

    static inline int currentscore = 0;  // the points rounded down: shown, checked, paid

    void awake() override {}
    void start() override;
    void update() override;
    void ScoreChecker();
    void success();
    void CamRotate();
    static void describe(Describe<GameHandler>& d);
};

}  // namespace colossal
