#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace colossal {

// One open scene: an unnamed root whose children are the top-level objects.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    std::string name;
    int buildIndex = -1;
    std::string file;  // the data file it came from, if any

    Object& root() { return *root_; }
    // Creates an object under parent (the root when null). In an open scene it is created at once.
    Object* createObject(const std::string& name, Object* parent = nullptr);
    // "/A/B": by name from the root; inactive objects are found too.
    Object* find(const std::string& path) const;
    bool isOpen() const { return open_; }

    // State of the game's own that lasts exactly as long as this scene (one of each type), made on
    // first use: what the scene's components share without statics that would outlive it.
    template <class T>
    T& context() {
        for (const Context& c : contexts_)
            if (c.key == &contextKey<T>) return *static_cast<T*>(c.value.get());
        auto value = std::make_shared<T>();
        contexts_.push_back({&contextKey<T>, value});
        return *value;
    }

private:
    friend class Engine;
    struct Context {
        const void* key;
        std::shared_ptr<void> value;
    };
    template <class T>
    static constexpr char contextKey = 0;

    std::vector<Context> contexts_;  // before the objects: it outlives them
    std::unique_ptr<Object> root_;
    bool open_ = false;
};

}  // namespace colossal
