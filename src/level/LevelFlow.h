#pragma once
// How a level ends and what its dialogs do: success (once a run), completion with its unlock and
// coins, failure, pause and resume, restart, Home, and Next with its creature offers.
#include "state/CreatureKind.h"

namespace colossal {

class Component;
class LevelLoading;
struct LevelHud;

class LevelFlow {
public:
    LevelFlow(Component& holder, LevelHud& hud, LevelLoading& loading)
        : holder_(holder), hud_(hud), loading_(loading) {}

    // A success check passed: unless the run has already claimed its completion, shows the success
    // effect, hides the HUD controls and calls the holder's operation `completeOp` 3 s later.
    bool succeed(const char* completeOp);
    void clearUI();
    void showUI();

    void complete();
    void failed();
    void pauseAndBank();  // pausing in Free mode pays the points in so far
    void showPause();
    void resume();
    void restart();
    void home();
    void next();
    void nextFor(const CreatureKind& kind);

private:
    void playButtonSound();

    Component& holder_;
    LevelHud& hud_;
    LevelLoading& loading_;
};

}  // namespace colossal
