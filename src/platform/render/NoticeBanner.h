#pragma once
// The notice board's message as the renderer draws it: a dark pill at the top centre, above every
// canvas and below the console, as wide as its text.
#include <string>

#include "platform/core/Math.h"

namespace colossal {

class UiDrawList;

void addNoticeBanner(UiDrawList& out, Vec2 framebuffer, const std::string& text, float opacity);

}  // namespace colossal
