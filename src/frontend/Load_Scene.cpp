#include "frontend/Load_Scene.h"

#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace colossal {

void Load_Scene::start() { engine().setTimeScale(1); }

void Load_Scene::load_screen(int sceneIndex) { startSequence(loading(sceneIndex)); }

Sequence Load_Scene::loading(int sceneIndex) {
    engine().setTimeScale(1);
    setShown(load, true);
    asyn = engine().loadSceneAsync(sceneIndex);
    if (asyn) asyn->allowSceneActivation = false;  // null: not in the build list, the screen reopens
    while (!stepHeldLoad(asyn.get(), filling.get())) co_await nextFrame();
}

void Load_Scene::Chating() { startSequence(typing()); }

// One character (a whole UTF-8 sequence) at a time, after whatever the text already holds.
Sequence Load_Scene::typing() {
    const std::string line = sentences;
    size_t i = 0;
    while (i < line.size()) {
        size_t len = 1;
        while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
        if (!dailog) co_return;
        dailog->text += line.substr(i, len);
        i += len;
        co_await seconds(TypingSpeed);
    }
}

}  // namespace colossal
