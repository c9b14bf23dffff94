/*
 * Runs the scene tree: world placement, activation, parenting and the attaching of components.
 * Each parent owns its children through unique_ptr, while parent_ is a plain pointer back up; the
 * top object of a scene carries the scene pointer, and its own transform is left out of world
 * placement. Writing a transform stores local values, marks the subtree stale and tells the
 * watcher; the next read rebuilds the world values from the parents down. Lifecycle hooks run only
 * while the scene is open, with an object's components handled before its children.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace colossal {

// ---------------------------------------------------------------- Transform

void Transform::updateWorld() const {
    Object* p = owner_.parent();
    if (!p || p->isSceneRoot()) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const World& up = p->transform().world();
        // Scale, then rotate, then move. Under a parent at (10, 0, 0) with scale 2 and a yaw of 90
        // degrees, local (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
        world_.position = up.position + up.rotation * (up.scale * localPosition_);
        // Renormalized so that rounding errors do not build up down a deep hierarchy.
        world_.rotation = (up.rotation * localRotation_).normalized();
        world_.scale = up.scale * localScale_;
    }
    worldStale_ = false;
}

// Descendants are marked without a call to their watchers; only the transform that was written
// notifies, through changed().
void Transform::invalidate() {
    if (worldStale_) return;
    worldStale_ = true;
    for (auto& c : owner_.children()) c->transform_.invalidate();
}

void Transform::setPosition(Vec3 world) {
    Object* p = owner_.parent();
    localPosition_ = (!p || p->isSceneRoot()) ? world : p->transform().inverseTransformPoint(world);
    changed();
}

void Transform::setRotation(Quat world) {
    Object* p = owner_.parent();
    // Solves world = parent * local for local, so the parent's inverse must stand on the left.
    Quat local = (!p || p->isSceneRoot()) ? world : p->transform().rotation().inverse() * world;
    localRotation_ = local.normalized();
    changed();
}

Mat4 Transform::localToWorld() const { return Mat4::trs(position(), rotation(), lossyScale()); }

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * (lossyScale() * local); }

// Undoes updateWorld's steps in reverse order: subtract the position, rotate back, divide by the
// scale. An axis with a scale of almost zero has no inverse and gives 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().inverse() * (world - position());
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

// Objects directly under the scene root report no parent, matching their world placement, which
// ignores the root.
Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return (p && !p->isSceneRoot()) ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::child(int index) const {
    Object* c = owner_.child(index);
    return c ? &c->transform() : nullptr;
}

void Transform::setParent(Transform* p, bool keepWorld) {
    owner_.setParent(p ? &p->object() : nullptr, keepWorld);
}

// ---------------------------------------------------------------- Object

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
    // Ended first, so a Ref to this object already reads null while its children and components
    // are being destroyed.
    lifetime_.end();
    // Children first, then components, so no component outlives what it points into.
    children_.clear();
    // All of them end before the first is deleted, so a component's destructor sees null in a Ref
    // to a sibling, whatever the order.
    for (auto& c : components_) c->lifetime().end();
    components_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

Scene* Object::scene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    // Null for a subtree not attached to a scene, because just the scene's root has this set.
    return o->sceneOwner_;
}

bool Object::live() const {
    Scene* s = scene();
    return s && s->isOpen();
}

void Object::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (TransformWatcher* w = transform_.watcher()) w->layerChanged(*this);
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    // Outside an open scene only the flag changes and no hook runs.
    if (live()) propagateActive(parentActive);
}

void Object::propagateActive(bool parentActive) {
    const bool act = parentActive && active_;
    Engine* engine = Engine::current();
    if (act) awoken_ = true;
    // Goes by index and reads the size again each time, since a hook may add components and
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (act && !c->awoken_) {
            // Set before the call, so a hook that triggers another pass over this object cannot
            // run awake twice. activeState_ below is set early for the same reason.
            c->awoken_ = true;
            c->awake();
        }
        // A component that never woke gets no onDisable either.
        if (!c->awoken_) continue;
        // Re-read: a hook may have switched this object or the component.
        bool want = c->enabled_ && activeInHierarchy();
        if (want == c->activeState_) continue;
        c->activeState_ = want;
        if (want) {
            c->onEnable();
            if (!c->started_ && engine) engine->queueStart(*c);
        } else {
            c->onDisable();
            // Sequences stop when the object itself goes inactive; disabling just the component
            // does not stop them here.
            if (engine && !activeInHierarchy()) engine->stopSequences(*c);
        }
    }
    // Worked out again because the hooks above may have switched this object or a parent.
    const bool now = (!parent_ || parent_->activeInHierarchy()) && active_;
    // Hooks can change children_ during the walk, so a copy is used, and a child that has moved to
    // another parent by then is skipped.
    std::vector<Object*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    for (Object* ch : kids)
        if (ch->parent_ == this) ch->propagateActive(now);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

// Searches direct children only; among equal names the first in order wins.
Object* Object::findChild(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

Object* Object::findPath(const std::string& rel) const {
    const Object* o = this;
    size_t start = 0;
    while (o && start <= rel.size()) {
        size_t end = rel.find('/', start);
        std::string part = rel.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty pieces and "." stay where they are, so a leading slash does not restart at the
        // root and an empty path returns this object. "../Door" goes to the parent, then to its
        // child Door; a missing step ends the search with null.
        if (!part.empty() && part != ".") o = (part == "..") ? o->parent_ : o->findChild(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Object*>(o);
}

std::string Object::path() const {
    if (isSceneRoot()) return "/";
    std::string p;
    for (const Object* o = this; o && !o->isSceneRoot(); o = o->parent_) p = "/" + o->name + p;
    return p;
}

std::string objectPath(const Object* o) { return o ? o->path() : std::string(); }

void Object::setParent(Object* newParent, bool keepWorld) {
    if (!newParent) {
        Object* top = this;
        while (top->parent_) top = top->parent_;
        newParent = top;  // the scene root (or the top of a detached subtree)
        if (newParent == this) return;
    }
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read before the move, while the old parent still defines them.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& u) { return u.get() == this; });
        // Ownership is taken out of the slot before the erase, which would otherwise delete this
        // object.
        self = std::move(*it);
        sib.erase(it);
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (keepWorld) {
        transform_.setPosition(wp);
        transform_.setRotation(wr);
        // The local scale is the world scale divided by the parent's: 6 under a parent of 2
        // becomes 3. Where the parent's scale is almost zero, the world number is kept as it is.
        Vec3 ps = newParent->isSceneRoot() ? Vec3::one() : newParent->transform_.lossyScale();
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        transform_.setLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    }
    // Needed even without keepWorld, since the same local values now mean another world placement.
    // It is also the one notification that reports the new parent.
    transform_.changed(true);
    // Moving between two active parents runs no hooks; only a change in the effective state does.
    if (live() && wasActive != activeInHierarchy()) propagateActive(newParent->activeInHierarchy());
}

// Runs no hooks and notifies no watcher, so a caller that adds to an open scene must activate the
// subtree itself, as createChild does.
Object* Object::adoptChild(std::unique_ptr<Object> child) {
    Object* c = child.get();
    c->parent_ = this;
    c->transform_.invalidate();
    children_.push_back(std::move(child));
    return c;
}

Object* Object::createChild(const std::string& n) {
    Object* c = adoptChild(std::make_unique<Object>(n));
    if (live() && activeInHierarchy()) c->propagateActive(true);
    return c;
}

Component* Object::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (type.isInstance(*c)) return c.get();
    return nullptr;
}

Component* findComponentOf(Object* o, const std::function<bool(const Component&)>& isInstance) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (isInstance(*c)) return c.get();
    return nullptr;
}

Object& ownerOf(const Component* c) { return c->object(); }

void Object::attachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
}

Component* Object::addComponent(const TypeInfo& type) {
    if (!type.create) throw DataError("type " + type.name + " cannot be created");
    auto owned = type.create();
    Component* c = owned.get();
    c->type_ = &type;
    attachComponent(std::move(owned));
    if (live()) {
        if (Engine* e = Engine::current()) e->componentAttached(*c);
        if (activeInHierarchy()) {
            c->awoken_ = true;
            c->awake();
            // Checked again after awake, which may have disabled the component, deactivated the
            // object, or already caused it to be enabled.
            if (c->enabled_ && activeInHierarchy() && !c->activeState_) {
                c->activeState_ = true;
                c->onEnable();
                if (Engine* e = Engine::current()) e->queueStart(*c);
            }
        }
    }
    return c;
}

}  // namespace colossal
