#pragma once
// The voices of an audio backend by id: a freed id is handed out again, an id that is not alive finds
// nothing. V is the backend's own voice record, with a `bool alive`.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace colossal {

template <class V>
class VoicePool {
public:
    // A fresh record (V{} with alive set) under a new or freed id.
    VoiceId create() {
        VoiceId id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            id = static_cast<VoiceId>(voices_.size());
            voices_.emplace_back();
        }
        voices_[id] = V{};
        voices_[id].alive = true;
        return id;
    }

    void destroy(VoiceId id) {
        if (V* v = find(id)) {
            *v = V{};
            free_.push_back(id);
        }
    }

    V* find(VoiceId id) {
        if (id < 0 || id >= static_cast<VoiceId>(voices_.size()) || !voices_[id].alive) return nullptr;
        return &voices_[id];
    }
    const V* find(VoiceId id) const { return const_cast<VoicePool*>(this)->find(id); }

    // Every record, the freed ones (V{}) included.
    auto begin() { return voices_.begin(); }
    auto end() { return voices_.end(); }
    auto begin() const { return voices_.begin(); }
    auto end() const { return voices_.end(); }

private:
    std::vector<V> voices_;
    std::vector<VoiceId> free_;
};

}  // namespace colossal
