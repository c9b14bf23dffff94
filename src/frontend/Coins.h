#pragma once
// The front-end screens show the coins through the coin display cache (MainScene::score).
#include "platform/core/Component.h"

namespace colossal {

class Text;
// Copies the stored coins ("Score") into the cache and shows them in `text`.
void refreshCoins(const Component& owner, const Ref<Text>& text, const char* field);
// Shows the cache as it stands.
void showCoins(const Component& owner, const Ref<Text>& text, const char* field);

}  // namespace colossal
