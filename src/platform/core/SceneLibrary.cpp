/*
 * Turns JSON data files into scenes and prefabs, and checks a whole data directory without
 * stopping at the first bad file. Files are read once and kept, and the object trees point into
 * the kept JSON while they are built. A build first measures how deep objects and prefabs nest,
 * then creates objects and components while queueing their field values, and sets the fields last,
 * when references can be resolved. Errors travel as DataError, and the layers they pass through
 * add the file, object path and field.
 */
#include "platform/core/SceneLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Component.h"
#include "platform/core/DataFile.h"
#include "platform/core/RequiredRefs.h"

namespace fs = std::filesystem;

namespace colossal {
namespace {

// A static inside a function is made on the first call, so a checker can be registered from
// another source file's static initialiser, whatever order those run in. The three lists below
// work the same way.
std::map<std::string, SceneLibrary::Checker>& checkers() {
    static std::map<std::string, SceneLibrary::Checker> c;
    return c;
}

// Paths as checkAll spells them: relative to the data directory and compared as plain text.
std::vector<std::string>& requiredFiles() {
    static std::vector<std::string> f;
    return f;
}

// Run in order of registration on the root of a scene or prefab that checkFile has just built.
std::vector<SceneLibrary::ObjectCheck>& objectChecks() {
    static std::vector<SceneLibrary::ObjectCheck> c;
    return c;
}

// Run by checkAll after the data files, even when some of those failed.
std::vector<SceneLibrary::ExtraCheck>& extraChecks() {
    static std::vector<SceneLibrary::ExtraCheck> c;
    return c;
}

// Joins the parts that are not empty: "a.json", "/Canvas/Hud" and "rect" give "a.json:
// /Canvas/Hud: rect", and with no object path the result is "a.json: rect".
std::string where(const std::string& file, const std::string& objectPath, const std::string& field) {
    std::string s = file;
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": " + field;
    return s;
}

// Builds objects from data in two passes: first every object and component, then the fields, so
// that a reference may point at an object further down the file. The file has passed
// SceneLibrary::prepare, so the recursion below is bounded.
class Builder : public ValueContext {
public:
    // sceneRoot is null when a prefab is built on its own; paths that start with "/" then resolve
    // to null.
    Builder(SceneLibrary& lib, Object* sceneRoot) : lib_(lib), sceneRoot_(sceneRoot) {}

    // prefabTop: j is the top object of a prefab file, so "./" paths below it start from it.
    std::unique_ptr<Object> buildObject(const Json& j, const std::string& file, const std::string& parentPath,
                                        Object* prefabRoot, bool prefabTop) {
        // Builds one object with its whole subtree and returns it unattached; the caller adopts
        // it. Active state, layer and transform are applied on the spot, while component fields
        // only join pending_, so setFields must run after the last call.
        if (!j.is_object()) throw DataError(where(file, parentPath, "") + ": an object must be a JSON object");
        std::unique_ptr<Object> obj;
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        std::string path = parentPath + "/" + (name.empty() ? "?" : name);
        if (j.contains("prefab")) {
            if (!j["prefab"].is_string()) throw DataError(where(file, path, "prefab") + ": expected a prefab path");
            std::string pfile = j["prefab"].get<std::string>();
            const Json* doc;
            try {
                doc = &lib_.document(pfile);
            } catch (const DataError& e) {
                throw DataError(where(file, path, "prefab") + ": " + e.what());
            }
            // The prefab's top object becomes the instance itself, not a child of it. Its fields
            // are queued here, ahead of what the instance adds, so a value given by the instance
            // is set later and wins. A prefab whose top object names another prefab comes through
            // this same branch.
            obj = buildObject(*doc, pfile, parentPath, nullptr, true);
            if (!name.empty()) obj->name = name;
            // The instance may have no name of its own. Under /Canvas its path is then "/Canvas/?"
            // until the prefab is built, and "/Canvas/Hud" once the prefab's name Hud is known.
            path = parentPath + "/" + obj->name;
            applyObjectKeys(*obj, j, file, path, /*isPrefabInstance=*/true, obj.get());
            // Components and children added by the instance resolve "./" from the instance root.
            addComponents(*obj, j, file, path, obj.get());
            addChildren(*obj, j, file, path, obj.get());
            // Overrides come last because they may name components and children that the two calls
            // above have just added.
            applyOverrides(*obj, j, file, path);
            return obj;
        }
        if (name.empty()) throw DataError(where(file, path, "name") + ": every object needs a name");
        obj = std::make_unique<Object>(name);
        // The object that "./" paths start from: the top object itself in a prefab file, else the
        // one handed down. It stays null for plain scene objects, and resolve() then answers null
        // for such paths.
        Object* root = prefabTop ? obj.get() : prefabRoot;
        applyObjectKeys(*obj, j, file, path, false, root);
        addComponents(*obj, j, file, path, root);
        addChildren(*obj, j, file, path, root);
        return obj;
    }

