/*
 * Turns a payment into score and a pop-up. payPoints adds to the level's score first, then hands
 * the same number to the source held in instance, which writes it into the next text of its pool.
 */
#include "city/FloatingPoint.h"

#include <cstdio>

#include "platform/ui/Text.h"
#include "state/Globalscript.h"

namespace colossal {

void FloatingPoint::start() {
    index = 0;
    instance = this;
}

void FloatingPoint::onDestroy() {
    // A later source may have taken over instance; the one going away must not clear that.
    if (instance == this) instance = nullptr;
}

std::string FloatingPoint::label(float score) {
    // %g drops trailing zeros; seven digits is all a float holds, so 0.1f reads 0.1, not 0.100000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%.7g", static_cast<double>(score));
    return buf;
}

void FloatingPoint::showFloatingText(float score) {
    if (floatingText.empty()) return;
    // Wrapped before use: with three texts the fourth showing finds 3 and starts again at 0.
    if (index < 0 || index >= static_cast<int>(floatingText.size())) index = 0;
    Text* t = floatingText[index].get();
    if (t) {
        t->object().setActive(true);
        t->text = label(score);
    }
    ++index;
}

void payPoints(float points) {
    if (!Globalscript::missionStarted) return;
    Globalscript::Score += points;
    if (FloatingPoint* fp = FloatingPoint::instance.get()) fp->showFloatingText(points);
}

void FloatingPoint::describe(Describe<FloatingPoint>& d) {
    COLOSSAL_FIELDS(d, floatingText, index);
    COLOSSAL_OPS(d, showFloatingText);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
