#pragma once
// The front-end screens show the coins through the coin display cache (MainScene::score).
#include "platform/core/Component.h"

namespace colossal {

class Text;
// Copies the stored coins ("Score") into the cache and shows them in `text`.
void refreshCoins(const Ref<Text>& text);
// Shows the cache as it stands.
void showCoins(const Ref<Text>& text);

}  // namespace colossal
