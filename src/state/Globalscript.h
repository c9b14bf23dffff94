#pragma once
// The play state a level's components share: points, the objective counters and targets, and the
// HUD's points text. Static, so it outlives the scene that set it; only the level start resets it.
#include "platform/core/Component.h"

namespace colossal {

class Globalscript : public Component {
public:
    static inline float Score = 0;  // points with fractions; the HUD and the coins take it rounded down
    static inline int pedestriansCount = 0;
    static inline int animalsCount = 0;
    static inline int busesCount = 0;
    static inline int buildingsCount = 0;
    static inline int totalTarget = 0;   // animals (levels 1-3) or buses (4-10); 0 for none
    static inline int totalTarget1 = 0;  // people (levels 1-3) or buildings (4-10); 0 for none
    static inline int Scoretarget = 0;   // shown on the HUD only; the score check reads "SuccessScore"
    static inline int points = 0;
    static inline int totalPoints = 0;
    static inline bool checkMovement = false;  // the creature is on the ground and moving
    // False while a level's briefing (or the first level's tutorial opening) is still up: until then
    // nothing scores, nobody is eaten and no enemy catches the creature. Only the briefing holds it.
    static inline bool missionStarted = true;

    static void describe(Describe<Globalscript>& d) {
        COLOSSAL_STATICS(d, Score, pedestriansCount, animalsCount, busesCount, buildingsCount, totalTarget,
                         totalTarget1, Scoretarget, points, totalPoints, checkMovement, missionStarted);
    }
};

}  // namespace colossal
