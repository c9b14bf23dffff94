#pragma once
// The level's dialogue and HUD controller: at creation it shows the current creature kind's part of
// the scene and publishes itself; at start it sets up the kind's objective. Its HUD references and
// operations (objectives, the level's end and dialogs, loading) are those of its LevelDialogue part.
#include "level/LevelDialogue.h"
#include "platform/core/Component.h"

namespace colossal {

class Game_Dailogue : public Component {
public:
    LevelDialogue dialogue{*this};

    static inline Ref<Game_Dailogue> instance;
    static inline bool checkTarget = false;  // the counting objective is met: the score check runs

    void awake() override;
    void start() override;
    static void describe(Describe<Game_Dailogue>& d);
};

}  // namespace colossal
