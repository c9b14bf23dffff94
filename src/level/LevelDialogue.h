#pragma once
// The level's dialogue and HUD controller as a part of the component that carries it: the HUD
// references and the operations the scene binds, each handed to its concern (objectives, the
// level's flow and dialogs, loading). The dialogue controller and the points keeper each hold one.
#include "level/LevelFlow.h"
#include "level/LevelHud.h"
#include "level/LevelLoading.h"
#include "level/LevelObjectives.h"

namespace colossal {

class LevelDialogue : public LevelHud {
public:
    explicit LevelDialogue(Component& holder)
        : objectives(holder, *this), loading(holder, *this), flow(holder, *this, loading) {}

    LevelObjectives objectives;
    LevelLoading loading;
    LevelFlow flow;

    // Objective set-up of one kind: one table, the kind's current-level key.
    void dinoLeveling() { objectives.setUp(creatureKind(Kind::Dino)); }
    void gorillaLeveling() { objectives.setUp(creatureKind(Kind::Gorilla)); }
    void snakeLeveling() { objectives.setUp(creatureKind(Kind::Snake)); }

    // The target check, after each mission target destroyed: "Complete" 3 s after it holds.
    void checkSuccess();
    void ClearUI() { flow.clearUI(); }
    void ShowUI() { flow.showUI(); }

    void Complete() { flow.complete(); }
    void Failed() { flow.failed(); }
    void DailoguePause() { flow.pauseAndBank(); }
    void Pause_btn() { flow.showPause(); }
    void Resume_btn() { flow.resume(); }
    void Restart() { flow.restart(); }
    void Btn_Main() { flow.home(); }
    void Btn_Next() { flow.next(); }
    void dinoNextButton() { flow.nextFor(creatureKind(Kind::Dino)); }
    void gorillaNextButton() { flow.nextFor(creatureKind(Kind::Gorilla)); }
    void snakeNextButton() { flow.nextFor(creatureKind(Kind::Snake)); }
    void LoadScene() { loading.level(LevelLoading::kEnv1LevelScene); }
    void LoadScene2() { loading.level(LevelLoading::kEnv2LevelScene); }
    void LoadScene1() { loading.selection(); }

    static void describe(DescribePart<LevelDialogue>& d);
};

}  // namespace colossal
