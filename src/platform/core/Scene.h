#pragma once
#include <memory>
#include <string>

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

private:
    friend class Engine;
    std::unique_ptr<Object> root_;
    bool open_ = false;
};

}  // namespace colossal
