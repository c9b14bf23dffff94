#pragma once
// The generic loading panel: a control starts the held load of a build index with the panel's progress
// bar, and `Chating` types a line of text into the panel while it waits.
#include <memory>
#include <string>

#include "frontend/HeldLoad.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace colossal {

struct SceneLoad;

class Load_Scene : public Component {
public:
    Ref<Object> load;  // the loading panel
    Ref<Image> filling;
    std::shared_ptr<SceneLoad> asyn;
    Ref<Text> dailog;
    std::string sentences;
    float TypingSpeed = 0.05f;  // seconds after each typed character

    void load_screen(int sceneIndex);
    void Chating();

    void start() override;

    Json asynJson() const { return sceneLoadJson(asyn); }

    static void describe(Describe<Load_Scene>& d) {
        COLOSSAL_FIELDS(d, load, filling);
        d.readOnly("asyn", &Load_Scene::asynJson);
        COLOSSAL_FIELDS(d, dailog, sentences, TypingSpeed);
        COLOSSAL_RANGE(d, 0, 60, TypingSpeed);
        COLOSSAL_OPS(d, load_screen, Chating);
    }

private:
    Sequence loading(int sceneIndex);
    Sequence typing();
};

}  // namespace colossal
