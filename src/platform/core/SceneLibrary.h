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
    // Why the build list, or a scene file in it, could not be read (its scene then goes by the file's
    // stem); empty when all went well.
    const std::string& buildListError() const { return buildListError_; }
    std::string fileAt(int index) const { return entries_.at(index).file; }
    int indexOf(const std::string& name) const;
    int indexOfFile(const std::string& file) const;
    int layerByName(const std::string& name) const;  // -1 when unknown
    // Layer pairs whose colliders meet without pushing each other (build.json "passThrough").
    const std::vector<std::pair<int, int>>& passThrough() const { return passThrough_; }
    // Layer pairs whose colliders never meet: no pushes, no contacts, no triggers (build.json "ignore").
    const std::vector<std::pair<int, int>>& ignored() const { return ignored_; }
    // Layers whose colliders no trigger notices (build.json "unsensed").
    const std::vector<int>& unsensed() const { return unsensed_; }

    // Reads and parses a scene file and the prefabs it places (cached), and refuses objects or
    // prefabs nested beyond DataLimits and prefabs that place themselves. Every build runs it first.
    // Throws DataError.
    void prepare(const std::string& file);
    // A scene file named by the operator (console, tests) rather than by the data: it may lie outside
    // the data directory; the prefabs and files it names may not. Returns the name to build it by.
    std::string admit(const std::string& path);
    // Builds a scene that is not open yet; an absolute path is admitted as the operator's file.
    // Throws DataError naming file, object path and field.
    std::unique_ptr<Scene> buildScene(const std::string& file, int buildIndex);
    // Builds a copy of a prefab, not attached to any scene. Throws DataError.
    std::unique_ptr<Object> buildPrefab(const std::string& prefabPath);
    // Builds every scene and prefab and validates every other data file; one message per error.
    std::vector<std::string> checkAll();

    // Checks one data file as checkAll does: builds a scene or a prefab and checks what it names,
    // or runs the checker of its kind. Throws DataError.
    void checkFile(const std::string& file);

    // Other data files (animation controllers, sound recipes...) register a checker for their kind:
    // a top-level "kind" key with this value. The library reads the files a checked file names.
    using Checker = std::function<void(const Json& doc, const std::string& file, SceneLibrary& library)>;
    static void addChecker(const std::string& kind, Checker checker);
    // A file the game reads whatever the scenes name (the sound recipes, the web links): checkAll
    // reports it missing.
    static void requireFile(const std::string& file);
    // What a built scene or prefab names beyond the data files (sound clips, sprites), checked by
    // checkAll; throws DataError naming the object and field.
    using ObjectCheck =
        std::function<void(const Object& root, const std::string& file, SceneLibrary& library)>;
    static void addObjectCheck(ObjectCheck check);
    // Anything else the game reads (fonts), checked once by checkAll; throws DataError.
    using ExtraCheck = std::function<void()>;
    static void addExtraCheck(ExtraCheck check);

    std::string resolve(const std::string& file) const;  // relative to the data directory
    // A file the data names: a relative path that stays inside the data directory, read within
    // DataLimits. Parsed once and cached; throws DataError.
    const Json& document(const std::string& file);

private:
    struct Entry {
        std::string name, file;
    };
    struct Extent {
        int objects = 0;  // object levels, the top object counted
        int prefabs = 0;  // prefab levels placed under it, the file itself counted
    };
    const Json& topDocument(const std::string& file);
    void readLayerPairs(const Json& build, const char* key, std::vector<std::pair<int, int>>& out);
    // A scene file as it builds: one with a "base" is the base file's objects, each replaced by the
    // scene's "replace" entry of the same name; its "set" overrides apply once the objects are built.
    const Json& sceneDocument(const std::string& file);
    Extent walk(const Json& object, const std::string& file, const std::string& path, int level);
    Extent prefabExtent(const std::string& file);
    void checkInside(const std::string& file) const;
    std::string dataDir_;
    std::vector<Entry> entries_;
    std::map<std::string, int> layers_;
    std::vector<std::pair<int, int>> passThrough_, ignored_;
    std::vector<int> unsensed_;
    std::map<std::string, Json> docs_;
    std::map<std::string, Json> admitted_;   // operator files outside the data directory
    std::map<std::string, Json> composed_;   // scenes built on a base, composed
    std::map<std::string, Extent> extents_;  // prefab files walked clean
    std::vector<std::string> walking_;       // the prefab chain being walked
    std::string buildListError_;
};

}  // namespace colossal
