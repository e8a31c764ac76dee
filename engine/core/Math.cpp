/*
 * Builds, blends and measures rotations on top of glm, taking and returning angles in degrees. A
 * zero-length axis or direction gives the identity. eulerAngles takes apart the same turn order
 * that Euler multiplies together, so the two must change together.
 */
#include "engine/core/Math.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in [0,
    // 360).
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(ey, Vector3::up) * AngleAxis(ex, Vector3::right) * AngleAxis(ez, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up and forward are parallel: any right will do; keep the turn minimal.
        return FromToRotation(Vector3::forward, f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m{glm::vec3(r), glm::vec3(u), glm::vec3(f)};  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    // For nearly opposite directions both the cross product and 1 + d vanish, so a half turn about
    // some perpendicular axis is used; up steps in when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    // Normalizing (1 + cos, cross) halves the angle without trigonometry: at 90 degrees d is 0,
    // and w becomes 0.707, the cosine of 45.
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat qa = a, qb = b;
    if (glm::dot(qa, qb) < 0.0f) qb = -qb;  // blend along the short way
    return glm::normalize(qa * (1.0f - t) + qb * t);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Angles below about 0.16 degrees come out as exactly 0, which RotateTowards tests before
    // dividing.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the min stops it at the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(*this)));
    auto R = [&](int row, int col) { return m[col][row]; };
    // R = Ry * Rx * Rz, so R(1,2) = -sin(x).
    float sx = Mathf::Clamp(-R(1, 2), -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(R(0, 2), R(2, 2));
        ez = std::atan2(R(1, 0), R(1, 1));
    } else {  // gimbal lock: put all of the turn about the vertical into y
        ey = std::atan2(-R(2, 0), R(0, 0));
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
