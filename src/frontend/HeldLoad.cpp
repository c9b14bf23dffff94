#include "frontend/HeldLoad.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace colossal {

bool stepHeldLoad(SceneLoad* load, Image* bar) {
    if (!load || load->isDone || load->failed) return true;
    if (bar) bar->setFillAmount(load->progress);
    if (load->progress >= kSceneReady) {
        if (bar) bar->setFillAmount(1);
        load->allowSceneActivation = true;
    }
    return false;
}

Json sceneLoadJson(const std::shared_ptr<SceneLoad>& load) {
    if (!load) return nullptr;
    return {{"name", load->name},
            {"index", load->buildIndex},
            {"progress", load->progress},
            {"allowSceneActivation", load->allowSceneActivation},
            {"isDone", load->isDone}};
}

}  // namespace colossal
