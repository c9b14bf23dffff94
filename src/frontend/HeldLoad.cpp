/*
 * Advances a held scene load one frame at a time and reopens the current scene when a load cannot
 * finish. Callers repeat stepHeldLoad until it returns true.
 */
#include "frontend/HeldLoad.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace colossal {

bool stepHeldLoad(SceneLoad* load, Image* bar) {
    if (!load || load->failed) {
        reopenAfterFailedLoad(load);
        return true;
    }
    if (load->isDone) return true;
    if (bar) bar->setFillAmount(load->progress);
    // Being ready is not the end: the bar jumps from 0.9 to 1 and the switch is allowed, but false
    // is still returned so that later frames can see isDone or a failure.
    if (load->progress >= kSceneReady) {
        if (bar) bar->setFillAmount(1);
        load->allowSceneActivation = true;
    }
    return false;
}

namespace {

void reopenCurrentScene() {
    Engine* engine = Engine::current();
    Scene* open = engine ? engine->scene() : nullptr;
    if (!open) return;
    // A scene with a negative build index can be reopened only through its file name; with
    // neither, nothing happens.
    if (open->buildIndex >= 0)
        engine->loadScene(open->buildIndex);
    else if (!open->file.empty())
        engine->loadSceneFile(open->file);
}

}  // namespace

void reopenAfterFailedLoad(const SceneLoad* load) {
    if (!load || !load->error.empty()) reopenCurrentScene();  // else a newer load replaced it
}

void loadBehindPanel(int buildIndex) {
    if (Engine* engine = Engine::current(); engine && !engine->loadScene(buildIndex)) reopenCurrentScene();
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
