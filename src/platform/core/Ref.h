#pragma once
// A reference to an object or component that reads as null once its target is destroyed,
// so a stale scene reference can never be followed into freed memory.
#include <memory>

namespace colossal {

// Held by every object and component; references watch it.
class Lifetime {
public:
    std::weak_ptr<char> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    void reset(T* p) {
        ptr_ = p;
        alive_ = p ? lifetimeOf(p).watch() : std::weak_ptr<char>{};
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // True when the scene set a reference that has since been destroyed, or never set one.
    bool empty() const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace colossal
