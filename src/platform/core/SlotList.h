#pragma once
// A list of items that may leave while a pass over it runs: removing one leaves a hole (null) and
// compact() closes the holes later, keeping the order. Each item keeps its own index (given by the
// slot function, -1 while out of the list), so adding and removing cost nothing.
#include <cstddef>
#include <vector>

namespace colossal {

template <class T>
class SlotList {
public:
    using SlotOf = int& (*)(T&);
    explicit SlotList(SlotOf slot) : slot_(slot) {}

    // False when the item is in the list already.
    bool add(T& item) {
        int& s = slot_(item);
        if (s >= 0) return false;
        s = static_cast<int>(items_.size());
        items_.push_back(&item);
        return true;
    }

    void remove(T& item) {
        int& s = slot_(item);
        if (s >= 0 && s < static_cast<int>(items_.size()) && items_[s] == &item) {
            items_[s] = nullptr;
            ++holes_;
        }
        s = -1;
    }

    void compact() {
        if (!holes_) return;
        size_t w = 0;
        for (T* item : items_) {
            if (!item) continue;
            slot_(*item) = static_cast<int>(w);
            items_[w++] = item;
        }
        items_.resize(w);
        holes_ = 0;
    }

    // Closes the holes once they are an eighth of the list: for a list nobody walks without skipping
    // holes, so that each item leaving costs a constant share of one pass instead of a whole pass.
    void compactWhenSparse() {
        if (holes_ * 8 > items_.size()) compact();
    }

    // Every item leaves. With forget, their slots are left as they are (the items are ending).
    void clear(bool forget = false) {
        if (!forget)
            for (T* item : items_)
                if (item) slot_(*item) = -1;
        items_.clear();
        holes_ = 0;
    }

    // Entries may be null (left since the last compact).
    const std::vector<T*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    T* operator[](size_t i) const { return items_[i]; }
    bool contains(T& item) const { return slot_(item) >= 0; }

private:
    SlotOf slot_;
    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace colossal
