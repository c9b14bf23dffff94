#include "frontend/Coins.h"

#include <string>

#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void refreshCoins(const Component& owner, const Ref<Text>& text, const char* field) {
    MainScene::score = prefs::get(keys::kScore);
    showCoins(owner, text, field);
}

void showCoins(const Component& owner, const Ref<Text>& text, const char* field) {
    setText(owner, text, std::to_string(MainScene::score), field);
}

}  // namespace colossal
