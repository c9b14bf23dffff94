/*
 * Plays the splash as a chain of delayed calls, each step setting a trigger and scheduling the
 * next by name. Counted from beginSplash, the steps fall at 5, 6 and 11 seconds, and the last one
 * loads the next scene.
 */
#include "frontend/StartImagecontroller.h"

#include "frontend/Visibility.h"
#include "frontend/WebLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void StartImagecontroller::awake() {
    // Consent stored by an earlier start skips the dialog; otherwise nothing is scheduled until
    // On_AgreeButton.
    if (prefs::get(keys::kGdprConsentAd) == 1) beginSplash();
}

void StartImagecontroller::On_AgreeButton() {
    prefs::set(keys::kGdprConsentAd, 1);
    beginSplash();
}

// This link does not test the network.
void StartImagecontroller::On_PrivacyButton() { openWebLink(WebLink::PrivacyPolicy, false); }

void StartImagecontroller::beginSplash() {
    setShown(PrivacyObj, false);
    setShown(startimage, true);
    trigger("fadeout");
    // The string must match a method name listed in describe, so renaming a step means changing
    // both.
    invoke("companyimagefadein", kPictureSeconds);
}

void StartImagecontroller::companyimagefadein() {
    trigger("fadein");
    invoke("load_gameimage", kFadeSeconds);
}

void StartImagecontroller::load_gameimage() {
    setShown(GameImg, true);
    trigger("fadeout");
    invoke("gameimagefadein", kPictureSeconds);
}

void StartImagecontroller::gameimagefadein() {
    trigger("fadein");
    engine().loadScene(1);
}

void StartImagecontroller::trigger(const char* name) {
    if (!startimage) return;
    if (auto* anim = need<Animator>(*startimage)) anim->setTrigger(name);
}

}  // namespace colossal
