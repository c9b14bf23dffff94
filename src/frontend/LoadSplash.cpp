/*
 * Decides from the stored consent value whether to wait on the notice or go straight to MainMenu,
 * which schedules NextScene to open build index 1.
 */
#include "frontend/LoadSplash.h"

#include "frontend/Visibility.h"
#include "frontend/WebLinks.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void LoadSplash::start() {
    engine().setTimeScale(1);
    if (prefs::get(keys::kConsent) == 1)
        MainMenu();
    else
        prefs::set(keys::kConsent, 1);
}

void LoadSplash::MainMenu() {
    setShown(consent, false);
    // The target is given by name, so the string must keep matching NextScene.
    invoke("NextScene", kNextSceneSeconds);
}

void LoadSplash::PrivacyPolicy() { openWebLink(WebLink::PrivacyPolicy, true); }

void LoadSplash::NextScene() { engine().loadScene(1); }

}  // namespace colossal