    // Overrides of a prefab instance, or of a scene built on a base (`instance` is then its root).
    void applyOverrides(Object& instance, const Json& j, const std::string& file, const std::string& path) {
        // A key is "Type.field" for the instance itself or "Child/Path:Type.field" for an object
        // below it. "Bar/Fill:Image.color" splits at the colon into the path "Bar/Fill" and the
        // rest, which splits at its first dot into type "Image" and field "color". "Object.active"
        // and "enabled" take effect at once; other fields are queued.
        if (!j.contains("set")) return;
        if (!j["set"].is_object()) throw DataError(where(file, path, "set") + ": expected an object of overrides");
        for (auto it = j["set"].begin(); it != j["set"].end(); ++it) {
            std::string key = it.key();
            Object* target = &instance;
            size_t colon = key.find(':');
            if (colon != std::string::npos) {
                target = instance.findPath(key.substr(0, colon));
                // A prefix that leads back to the instance is refused too: the instance's own
                // components are addressed without one.
                if (!target || target == &instance)
                    throw DataError(where(file, path, "set." + key) + ": no child " + key.substr(0, colon));
                key = key.substr(colon + 1);
            }
            size_t dot = key.find('.');
            if (dot == std::string::npos) throw DataError(where(file, path, "set." + it.key()) + ": expected Type.field");
            // Handled ahead of the registry lookup, because the active state belongs to the object
            // and not to a component.
            if (key == "Object.active") {
                if (!it->is_boolean()) throw DataError(where(file, path, "set." + it.key()) + ": expected true or false");
                target->setActive(it->get<bool>());
                continue;
            }
            const TypeInfo* t = Registry::find(key.substr(0, dot));
            Component* c = t ? target->getComponent(*t) : nullptr;
            if (!c) throw DataError(where(file, path, "set." + it.key()) + ": no such component on the instance");
            std::string field = key.substr(dot + 1);
            if (field == "enabled") {
                if (!it->is_boolean()) throw DataError(where(file, path, "set." + it.key()) + ": expected true or false");
                c->setEnabled(it->get<bool>());
                continue;
            }
            // Searches the type of the component that was found, not t, so the field fits the
            // component even if the two types differ.
            const FieldInfo* f = c->type().findField(field);
            if (!f || !f->set) throw DataError(where(file, path, "set." + it.key()) + ": unknown field");
            // Overrides written in the scene resolve "./" from the instance.
            pending_.push_back({c, f, &*it, file, path, &instance});
        }
    }

    // The second pass. The tree must be complete by now, since a setter may call resolve() for any
    // object in it. Values are set in the order they were queued, which is what lets an instance's
    // value replace its prefab's.
    void setFields() {
        for (auto& p : pending_) {
            // Each value resolves "./" from the root noted when it was queued, so values from
            // several prefabs can share one list.
            current_ = p.prefabRoot;
            try {
                p.field->set(*p.component, *p.value, this);
            } catch (const DataError& e) {
                throw DataError(where(p.file, p.objectPath, p.component->type().name + "." + p.field->name) + ": " +
                                e.what());
            }
        }
        pending_.clear();
    }

