/*
 * Holds the codec parts that need no template: checked numbers, colours, and references to objects
 * and transforms. Numbers pass through finiteNumber, which the float codecs in the header share.
 * References are stored as object paths and go through resolveOrThrow when read. Bad input throws
 * DataError before the target is assigned, so the caller's old value survives.
 */
#include "platform/core/Codec.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Object.h"

namespace colossal {

// The limit bounds the magnitude, so with float's maximum both 1e39 and -1e39 are refused. NaN
// compares false with any limit, hence the separate finite test.
double finiteNumber(const Json& j, double limit) {
    if (!j.is_number()) throw DataError("expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) throw DataError(j.dump() + " is not a finite number in range");
    return d;
}

// The caller must have checked that j is an array longer than i, since indexing a const Json does
// no bounds check.
float numberAt(const Json& j, size_t i) {
    if (!j[i].is_number()) throw DataError("expected numbers");
    return static_cast<float>(finiteNumber(j[i], std::numeric_limits<float>::max()));
}

// Never returns null, so callers may dereference the result at once. A null context is an error
// only here, when a path really has to be looked up.
Object* resolveOrThrow(ValueContext* ctx, const std::string& path) {
    if (!ctx) throw DataError("no scene to resolve " + path + " in");
    Object* o = ctx->resolve(path);
    if (!o) throw DataError("no object at " + path);
    return o;
}

Json Codec<Color>::toJson(Color c) {
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written as 80.
    auto b = [](float v) { return static_cast<int>(clamp01(v) * 255.0f + 0.5f); };
    char buf[16];
    // From 0.999 up alpha would round to ff, which is also what the reader assumes when the last
    // pair is absent.
    if (c.a >= 0.999f)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

void Codec<Color>::fromJson(const Json& j, Color& c, ValueContext*) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) throw DataError("expected a colour #rrggbb or #rrggbbaa");
        if (s[0] != '#') throw DataError("expected a colour #rrggbb or #rrggbbaa");
        unsigned v[4] = {0, 0, 0, 255};
        // Steps over the digit pairs after '#': seven characters give i = 0, 2, 4 and leave alpha
        // at 255; nine add i = 6.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            char* end = nullptr;
            std::string byte = s.substr(1 + i, 2);
            v[i / 2] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
            if (!end || *end) throw DataError("expected a colour #rrggbb or #rrggbbaa");
        }
        c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        c = {numberAt(j, 0), numberAt(j, 1), numberAt(j, 2), j.size() == 4 ? numberAt(j, 3) : 1.0f};
        return;
    }
    throw DataError("expected a colour #rrggbb or #rrggbbaa");
}

Json Codec<Ref<Object>>::toJson(const Ref<Object>& r) { return r.get() ? Json(r->path()) : Json(nullptr); }

void Codec<Ref<Object>>::fromJson(const Json& j, Ref<Object>& r, ValueContext* ctx) {
    if (j.is_null()) {
        r = nullptr;
        return;
    }
    if (!j.is_string()) throw DataError("expected an object path");
    r = resolveOrThrow(ctx, j.get<std::string>());
}

Json Codec<Ref<Transform>>::toJson(const Ref<Transform>& r) {
    return r.get() ? Json(r->object().path()) : Json(nullptr);
}

void Codec<Ref<Transform>>::fromJson(const Json& j, Ref<Transform>& r, ValueContext* ctx) {
    if (j.is_null()) {
        r = nullptr;
        return;
    }
    if (!j.is_string()) throw DataError("expected an object path");
    r = &resolveOrThrow(ctx, j.get<std::string>())->transform();
}

}  // namespace colossal
