/*
 * Small value types and scalar helpers for positions, rotations, colours, rays and rectangles. The
 * vector and quaternion types derive from glm's and add no data members, so values pass to and
 * from glm without explicit casts, while their own operators keep results in the engine's types.
 * Mathf supplies the clamping that the vector and colour blends build on, and its angle helpers
 * all go through Repeat and DeltaAngle. Normalising, projecting and measuring angles test for
 * near-zero lengths before dividing; the plain division operators do not test the divisor.
 */
#pragma once
// Maths on glm with the engine's conventions: left-handed, +y up, +x right, +z forward; angles in
// degrees; Euler angles applied z, then x, then y (q = qy * qx * qz); eulerAngles in [0, 360).
// The numeric formulas are glm's own: a positive rotation about +y turns +z towards +x.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

// Sin, Cos, Tan and their inverses work in radians as in the standard library, while the functions
// with Angle in their name work in degrees. Convert at the call: Sin(90 * Deg2Rad) is 1.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, a denormal. Adding it to 1 changes nothing, so it is no use as
    // a general tolerance; Approximately needs it just near zero.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // A NaN fails both comparisons and comes back unchanged, so clamping does not remove it.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Works for a falling range too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends
    // return 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing on the target exactly prevents overshoot and jitter around it. A negative
        // maxDelta fails this test and moves current away from the target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Folds a sawtooth of twice the length into a triangle wave. PingPong(7, 5) repeats 7 within
    // 10, then gives 5 - |7 - 5| = 3.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Repeat uses floor, so a negative difference wraps upwards: from 350 to 10 is -340, which
        // becomes 20. From 10 to 350 it is 340, which the next line turns into -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Takes the short way round and does not wrap the result: LerpAngle(350, 10, 0.5) is 350 + 20
    // * 0.5 = 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // The goal is current + d, not target, so that the step follows the short arc. From 350
        // towards 10 by at most 5, the goal is 370 and the result 355.
        return MoveTowards(current, current + d, maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude, so about 0.001 for values near
        // 1000. The Epsilon floor is what lets 0 equal 0, since the comparison is strict and the
        // relative part is then zero.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }  // 0 counts as positive
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float a, float b) { return std::pow(a, b); }
    static float Exp(float v) { return std::exp(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static float Round(float v) { return std::nearbyint(v); }  // halves to even
    // The cast is defined just for results that fit an int; NaN, infinities and huge values must
    // be ruled out by the caller. The same holds for CeilToInt and RoundToInt.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Here t is the blend factor, unlike the shader function of this name, which takes the value
    // to be placed between two edges. With t = 0.25 the weight is -0.03125 + 0.1875 = 0.15625, so
    // from 0 to 10 gives 1.5625.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

// The non-template operators below are exact matches for Vector2 and so win over glm's templates,
// which would return a plain glm::vec2 without these methods.
struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    // Default construction gives zeros, which callers may rely on; glm's own default may leave the
    // components unset.
    Vector2() : glm::vec2(0.0f) {}
    Vector2(const glm::vec2& v) : glm::vec2(v) {}

    static const Vector2 zero, one, up, down, left, right;

    float magnitude() const { return glm::length(glm::vec2(*this)); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 count as zero, because dividing by them would magnify rounding noise
        // into an arbitrary direction. Callers must therefore expect a zero vector as well as a
        // unit one.
        return m > 1e-5f ? Vector2(*this / m) : zero;
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The test for zero matters when maxDelta is negative: equal points would otherwise reach
        // 0 / 0 and return NaN.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }

    friend Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
    friend Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
    friend Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(const Vector2& b) {
        x += b.x, y += b.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& b) {
        x -= b.x, y -= b.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
};
inline const Vector2 Vector2::zero{0.0f, 0.0f};
inline const Vector2 Vector2::one{1.0f, 1.0f};
inline const Vector2 Vector2::up{0.0f, 1.0f};
inline const Vector2 Vector2::down{0.0f, -1.0f};
inline const Vector2 Vector2::left{-1.0f, 0.0f};
inline const Vector2 Vector2::right{1.0f, 0.0f};

// Follows the same pattern as Vector2: glm storage, zero by default, and operators that return
// Vector3.
struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    Vector3() : glm::vec3(0.0f) {}
    Vector3(const glm::vec3& v) : glm::vec3(v) {}
    Vector3(float x, float y) : glm::vec3(x, y, 0.0f) {}

    static const Vector3 zero, one, up, down, left, right, forward, back;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero;
    }
    // Changes this vector in place, unlike normalized() and the static overload, which return a
    // copy. A vector too short to normalise becomes zero.
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // With these axes Cross(right, up) is forward and Cross(up, forward) is right; swapping the
    // arguments flips the sign.
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        // Scales the offset to length maxDelta: from the origin towards (3, 4, 0) by 1, the length
        // is 5 and the result (0.6, 0.8, 0).
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength ? v / m * maxLength : v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float d = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto
        // (2, 0, 0) gives 6 / 4 = 1.5 times (2, 0, 0), which is (3, 0, 0). A direction shorter
        // than 1e-6 gives zero, and ProjectOnPlane then returns v unchanged.
        return d < 1e-12f ? zero : onNormal * (Dot(v, onNormal) / d);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // The normal must be unit length, as nothing here divides by it. (1, -1, 0) off (0, 1, 0) has
    // dot -1 and becomes (1, 1, 0).
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - 2.0f * Dot(normal, dir) * normal; }
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector3& from, const Vector3& to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // The axis decides just the sign, not the size. Forward to right about up has the cross
        // product (0, 1, 0), so it is +90; a cross product perpendicular to the axis counts as
        // positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }

    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(const Vector3& b) {
        x += b.x, y += b.y, z += b.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& b) {
        x -= b.x, y -= b.y, z -= b.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
};
inline const Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline const Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline const Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline const Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// Meant to hold unit rotations. Default construction gives the identity, so an untouched rotation
// leaves vectors as they are.
struct Quaternion : glm::quat {
    Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}
    // Component order x, y, z, w (glm's own constructor takes w first).
    Quaternion(float qx, float qy, float qz, float qw) : glm::quat(qw, qx, qy, qz) {}

    static const Quaternion identity;

    // Rotation of z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be; identity for a
    // zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised blend
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Angle(const Quaternion& a, const Quaternion& b);
    static float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(glm::quat(a), glm::quat(b)); }

    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return glm::normalize(glm::quat(*this)); }

    // The right-hand factor applies first: (a * b) * v equals a * (b * v), so the order matters.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) { return glm::quat(a) * glm::quat(b); }
    // A pure rotation just for a unit quaternion; normalise first if the components may have
    // drifted.
    friend Vector3 operator*(const Quaternion& q, const Vector3& v) { return glm::quat(q) * glm::vec3(v); }
};
inline const Quaternion Quaternion::identity{};

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is scaled along with the colour channels, and neither this nor the other operators
    // clamp, so channels can leave 0 to 1.
    friend Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    // Compares the floats exactly, so a colour that went through arithmetic may differ from a
    // constant that looks the same.
    friend bool operator==(const Color&, const Color&) = default;
};
// The constants are defined after the struct because a constexpr object needs its type to be
// complete.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure (1, 1, 0): green is about 0.92 and blue about 0.016, so it does not equal Color(1, 1,
// 0).
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Ray() = default;
    // Normalising here makes the distance in GetPoint a true length. A near-zero d leaves a zero
    // direction, and GetPoint then returns the origin for every finite distance.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// x and y are the minimum corner when the size is not negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The maximum edges are excluded so that touching rectangles never both claim a point: with
    // widths of 10 starting at x 0 and 10, a point at x = 10 belongs to the second. A zero or
    // negative size contains nothing.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