    // Three forms are understood: "." is the current root, "./A/B" is searched from it, and "/A/B"
    // from the scene root. Other text gives null, and so does "/", because the scene root is not
    // an object a field may point at.
    Object* resolve(const std::string& path) override {
        if (path.rfind("./", 0) == 0 || path == ".") {
            if (!current_) return nullptr;
            return path == "." ? current_ : current_->findPath(path.substr(2));
        }
        if (path.empty() || path[0] != '/' || !sceneRoot_) return nullptr;
        if (path == "/") return nullptr;
        Object* o = sceneRoot_->findPath(path.substr(1));
        return o == sceneRoot_ ? nullptr : o;
    }

    // Loads the template's file without building it. What document() throws passes through
    // setFields when a setter made the call, and gains the field's location there.
    void checkTemplate(const std::string& path) override { lib_.document(path); }

private:
    // One field value waiting for the second pass. The component belongs to the tree being built
    // and the value to the library, so both must stay alive and in place until setFields has run.
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const Json* value;  // in the library's cached document
        std::string file, objectPath;
        Object* prefabRoot;
    };

    void applyObjectKeys(Object& o, const Json& j, const std::string& file, const std::string& path, bool instance,
                         Object* root) {
        static const char* known[] = {"name",  "tag",  "layer",      "active",   "position", "rotation", "scale",
                                      "rect",  "components", "children", "prefab", "set"};
        // An unknown key is an error, so a misspelt "postion" is reported and not silently
        // ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) throw DataError(where(file, path, it.key()) + ": unknown object key");
        }
        if (!instance && j.contains("set")) throw DataError(where(file, path, "set") + ": only a prefab instance takes overrides");
        // The errors raised inside carry no location; the catch below adds the file and object
        // path once for all of these keys.
        try {
            if (j.contains("tag")) {
                if (!j["tag"].is_string()) throw DataError("expected a string");
                o.tag = j["tag"].get<std::string>();
            }
            if (j.contains("layer")) {
                const Json& l = j["layer"];
                int layer = 0;
                if (l.is_number_integer()) {
                    Codec<int>::fromJson(l, layer, nullptr);
                } else if (l.is_string() && lib_.layerByName(l.get<std::string>()) >= 0) {
                    layer = lib_.layerByName(l.get<std::string>());
                } else {
                    throw DataError("expected a layer number or a layer name of build.json");
                }
                // Needed for layers written as numbers; those found by name already lie in this
                // range.
                if (layer < 0 || layer > 31) throw DataError("layers are 0..31");
                o.setLayer(layer);
            }
            if (j.contains("active")) {
                bool a = true;
                Codec<bool>::fromJson(j["active"], a, nullptr);
                o.setActive(a);
            }
            if (j.contains("position")) {
                Vec3 p;
                Codec<Vec3>::fromJson(j["position"], p, nullptr);
                o.transform().setLocalPosition(p);
            }
            if (j.contains("rotation")) {
                Quat q;
                Codec<Quat>::fromJson(j["rotation"], q, nullptr);
                o.transform().setLocalRotation(q);
            }
            if (j.contains("scale")) {
                Vec3 s;
                Codec<Vec3>::fromJson(j["scale"], s, nullptr);
                o.transform().setLocalScale(s);
            }
        } catch (const DataError& e) {
            throw DataError(where(file, path, "") + ": " + e.what());
        }
        // Outside the try above because queueFields puts the location into its own errors, which
        // would otherwise show it twice.
        if (j.contains("rect")) {
            const TypeInfo* rect = Registry::find("Rect");
            if (!rect) throw DataError(where(file, path, "rect") + ": no UI rect type is available");
            // On a prefab instance the Rect may already exist. It is then reused and the new
            // values are queued after the prefab's, so a rect that gives one field leaves the
            // others as the prefab set them.
            Component* c = o.getComponent(*rect);
            if (!c) {
                c = o.addComponent(*rect);
            }
            queueFields(*c, j["rect"], file, path, root, /*componentKeys=*/false);
        }
    }

