// Numbers read from data must fit the field: no wrapping of whole numbers, no infinite floats.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Codec.h"

namespace colossal {
namespace {

// Only a DataError counts as a refusal; another kind of exception passes through and fails the
// test.
template <class T>
bool reads(const char* text, T& out) {
    try {
        Codec<T>::fromJson(Json::parse(text), out, nullptr);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

TEST(Codec, WholeNumbersOutsideTheFieldsTypeAreRefusedNotWrapped) {
    struct Case {
        const char* json;
        bool ok;
        int64_t value;
    };
    // The int limits themselves must pass and their neighbours must not. Wrapped to 32 bits,
    // 4294967296 would become 0 and 18446744073709551615 would become -1, both believable values.
    // A fraction of zero is accepted, so 3.0 reads as 3, but 1.5 is refused.
    for (const Case& c : {Case{"2147483647", true, 2147483647}, Case{"-2147483648", true, -2147483648LL},
                          Case{"-5", true, -5}, Case{"3.0", true, 3}, Case{"2147483648", false, 0},
                          Case{"4294967296", false, 0}, Case{"-2147483649", false, 0},
                          Case{"18446744073709551615", false, 0}, Case{"1.5", false, 0}, Case{"1e300", false, 0},
                          Case{"2147483648.0", false, 0}, Case{"\"7\"", false, 0}}) {
        int v = 0;
        EXPECT_EQ(reads(c.json, v), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.json;
        }
    }
    unsigned u = 0;
    EXPECT_FALSE(reads("-1", u));
    EXPECT_TRUE(reads("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    // This is 2^63, one more than the largest int64_t. That largest value rounds to the same
    // double, so a plain "greater than the maximum" comparison in doubles would let it through.
    int64_t big = 0;
    EXPECT_FALSE(reads("9223372036854775808.0", big));
    uint8_t small = 0;
    EXPECT_FALSE(reads("256", small));
}

TEST(Codec, FloatsMustBeFiniteInTheFieldsType) {
    // 1e39 is an ordinary double but lies beyond the float limit of about 3.4e38, while -3e38
    // below still fits.
    for (const char* bad : {"1e308", "-1e308", "1e39", "true", "null"}) {
        float f = 0;
        EXPECT_FALSE(reads(bad, f)) << bad;
    }
    float f = 0;
    EXPECT_TRUE(reads("-3e38", f));
    double d = 0;
    EXPECT_TRUE(reads("1e308", d));
    // Vectors, rotations and colours read their parts the same way.
    Vec3 v;
    EXPECT_FALSE(reads("[0, 0, -1e308]", v));
    EXPECT_FALSE(reads("1e39", v));
    EXPECT_TRUE(reads("[1, 2, 3]", v));
    Quat q;
    EXPECT_FALSE(reads("[0, 1e300, 0]", q));
    Color c;
    EXPECT_FALSE(reads("[1, 1, 1e40]", c));
}

}  // namespace
}  // namespace colossal
