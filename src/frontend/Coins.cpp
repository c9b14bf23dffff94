/*
 * Both functions show MainScene::score, but refreshCoins first overwrites it from the prefs,
 * dropping any value that was not stored.
 */
#include "frontend/Coins.h"

#include <string>

#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void refreshCoins(const Ref<Text>& text) {
    MainScene::score = prefs::get(keys::kScore);
    showCoins(text);
}

void showCoins(const Ref<Text>& text) { setText(text, std::to_string(MainScene::score)); }

}  // namespace colossal
