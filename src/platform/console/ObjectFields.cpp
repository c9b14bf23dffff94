/*
 * Maps field names to the accessors of a scene object and its transform, with the Codec templates
 * converting the values. A write decodes and checks the value before it calls a setter, so a
 * refused value leaves the object as it was. Getter and setter each match names in their own if
 * chain, so a new writable field needs a branch in both. Refusals leave as DataError with the
 * field named.
 */
#include "platform/console/ObjectFields.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {

// Decodes into a fresh value and prefixes the codec's message: [1, 2] for position gives
// "Object.position: expected [x, y, z]". The null context suits plain values only; a codec that
// resolves object paths would throw without one.
template <class T>
T read(const nlohmann::json& j, const std::string& field) {
    T v{};
    try {
        Codec<T>::fromJson(j, v, nullptr);
    } catch (const DataError& e) {
        throw DataError("Object." + field + ": " + e.what());
    }
    return v;
}

template <class T>
OrderedJson write(const T& v) {
    return OrderedJson(Codec<T>::toJson(v));
}

}  // namespace

OrderedJson objectSummary(const Object& o) {
    OrderedJson s = OrderedJson::object();
    s["name"] = o.name;
    s["tag"] = o.tag;
    s["active"] = o.activeSelf();
    s["activeInHierarchy"] = o.activeInHierarchy();
    s["position"] = write(o.transform().position());
    s["rotation"] = write(o.transform().rotation());
    // The local scale, as under the same name in getObjectField, whereas position and rotation
    // here are not the local ones.
    s["scale"] = write(o.transform().localScale());
    OrderedJson types = OrderedJson::array();
    for (auto& c : o.components()) types.push_back(c->type().name);
    s["components"] = std::move(types);
    return s;
}

OrderedJson getObjectField(const Object& o, const std::string& field) {
    const Transform& t = o.transform();
    if (field == "active") return o.activeSelf();
    if (field == "activeInHierarchy") return o.activeInHierarchy();
    if (field == "name") return o.name;
    if (field == "tag") return o.tag;
    if (field == "layer") return o.layer();
    if (field == "position") return write(t.position());
    if (field == "localPosition") return write(t.localPosition());
    if (field == "rotation") return write(t.rotation());
    if (field == "localRotation") return write(t.localRotation());
    if (field == "scale") return write(t.localScale());
    if (field == "childCount") return t.childCount();
    throw DataError("Object has no field " + field);
}

void setObjectField(Engine& engine, Object& o, const std::string& field, const nlohmann::json& value) {
    Transform& t = o.transform();
    if (field == "active") {
        o.setActive(read<bool>(value, field));
    } else if (field == "name") {
        o.name = read<std::string>(value, field);
    } else if (field == "tag") {
        o.tag = read<std::string>(value, field);
    } else if (field == "layer") {
        // A string goes to the name lookup, even "3"; a negative result means no such layer.
        if (value.is_string()) {
            int layer = engine.library().layerByName(value.get<std::string>());
            if (layer < 0) throw DataError("Object.layer: unknown layer " + value.get<std::string>());
            o.setLayer(layer);
        } else {
            // The int codec takes 3.0 as 3 and refuses 3.5; the range check then refuses -1 and
            // 32.
            int layer = read<int>(value, field);
            if (layer < 0 || layer > 31) throw DataError("Object.layer: layers are 0..31");
            o.setLayer(layer);
        }
    } else if (field == "position") {
        t.setPosition(read<Vec3>(value, field));
    } else if (field == "localPosition") {
        t.setLocalPosition(read<Vec3>(value, field));
    } else if (field == "rotation") {
        t.setRotation(read<Quat>(value, field));
    } else if (field == "localRotation") {
        t.setLocalRotation(read<Quat>(value, field));
    } else if (field == "scale") {
        t.setLocalScale(read<Vec3>(value, field));
    } else if (field == "activeInHierarchy" || field == "childCount") {
        // Kept apart from the last branch so that the message tells a readable field from an
        // unknown name.
        throw DataError("Object." + field + " is read-only");
    } else {
        throw DataError("Object has no field " + field);
    }
}

}  // namespace colossal