    // Each entry adds a component, on a prefab instance as well; "set" is the way to change one
    // that the prefab already has.
    void addComponents(Object& o, const Json& j, const std::string& file, const std::string& path, Object* root) {
        if (!j.contains("components")) return;
        if (!j["components"].is_array()) throw DataError(where(file, path, "components") + ": expected a list");
        for (const Json& cj : j["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw DataError(where(file, path, "components") + ": each component needs a \"type\"");
            std::string type = cj["type"].get<std::string>();
            const TypeInfo* t = Registry::find(type);
            if (!t) throw DataError(where(file, path, type) + ": unknown component type");
            // A registered type may have no create function, for example one that serves only as a
            // base; it cannot be made from data.
            if (!t->create) throw DataError(where(file, path, type) + ": component type cannot be placed in a scene");
            Component* c = o.addComponent(*t);
            queueFields(*c, cj, file, path, root, true);
        }
    }

    void queueFields(Component& c, const Json& cj, const std::string& file, const std::string& path, Object* root,
                     bool componentKeys) {
        // With componentKeys, "type" was used up by the caller and "enabled" acts at once. A rect
        // has neither of these special keys, so there both names are looked up as ordinary fields.
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (componentKeys && it.key() == "type") continue;
            if (componentKeys && it.key() == "enabled") {
                if (!it->is_boolean()) throw DataError(where(file, path, c.type().name + ".enabled") + ": expected true or false");
                c.setEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* f = c.type().findField(it.key());
            if (!f) throw DataError(where(file, path, c.type().name + "." + it.key()) + ": unknown field");
            if (!f->set) throw DataError(where(file, path, c.type().name + "." + it.key()) + ": field is read-only");
            // Keeps the address of the value inside the library's document, not a copy.
            pending_.push_back({&c, f, &*it, file, path, root});
        }
    }

    void addChildren(Object& o, const Json& j, const std::string& file, const std::string& path, Object* root) {
        if (!j.contains("children")) return;
        if (!j["children"].is_array()) throw DataError(where(file, path, "children") + ": expected a list");
        for (const Json& cj : j["children"]) {
            // The child's subtree is finished before it is adopted, and children are attached in
            // file order.
            auto child = buildObject(cj, file, path, root, false);
            o.adoptChild(std::move(child));
        }
    }

    SceneLibrary& lib_;
    Object* sceneRoot_;
    Object* current_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace

// Needs layers_ filled, since pairs are written as names. With Creature as 8 and Props as 9,
// ["Creature", "Props"] is stored as {8, 9}. A missing key leaves the list as it is; an unknown
// name throws, which ends the constructor's reading of build.json.
void SceneLibrary::readLayerPairs(const Json& build, const char* key, std::vector<std::pair<int, int>>& out) {
    if (!build.contains(key)) return;
    const std::string where = std::string("build.json: ") + key;
    for (const Json& pair : build[key]) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            throw DataError(where + ": expected pairs of layer names");
        int a = layerByName(pair[0].get<std::string>()), c = layerByName(pair[1].get<std::string>());
        if (a < 0 || c < 0) throw DataError(where + ": unknown layer in " + pair.dump());
        out.push_back({a, c});
    }
}

SceneLibrary::SceneLibrary(std::string dataDir) : dataDir_(std::move(dataDir)) {
    // Without a data directory there is no build.json to read, and resolve() returns names
    // unchanged.
    if (dataDir_.empty()) return;
    try {
        const Json& b = document("build.json");
        if (b.contains("layers")) {
            // Entries that are not whole numbers in 0..31 are skipped here. A custom layer given
            // as 40 is therefore unknown to the lists below, which report it by name.
            for (auto it = b["layers"].begin(); it != b["layers"].end(); ++it)
                if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
                    layers_[it.key()] = it->get<int>();
        }
        // Layer pairs whose colliders meet without pushing each other: [["Creature", "Props"], ...],
        // and pairs whose colliders never meet at all.
        readLayerPairs(b, "passThrough", passThrough_);
        readLayerPairs(b, "ignore", ignored_);
        if (b.contains("unsensed")) {
            for (const Json& name : b["unsensed"]) {
                const int layer = name.is_string() ? layerByName(name.get<std::string>()) : -1;
                if (layer < 0) throw DataError("build.json: unsensed: unknown layer " + name.dump());
                unsensed_.push_back(layer);
            }
        }
        if (!b.contains("scenes") || !b["scenes"].is_array()) throw DataError("build.json: expected a \"scenes\" list");
        for (const Json& s : b["scenes"]) {
            if (!s.is_string()) throw DataError("build.json: scenes: expected file names");
            std::string file = s.get<std::string>();
            // "scenes/level.json" is called "level" unless the file gives its own name under
            // "scene".
            std::string name = fs::path(file).stem().string();
            try {
                const Json& d = document(file);
                if (d.contains("scene") && d["scene"].is_string()) name = d["scene"].get<std::string>();
            } catch (const DataError& e) {
                // The scene still gets its entry, because its position in the list is its build
                // index and dropping it would shift those after it. Only the first such error is
                // kept.
                if (buildListError_.empty()) buildListError_ = e.what();
            }
            entries_.push_back({name, file});
        }
    } catch (const DataError& e) {
        // Reading stops at an error in build.json itself, but the library can still be used: the
        // message is logged below and checkAll reports it again.
        buildListError_ = e.what();
    }
    if (!buildListError_.empty()) Log::warn(buildListError_);
}

