/*
 * Supplies the vector, quaternion, matrix and colour values that transforms and meshes are built
 * from, mostly as small functions that return a new value. Rotations compose right to left: in a *
 * b, b acts first, and a quaternion times a Vec3 rotates that vector. Rotating and inverting
 * assume unit quaternions, so code that chains products has to renormalize them. Normalizing
 * something close to zero length gives a fixed fallback instead of dividing by almost nothing.
 */
#pragma once
// Small vector maths for a left-handed, Y-up world (+Z forward, +X right). Angles in degrees
// at the edges (data, game code); quaternions inside.
#include <algorithm>
#include <climits>
#include <cmath>

namespace colossal {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // Component by component, which is how a scale is applied to a point or to another scale.
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        // A vector too short to have a usable direction becomes zero, so callers must be ready for
        // a result that is not unit length.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: cross(right, up) is (0, 0, 1), which is forward, and
// swapping them gives its opposite.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped, so values outside 0..1 run past the ends.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }

    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        // Half the angle, because rotating a vector applies the quaternion twice. 90 degrees about
        // Y gives (0, 0.707, 0, 0.707), which turns +Z to +X.
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler degrees applied Z, then X, then Y (about the parent's axes).
    static Quat euler(Vec3 deg) {
        return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
    }
    Vec3 eulerAngles() const;  // degrees in 0..360, inverse of euler()

    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products, but only for a unit
    // quaternion.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    // The conjugate, which equals the true inverse only at unit length.
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Compares components, so q and -q differ here although they are the same rotation.
    constexpr bool operator==(const Quat&) const = default;
};

inline Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation; flipping the sign takes the shorter way round. With d = -0.5
    // the arc becomes 60 degrees instead of 120.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) approaches zero and the division below would lose its
    // precision. A straight blend, renormalized, is close enough there, and it also keeps a d
    // rounded above 1 out of acos.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. Halfway along a 60 degree arc both
    // are 0.5 / 0.866 = 0.577, which keeps the result at unit length.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Rotation that turns +Z to look along dir, keeping up as close to up as it can.
Quat lookRotation(Vec3 dir, Vec3 up = Vec3::up());
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

// Column-major 4x4 matrix, for the renderer and world transforms.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 ortho(float l, float r, float b, float t, float n, float f);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Mat4 inverseRigid() const;  // inverse of a rotation + translation
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// NaN fails both comparisons and comes back unchanged.
constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// a + b held at the ends of int's range: coins, points and counters stop there instead of wrapping.
constexpr int saturatingAdd(int a, int b) {
    // Added in the wider type because overflow of a signed int is undefined. INT_MAX + 5 is held
    // exactly here and then cut back to INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
// v rounded down to an int, held at int's range (NaN reads 0).
inline int saturatingFloor(double v) {
    // NaN is the one value unequal to itself. It would slip past both range tests below and reach
    // the cast, which is undefined for it.
    if (!(v == v)) return 0;
    const double down = std::floor(v);
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. Within range, -2.5 gives -3.
    if (down >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (down <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(down);
}
inline float moveTowards(float cur, float target, float maxDelta) {
    // Lands exactly on the target when it is within reach, so repeated calls settle instead of
    // swinging around it: from 3 to 10 in steps of 4 goes 7, then 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace colossal
