/*
 * Runs the failure route: a delayed OnFail opens the fail dialog through the published
 * GameDialogs, if there is one. The dialog's buttons play their sound through that same object and
 * then change scene.
 */
#include "level/GameManager.h"

#include "level/GameDialogs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace colossal {

void GameManager::awake() { instance = this; }

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

// OnFail is found by its operation name, so the string and the method must be renamed together.
void GameManager::OnFailAfter(float seconds) { invoke("OnFail", seconds); }

void GameManager::OnFail() {
    if (GameDialogs* dialogs = GameDialogs::instance.get()) dialogs->Dia_Failed();
}

void GameManager::playDialogButtonSound() {
    GameDialogs* dialogs = GameDialogs::instance.get();
    if (!dialogs) return;
    if (auto* source = dialogs->need<AudioSource>()) source->playOneShot(dialogs->buttonSound);
}

void GameManager::OnTapMain() {
    playDialogButtonSound();
    engine().loadScene(kSelectionScene);
}

void GameManager::OnTapRestart() {
    playDialogButtonSound();
    // The fail dialog left the time scale at 0.
    engine().setTimeScale(1);
    if (Scene* s = engine().scene()) engine().loadSceneAsync(s->name);  // not held: switches when ready
}

void GameManager::OnTapNext() {
    playDialogButtonSound();
    Scene* s = engine().scene();
    if (!s) return;
    // Scene 4 leads to the selection, scene 2; another scene leads to its successor, as 3 to 4.
    engine().loadScene(s->buildIndex == kEnv1LevelScene ? kSelectionScene : s->buildIndex + 1);
}

}  // namespace colossal