// The first entry wins when two scenes share a name; -1 means none has it.
int SceneLibrary::indexOf(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SceneLibrary::indexOfFile(const std::string& file) const {
    // Both sides are resolved, so with a data directory "scenes/./a.json" matches an entry written
    // "scenes/a.json".
    for (size_t i = 0; i < entries_.size(); ++i)
        if (resolve(entries_[i].file) == resolve(file)) return static_cast<int>(i);
    return -1;
}

int SceneLibrary::layerByName(const std::string& name) const {
    static const std::map<std::string, int> builtIn = {{"Default", 0}, {"UI", 5}};
    // The project's layers are searched first, so build.json may give "UI" or "Default" another
    // number.
    if (auto it = layers_.find(name); it != layers_.end()) return it->second;
    if (auto it = builtIn.find(name); it != builtIn.end()) return it->second;
    return -1;
}

std::string SceneLibrary::resolve(const std::string& file) const {
    // Absolute paths come back untouched. Others are joined to the data directory and normalised,
    // so that two spellings of one file share a cache key: with "data", both "a.json" and
    // "x/../a.json" become "data/a.json".
    if (file.empty() || file[0] == '/' || dataDir_.empty()) return file;
    return (fs::path(dataDir_) / file).lexically_normal().string();
}

// Lexically: relative and not climbing out. document() also follows links on a file's first read.
void SceneLibrary::checkInside(const std::string& file) const {
    fs::path p(file);
    if (file.empty()) throw DataError("an empty file name");
    // Normalised before the test, because ".." is allowed as long as the path stays inside:
    // "prefabs/../a.json" becomes "a.json" and passes, while "prefabs/../../a.json" becomes
    // "../a.json" and is refused.
    fs::path n = p.lexically_normal();
    if (p.is_absolute() || (!n.empty() && *n.begin() == ".."))
        throw DataError("\"" + file + "\" is not a path inside the data directory");
}

// Reads a file on first use and returns the kept copy afterwards. Callers hold the reference, and
// pointers into it, while nested prefabs load more files, so docs_ must be a container that leaves
// its values in place when it grows.
const Json& SceneLibrary::document(const std::string& file) {
    try {
        checkInside(file);
    } catch (const DataError& e) {
        throw DataError(file + ": " + e.what());
    }
    std::string full = resolve(file);
    if (auto it = docs_.find(full); it != docs_.end()) return it->second;
    if (!dataDir_.empty()) {
        // A link inside the data directory may still lead out of it.
        std::error_code ec;
        // weakly_canonical follows the links in the part of the path that exists. Relative to the
        // real data directory, a path that begins with ".." leads outside, and an empty one means
        // that no relative path exists.
        fs::path rel = fs::weakly_canonical(full, ec).lexically_relative(fs::weakly_canonical(dataDir_, ec));
        if (ec || rel.empty() || *rel.begin() == "..")
            throw DataError(file + ": \"" + file + "\" leads outside the data directory");
    }
    return docs_.emplace(full, readDataFile(full, file)).first->second;
}

// Turns a path into the name the library will know it by. With the data directory "/game/data",
// "/game/data/scenes/a.json" becomes "scenes/a.json"; an absolute path elsewhere is read into
// admitted_ and keeps its normalised absolute path. Relative paths pass through unchecked, as
// document() checks them.
std::string SceneLibrary::admit(const std::string& path) {
    fs::path p(path);
    if (p.is_relative()) return path;
    std::error_code ec;
    if (!dataDir_.empty()) {
        fs::path rel = fs::weakly_canonical(p, ec).lexically_relative(fs::weakly_canonical(dataDir_, ec));
        if (!ec && !rel.empty() && *rel.begin() != "..") return rel.string();
    }
    std::string key = p.lexically_normal().string();
    // The count comes first because the argument of emplace would read the file again on each
    // call.
    if (!admitted_.count(key)) admitted_.emplace(key, readDataFile(key, path));
    return key;
}

// Opens the file a build starts from, the one place where a path outside the data directory is
// accepted. Prefabs and bases named inside it go through document() and must lie within.
const Json& SceneLibrary::topDocument(const std::string& file) {
    if (fs::path(file).is_relative()) return document(file);
    const std::string key = admit(file);
    auto it = admitted_.find(key);
    // A key not in admitted_ is one that admit() made relative to the data directory.
    return it != admitted_.end() ? it->second : document(key);
}

SceneLibrary::Extent SceneLibrary::walk(const Json& o, const std::string& file, const std::string& parentPath,
                                        int level) {
    // Measures the levels of objects and of prefabs under o, o included, and throws once a limit
    // is passed. It checks only what it needs in order to measure; a "prefab" or "children" of the
    // wrong type is left for the Builder to refuse.
    if (!o.is_object()) throw DataError(where(file, parentPath, "") + ": an object must be a JSON object");
    const std::string path = parentPath + "/" + (o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?");
    const std::string tooDeep = "objects nest deeper than " + std::to_string(DataLimits::kObjectDepth) + " levels";
    // Tested before going down to the children, so the recursion itself stays within the limit.
    if (level > DataLimits::kObjectDepth) throw DataError(where(file, path, "") + ": " + tooDeep);
    Extent e{1, 0};
    if (o.contains("prefab") && o["prefab"].is_string()) {
        const std::string pfile = o["prefab"].get<std::string>();
        try {
            // The instance takes the place of the prefab's top object, so it starts with the
            // prefab's extent and adds no level of its own.
            e = prefabExtent(pfile);
        } catch (const DataError& err) {
            throw DataError(where(file, path, "prefab") + ": " + err.what());
        }
        // The prefab was measured from level 1, so its depth is added to the level it is placed
        // at: 3 levels placed at level 5 reach down to level 5 - 1 + 3 = 7.
        if (level - 1 + e.objects > DataLimits::kObjectDepth)
            throw DataError(where(file, path, "prefab") + ": " + tooDeep + " with " + pfile);
        // A prefab measured earlier returns its extent without another walk, so its depth is added
        // here to the prefabs now open: 2 open and an extent of 3 make 5.
        if (static_cast<int>(walking_.size()) + e.prefabs > DataLimits::kPrefabDepth)
            throw DataError(where(file, path, "prefab") + ": prefabs nest deeper than " +
                            std::to_string(DataLimits::kPrefabDepth) + " levels with " + pfile);
    }
    if (o.contains("children") && o["children"].is_array()) {
        for (const Json& c : o["children"]) {
            Extent ce = walk(c, file, path, level + 1);
            // A leaf counts 1, so its parent becomes max(1, 1 + 1) = 2. Under an instance the
            // larger of the prefab's own depth and that of the added children remains.
            e.objects = std::max(e.objects, ce.objects + 1);
            e.prefabs = std::max(e.prefabs, ce.prefabs);
        }
    }
    return e;
}

// Measures a prefab once per resolved path. The result does not depend on where the prefab is
// placed, so it can be reused; walk() adds the position.
SceneLibrary::Extent SceneLibrary::prefabExtent(const std::string& file) {
    const std::string key = resolve(file);
    if (auto it = extents_.find(key); it != extents_.end()) return it->second;
    // walking_ holds the prefabs now being measured. If A places B and B places A, it holds A and
    // B when A comes up again. Such a prefab is never in extents_, which is filled only after a
    // walk succeeds.
    if (std::find(walking_.begin(), walking_.end(), key) != walking_.end())
        throw DataError(file + ": the prefab places itself");
    if (static_cast<int>(walking_.size()) >= DataLimits::kPrefabDepth)
        throw DataError(file + ": prefabs nest deeper than " + std::to_string(DataLimits::kPrefabDepth) + " levels");
    const Json& doc = document(file);
    walking_.push_back(key);
    // Pops in a destructor so that the entry also goes when walk() throws; walking_ then still
    // matches the calls in progress.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{walking_};
    Extent e = walk(doc, file, "", 1);
    // Counts this prefab itself: one that places no others ends with 1, and one that places it
    // with 2.
    e.prefabs += 1;
    extents_[key] = e;
    return e;
}

// Returns the scene as it is to be built. A file without "base" is returned as read; otherwise the
// base's objects and the scene's replacements are merged once and kept, because the Builder stores
// pointers into the result.
const Json& SceneLibrary::sceneDocument(const std::string& file) {
    const Json& d = topDocument(file);
    if (!d.is_object() || !d.contains("base")) return d;
    if (auto it = composed_.find(file); it != composed_.end()) return it->second;
    if (!d["base"].is_string()) throw DataError(file + ": base: expected the path of a shared scene file");
    const std::string baseFile = d["base"].get<std::string>();
    const Json* basePtr = nullptr;
    try {
        basePtr = &document(baseFile);
    } catch (const DataError& e) {
        throw DataError(file + ": base: " + e.what());
    }
    const Json& base = *basePtr;
    if (!base.is_object() || !base.contains("objects") || !base["objects"].is_array())
        throw DataError(file + ": base: " + baseFile + " needs an \"objects\" list");
    // One level only, so composing needs no recursion and cannot run in a circle.
    if (base.contains("base")) throw DataError(file + ": base: " + baseFile + " has a base of its own");
    if (d.contains("objects")) throw DataError(file + ": a scene built on a base lists \"replace\", not \"objects\"");
    // Starts from the scene's own keys, so its name and its "set" overrides survive. From the base
    // only "objects" is taken.
    Json composed = d;
    composed.erase("base");
    composed.erase("replace");
    composed["objects"] = base["objects"];
    if (d.contains("replace")) {
        if (!d["replace"].is_array()) throw DataError(file + ": replace: expected a list of objects");
        for (const Json& r : d["replace"]) {
            const std::string name = r.is_object() && r.contains("name") && r["name"].is_string()
                                         ? r["name"].get<std::string>()
                                         : "";
            bool found = false;
            for (Json& o : composed["objects"]) {
                if (o.is_object() && o.value("name", "") == name) {
                    // The whole object is exchanged, not merged, and keeps its place: a base of
                    // Canvas, Player with a replacement for Canvas gives the new Canvas, then
                    // Player. Only the first object of that name is replaced.
                    o = r;
                    found = true;
                    break;
                }
            }
            if (!found) throw DataError(file + ": replace: " + baseFile + " has no top-level object \"" + name + "\"");
        }
    }
    return composed_.emplace(file, std::move(composed)).first->second;
}

// Must pass before a Builder sees the file: it guarantees the "scene" and "objects" keys that
// buildScene reads without a test, and limits how deep the build recurses.
void SceneLibrary::prepare(const std::string& file) {
    const Json& d = sceneDocument(file);
    if (!d.is_object() || !d.contains("scene") || !d["scene"].is_string())
        throw DataError(file + ": a scene file needs a \"scene\" name");
    if (!d.contains("objects") || !d["objects"].is_array()) throw DataError(file + ": a scene file needs an \"objects\" list");
    // walk() counts the entries of walking_ as open prefabs, so each check starts with none.
    walking_.clear();
    for (const Json& o : d["objects"]) walk(o, file, "", 1);
}

// The caller owns the result. If a step throws, the unfinished scene is destroyed with its
// pointer.
std::unique_ptr<Scene> SceneLibrary::buildScene(const std::string& file, int buildIndex) {
    prepare(file);
    const Json& d = sceneDocument(file);
    auto scene = std::make_unique<Scene>(d["scene"].get<std::string>(), buildIndex);
    scene->file = file;
    Builder b(*this, &scene->root());
    for (const Json& o : d["objects"]) scene->root().adoptChild(b.buildObject(o, file, "", nullptr, false));
    // Runs once all top-level objects are attached, since the child paths are searched from the
    // scene root. It still comes before setFields, so these overrides are queued behind the values
    // from the objects.
    b.applyOverrides(scene->root(), d, file, "");
    b.setFields();
    return scene;
}

std::unique_ptr<Object> SceneLibrary::buildPrefab(const std::string& prefabPath) {
    walking_.clear();
    // Does for a prefab what prepare() does for a scene: it refuses loops and excess depth before
    // the recursive build starts.
    prefabExtent(prefabPath);
    const Json& d = document(prefabPath);
    Builder b(*this, nullptr);
    auto o = b.buildObject(d, prefabPath, "", nullptr, true);
    b.setFields();
    return o;
}

// Registering a kind again replaces its earlier checker.
void SceneLibrary::addChecker(const std::string& kind, Checker checker) { checkers()[kind] = std::move(checker); }

void SceneLibrary::requireFile(const std::string& file) { requiredFiles().push_back(file); }

void SceneLibrary::addObjectCheck(ObjectCheck check) { objectChecks().push_back(std::move(check)); }

void SceneLibrary::addExtraCheck(ExtraCheck check) { extraChecks().push_back(std::move(check)); }

// The content decides the check: a "scene" key comes first, then a "kind", and only then the
// prefabs/ folder. Other files pass once they can be read. The path must be relative to the data
// directory, as it is compared as text.
void SceneLibrary::checkFile(const std::string& f) {
    const Json& d = document(f);
    if (f == "build.json") return;
    auto checkObjects = [&](const Object& root) {
        for (const ObjectCheck& check : objectChecks()) check(root, f, *this);
    };
    if (d.is_object() && d.contains("scene")) {
        // A scene that is not in the build list is built too, with index -1.
        auto scene = buildScene(f, indexOfFile(f));
        checkObjects(scene->root());
        // Only a whole scene is wired: a prefab's references to the scene are set where it is placed.
        std::string unset;
        // Joined into one error, so all unset references of the scene are reported together.
        for (const std::string& line : unsetReferences(scene->root(), f))
            unset += (unset.empty() ? "" : "\n") + line;
        if (!unset.empty()) throw DataError(unset);
    } else if (d.is_object() && d.contains("kind") && d["kind"].is_string()) {
        auto it = checkers().find(d["kind"].get<std::string>());
        if (it == checkers().end()) throw DataError(f + ": unknown data kind \"" + d["kind"].get<std::string>() + "\"");
        it->second(d, f, *this);
    } else if (f.rfind("prefabs/", 0) == 0) {
        // The temporary prefab lives until the end of this statement, which covers the checks;
        // they must not keep references to it.
        checkObjects(*buildPrefab(f));
    }
}

// Gathers errors and does not throw them on: each DataError becomes one entry and the next file is
// tried. Other exceptions still reach the caller.
std::vector<std::string> SceneLibrary::checkAll() {
    std::vector<std::string> errors;
    if (!buildListError_.empty()) errors.push_back(buildListError_);
    if (dataDir_.empty() || !fs::is_directory(dataDir_)) {
        errors.push_back(dataDir_ + ": no data directory");
        return errors;
    }
    std::vector<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(dataDir_))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(fs::relative(e.path(), dataDir_).string());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // Only .json files were gathered and names are matched exactly, so a required file has to be
    // registered as "config/a.json", not "./config/a.json".
    for (const std::string& f : requiredFiles())
        if (std::find(files.begin(), files.end(), f) == files.end())
            errors.push_back(f + ": missing (the game reads it)");
    for (const std::string& f : files) {
        try {
            checkFile(f);
        } catch (const DataError& e) {
            errors.push_back(e.what());
        }
    }
    for (const ExtraCheck& check : extraChecks()) {
        try {
            check();
        } catch (const DataError& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

}  // namespace colossal
