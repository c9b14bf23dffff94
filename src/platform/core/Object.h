#pragma once
// Scene objects: a name, tag, layer, active flag, a transform, ordered children and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace colossal {

class Component;
class Object;
class Scene;
struct TypeInfo;
class Transform;

// Told when code moves a transform it watches, or changes the layer of the object it belongs to. A
// facility that mirrors transforms (physics) watches only the objects it follows, so it never has to
// scan the rest of the scene for changes.
class TransformWatcher {
public:
    // reparented: the transform now hangs under another parent.
    virtual void transformChanged(Transform& t, bool reparented) = 0;
    virtual void layerChanged(Object&) {}

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Object& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        changed();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }
    // Local values, one notification: what an animation writes to a limb each frame.
    void setLocalPose(Vec3 p, Quat q) {
        localPosition_ = p;
        localRotation_ = q.normalized();
        changed();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    // World placement, composed down from the root once and cached until this transform or one above
    // it changes.
    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }

    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;
    void setParent(Transform* parent, bool keepWorld = true);

    // One watcher per transform (the physics world); null when nobody watches.
    void setWatcher(TransformWatcher* w) { watcher_ = w; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class Object;
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const World& world() const {
        if (worldStale_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    // Marks this subtree's cached world placements stale. A stale transform's descendants are all stale
    // (a transform is refreshed only after its parent), so the walk stops at the first stale one.
    void invalidate();
    void changed(bool reparented = false) {
        invalidate();
        if (watcher_) watcher_->transformChanged(*this, reparented);
    }
    Object& owner_;
    TransformWatcher* watcher_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable World world_;
    mutable bool worldStale_ = true;
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* child(int index) const;
    Object* findChild(const std::string& name) const;
    // "A/B/C" below this object.
    Object* findPath(const std::string& relativePath) const;
    // "/Root/A/B" from the scene root.
    std::string path() const;
    void setParent(Object* newParent, bool keepWorld = true);
    // Takes ownership of a subtree built outside the scene (a prefab copy) as the last child.
    Object* adoptChild(std::unique_ptr<Object> child);
    Object* createChild(const std::string& name);
    Scene* scene() const;
    // True when this object's scene is open, so lifecycle hooks run.
    bool live() const;
    bool isSceneRoot() const { return sceneOwner_ != nullptr; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren(out);
    }
    Component* getComponent(const TypeInfo& type) const;
    // Adds a component; on an object already active it is created and enabled at once.
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent();

    Lifetime& lifetime() { return lifetime_; }
    bool destroyed() const { return !lifetime_.alive(); }
    bool awoken() const { return awoken_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void attachComponent(std::unique_ptr<Component> c);
    // Runs awake/onEnable/onDisable for this subtree after a change of activeInHierarchy.
    void propagateActive(bool nowActive);

    Transform transform_{*this};
    int layer_ = 0;
    bool active_ = true;
    bool awoken_ = false;
    Object* parent_ = nullptr;
    Scene* sceneOwner_ = nullptr;  // set on a scene's root only
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
};

inline Lifetime& lifetimeOf(Object* o) { return o->lifetime(); }
inline Lifetime& lifetimeOf(Transform* t) { return t->object().lifetime(); }

}  // namespace colossal
