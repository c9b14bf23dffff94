#pragma once
// Conversion of field values to and from JSON, for scene files and the console.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace colossal {

class Object;
class Transform;
class Component;

// A problem with data: the message names what was wrong; loaders add the file, object and field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves references while a scene or a prefab is being read, or while the console writes a field.
class ValueContext {
public:
    virtual ~ValueContext() = default;
    // "/A/B" from the scene root, "./B" from the prefab's root. Null when not found.
    virtual Object* resolve(const std::string& path) = 0;
    // Checks that a template (prefab path) exists; throws DataError when it does not.
    virtual void checkTemplate(const std::string& path) = 0;
};

// A prefab path whose copies are spawned at run time.
struct Template {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const Template&) const = default;
};

std::string objectPath(const Object* o);  // "/A/B", defined with Object
Object& ownerOf(const Component* c);
Object* resolveOrThrow(ValueContext* ctx, const std::string& path);
Component* findComponentOf(Object* o, const std::function<bool(const Component&)>& isInstance);

template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
    static Json toJson(bool v) { return v; }
    static void fromJson(const Json& j, bool& v, ValueContext*) {
        if (!j.is_boolean()) throw DataError("expected true or false");
        v = j.get<bool>();
    }
};

// Whole numbers must fit the field's type: 4294967296 in an int is refused, not wrapped to 0.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json toJson(T v) { return v; }
    static void fromJson(const Json& j, T& v, ValueContext*) {
        using L = std::numeric_limits<T>;
        bool fits = false;
        if (j.is_number_unsigned()) {
            fits = std::in_range<T>(j.get<uint64_t>());
        } else if (j.is_number_integer()) {
            fits = std::in_range<T>(j.get<int64_t>());
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            if (!std::isfinite(d) || d != std::trunc(d)) throw DataError("expected a whole number");
            fits = d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0;
        } else {
            throw DataError("expected a whole number");
        }
        if (!fits)
            throw DataError(j.dump() + " is outside " + std::to_string(L::min()) + ".." + std::to_string(L::max()));
        v = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
    }
};

// A finite number that the field's type holds (1e308 in a float would be infinite).
double finiteNumber(const Json& j, double limit);  // throws DataError

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json toJson(T v) { return v; }
    static void fromJson(const Json& j, T& v, ValueContext*) {
        v = static_cast<T>(finiteNumber(j, std::numeric_limits<T>::max()));
    }
};

template <>
struct Codec<std::string> {
    static Json toJson(const std::string& v) { return v; }
    static void fromJson(const Json& j, std::string& v, ValueContext*) {
        if (!j.is_string()) throw DataError("expected a string");
        v = j.get<std::string>();
    }
};

template <>
struct Codec<Json> {
    static Json toJson(const Json& v) { return v; }
    static void fromJson(const Json& j, Json& v, ValueContext*) { v = j; }
};

float numberAt(const Json& j, size_t i);  // throws DataError

template <>
struct Codec<Vec2> {
    static Json toJson(Vec2 v) { return Json::array({v.x, v.y}); }
    static void fromJson(const Json& j, Vec2& v, ValueContext*) {
        if (!j.is_array() || j.size() != 2) throw DataError("expected [x, y]");
        v = {numberAt(j, 0), numberAt(j, 1)};
    }
};

template <>
struct Codec<Vec3> {
    static Json toJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
    static void fromJson(const Json& j, Vec3& v, ValueContext*) {
        if (j.is_number()) {
            float s = static_cast<float>(finiteNumber(j, std::numeric_limits<float>::max()));
            v = {s, s, s};
            return;
        }
        if (!j.is_array() || j.size() != 3) throw DataError("expected [x, y, z]");
        v = {numberAt(j, 0), numberAt(j, 1), numberAt(j, 2)};
    }
};

// Rotations read and write as Euler degrees.
template <>
struct Codec<Quat> {
    static Json toJson(Quat q) { return Codec<Vec3>::toJson(q.eulerAngles()); }
    static void fromJson(const Json& j, Quat& q, ValueContext* ctx) {
        Vec3 e;
        Codec<Vec3>::fromJson(j, e, ctx);
        q = Quat::euler(e);
    }
};

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct Codec<Color> {
    static Json toJson(Color c);
    static void fromJson(const Json& j, Color& c, ValueContext*);
};

template <>
struct Codec<Template> {
    static Json toJson(const Template& t) { return t.path.empty() ? Json(nullptr) : Json(t.path); }
    static void fromJson(const Json& j, Template& t, ValueContext* ctx) {
        if (j.is_null()) {
            t = {};
            return;
        }
        if (!j.is_string()) throw DataError("expected a prefab path");
        t.path = j.get<std::string>();
        if (ctx) ctx->checkTemplate(t.path);
    }
};

template <>
struct Codec<Ref<Object>> {
    static Json toJson(const Ref<Object>& r);
    static void fromJson(const Json& j, Ref<Object>& r, ValueContext* ctx);
};

template <>
struct Codec<Ref<Transform>> {
    static Json toJson(const Ref<Transform>& r);
    static void fromJson(const Json& j, Ref<Transform>& r, ValueContext* ctx);
};

// A reference to a component takes that component from the object at the path.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Json toJson(const Ref<T>& r) {
        return r.get() ? Json(objectPath(&ownerOf(r.get()))) : Json(nullptr);
    }
    static void fromJson(const Json& j, Ref<T>& r, ValueContext* ctx) {
        if (j.is_null()) {
            r = nullptr;
            return;
        }
        if (!j.is_string()) throw DataError("expected an object path");
        Object* o = resolveOrThrow(ctx, j.get<std::string>());
        Component* c = findComponentOf(o, [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; });
        if (!c) throw DataError("object " + j.get<std::string>() + " has no component of the field's type");
        r = static_cast<T*>(c);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Json toJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Codec<T>::toJson(e));
        return a;
    }
    static void fromJson(const Json& j, std::vector<T>& v, ValueContext* ctx) {
        if (!j.is_array()) throw DataError("expected a list");
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::fromJson(j[i], out[i], ctx);
            } catch (const DataError& e) {
                throw DataError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
};

}  // namespace colossal
