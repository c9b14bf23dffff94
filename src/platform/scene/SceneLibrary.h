#pragma once
// Scene and prefab files: the build list, parsing (cached), and building objects from data.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Scene.h"

namespace colossal {

class SceneLibrary {
public:
    explicit SceneLibrary(std::string dataDir);

    int count() const { return static_cast<int>(entries_.size()); }
    std::string nameAt(int index) const { return entries_.at(index).name; }
    std::string fileAt(int index) const { return entries_.at(index).file; }
    int indexOf(const std::string& name) const;
    int indexOfFile(const std::string& file) const;
    int layerByName(const std::string& name) const;  // -1 when unknown
    // Layer pairs whose colliders meet without pushing each other (build.json "passThrough").
    const std::vector<std::pair<int, int>>& passThrough() const { return passThrough_; }

    // Reads and parses a scene file and the prefabs it places (cached). Throws DataError.
    void prepare(const std::string& file);
    // Builds a scene that is not open yet. Throws DataError naming file, object path and field.
    std::unique_ptr<Scene> buildScene(const std::string& file, int buildIndex);
    // Builds a copy of a prefab, not attached to any scene. Throws DataError.
    std::unique_ptr<Object> buildPrefab(const std::string& prefabPath);
    // Builds every scene and prefab and validates every other data file; one message per error.
    std::vector<std::string> checkAll();

    // Other data files (animation controllers, sound recipes...) register a checker for their kind:
    // a top-level "kind" key with this value.
    using Checker = std::function<void(const Json& doc, const std::string& file)>;
    static void addChecker(const std::string& kind, Checker checker);

    std::string resolve(const std::string& file) const;  // relative to the data directory
    const Json& document(const std::string& file);        // parsed, cached; throws DataError

private:
    struct Entry {
        std::string name, file;
    };
    std::string dataDir_;
    std::vector<Entry> entries_;
    std::map<std::string, int> layers_;
    std::vector<std::pair<int, int>> passThrough_;
    std::map<std::string, Json> docs_;
    std::string buildListError_;
};

}  // namespace colossal
