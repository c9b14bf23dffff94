#pragma once
// A system that keeps the enabled components of one kind on a SlotList and steps each of them once a
// frame (T::step(dt)), in the order they were enabled. A component joins with add (from its onEnable)
// and leaves with remove (from its onDisable); one enabled during a pass starts with the next frame.
// T keeps its place in `int systemSlot_` and befriends ComponentSystem<T>.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SlotList.h"
#include "platform/core/System.h"

namespace colossal {

template <class T>
class ComponentSystem : public System {
public:
    void update(float dt) override;
    void sceneOpened(Scene& scene) override;
    void sceneClosing(Scene&) override { members_.clear(); }

    void add(T& c) { members_.add(c); }
    void remove(T& c) { members_.remove(c); }

protected:
    // Entries may be null (left since the last update).
    const SlotList<T>& members() const { return members_; }

private:
    static int& slotOf(T& c);
    SlotList<T> members_{slotOf};
};

// Out of the class, so that a system declaring `extern template class ComponentSystem<T>` has them made
// once, in its own file, where T is complete.
template <class T>
void ComponentSystem<T>::update(float dt) {
    const size_t n = members_.size();
    for (size_t i = 0; i < n; ++i)
        if (T* c = members_[i]) c->step(dt);
    members_.compact();
}

template <class T>
void ComponentSystem<T>::sceneOpened(Scene& scene) {
    // Those enabled before this system was added.
    std::vector<T*> found;
    scene.root().getComponentsInChildren(found);
    for (T* c : found)
        if (c->isActiveAndEnabled()) members_.add(*c);
}

template <class T>
int& ComponentSystem<T>::slotOf(T& c) {
    return c.systemSlot_;
}

}  // namespace colossal
