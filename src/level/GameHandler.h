#pragma once
// The level's points keeper: rounds the points into currentscore every frame and, once the counting
// objective is met, runs the score check. It holds its own dialogue part (its HUD references point
// at the same objects as the dialogue controller's) but never publishes itself nor sets up objectives.
#include <vector>

#include "level/LevelDialogue.h"
#include "platform/core/Component.h"

namespace colossal {

class GameHandler : public Component {
public:
    LevelDialogue dialogue{*this};
    std::vector<int> levelSettings;
    int Camswitcher = 0;  // presses of the camera-turn button
    Ref<Text> SText;      // shows currentscore
    Ref<Text> Level;      // shows the level in play

    static inline int currentscore = 0;  // the points rounded down: shown, checked, paid

    void start() override;
    void update() override;
    void ScoreChecker();
    void success();
    void CamRotate();
    static void describe(Describe<GameHandler>& d);
};

}  // namespace colossal
