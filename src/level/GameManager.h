#pragma once
// The creature-death failure path: the fail dialog follows the death after a delay, and the
// dialog's controls lead home, restart the level or move on.
#include "platform/core/Component.h"

namespace colossal {

class GameManager : public Component {
public:
    static inline Ref<GameManager> instance;

    void awake() override;
    void onDestroy() override;
    void OnFailAfter(float seconds);
    void OnFail();
    void OnTapMain();
    void OnTapRestart();
    void OnTapNext();
    static void describe(Describe<GameManager>& d) {
        COLOSSAL_OPS(d, OnFailAfter, OnFail, OnTapMain, OnTapRestart, OnTapNext);
        COLOSSAL_STATICS(d, instance);
    }

    static constexpr int kSelectionScene = 2;  // "DinoSelection"
    static constexpr int kEnv1LevelScene = 4;

private:
    void playDialogButtonSound();
};

}  // namespace colossal
