/*
 * Gives a scene its unnamed root object and finds objects by absolute path from it.
 */
#include "platform/core/Scene.h"

namespace colossal {

Scene::Scene(std::string n, int index) : name(std::move(n)), buildIndex(index), root_(std::make_unique<Object>("")) {
    root_->sceneOwner_ = this;
}

Scene::~Scene() = default;

Object* Scene::createObject(const std::string& n, Object* parent) { return (parent ? parent : root_.get())->createChild(n); }

Object* Scene::find(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    if (path == "/") return root_.get();
    Object* o = root_->findPath(path.substr(1));
    // Only "/" itself may return the root; another path that leads back there counts as not found.
    return o == root_.get() ? nullptr : o;
}

}  // namespace colossal
