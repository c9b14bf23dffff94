#pragma once
// A value picked between two bounds for each particle. Data writes a number (both bounds) or
// [min, max].
#include "platform/core/Codec.h"

namespace colossal {

struct FloatRange {
    float min = 1, max = 1;
    float at(float t) const { return min + (max - min) * t; }  // t in 0..1
    bool operator==(const FloatRange&) const = default;
};

template <>
struct Codec<FloatRange> {
    static Json toJson(FloatRange r) { return Json::array({r.min, r.max}); }
    static void fromJson(const Json& j, FloatRange& r, ValueContext*) {
        if (j.is_number()) {
            Codec<float>::fromJson(j, r.min, nullptr);
            r.max = r.min;
            return;
        }
        if (!j.is_array() || j.size() != 2) throw DataError("expected a number or [min, max]");
        r = {numberAt(j, 0), numberAt(j, 1)};
        if (r.max < r.min) throw DataError("expected [min, max] with min <= max");
    }
};

}  // namespace colossal
