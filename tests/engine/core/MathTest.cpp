/*
 * Pins down the conventions of the math types: axis directions, the order of Euler turns, the
 * range of returned angles, rounding, and what degenerate input gives. Rotations are checked by
 * turning known vectors, so a wrong sign or order shows as a wrong axis. The random tests seed the
 * shared generator first, which makes their draws repeatable.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
// Compares component by component. A failure is reported at these lines, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// One row of the table: turning input by the angles in euler, given in degrees, must yield
// rotated.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 rotated;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

// Left-handed, +y up, +z forward; a positive turn about y takes forward to right.
TEST_P(EulerConvention, RotatesVectors) {
    auto c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.rotated);
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerConvention,
                         ::testing::Values(EulerCase{{0, 90, 0}, Vector3::forward, Vector3::right},
                                           EulerCase{{0, -90, 0}, Vector3::forward, Vector3::left},
                                           EulerCase{{90, 0, 0}, Vector3::forward, Vector3::down},  // pitch down
                                           EulerCase{{0, 0, 90}, Vector3::right, Vector3::up},
                                           // z first, then x, then y: the roll turns right to up, the pitch turns up to
                                           // forward, the yaw turns forward to right.
                                           EulerCase{{90, 90, 90}, Vector3::right, Vector3::right},
                                           EulerCase{{0, 180, 0}, Vector3::forward, Vector3::back}));

TEST(Quaternions, EulerAnglesRoundTripIntoZeroTo360) {
    struct {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{0, -90, 0}, {0, 270, 0}},
        {{-30, 0, 0}, {330, 0, 0}}, {{0, 370, 0}, {0, 10, 0}},    {{45, 135, 300}, {45, 135, 300}},
        {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: all of the turn about the vertical goes into y
    };
    for (auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-2f);
        // The comparison above would accept a tiny negative angle where 0 is expected. This loop
        // does not: results must lie in [0, 360).
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Quaternions, LookRotationLerpAndAngles) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    // The direction need not have unit length: (1, 0, 1) gives a yaw of 45 degrees.
    ExpectNear(Quaternion::LookRotation({1, 0, 1}).eulerAngles(), {0, 45, 0}, 1e-3f);
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);  // up parallel: still looks
    // A zero vector has no direction, so the result is exactly the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    Quaternion half = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.eulerAngles(), {0, 45, 0}, 1e-2f);
    // A plain average of these two quaternions has a length of about 0.924, so the blend must be
    // scaled back to 1.
    EXPECT_NEAR(glm::length(glm::quat(half)), 1.0f, 1e-5f) << "normalised blend";
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
}

// Zero counts as positive, halves round to the even neighbour (2.5 to 2, 3.5 to 4), and Lerp
// clamps its factor, so 2 acts as 1. DeltaAngle goes the short way, +20 from 350 to 10, and
// normalising a zero vector leaves it zero.
TEST(Mathf, EdgeRules) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359.0f, 1e-4f);
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
}

TEST(RandomGenerator, RangesIncludeWhatTheySay) {
    Random::InitState(42);
    // The limits start beyond the opposite ends, so the first draw replaces both.
    int lo = 100, hi = -100;
    float flo = 10, fhi = -10;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        lo = std::min(lo, v), hi = std::max(hi, v);
        float f = Random::Range(-1.0f, 1.0f);
        flo = std::min(flo, f), fhi = std::max(fhi, f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 2) << "the int maximum is exclusive";
    EXPECT_GE(flo, -1.0f);
    EXPECT_LE(fhi, 1.0f);
    // With 20000 draws, both outer hundredths of the range should be hit, which shows that the
    // whole range is used.
    EXPECT_LT(flo, -0.99f);
    EXPECT_GT(fhi, 0.99f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomGenerator, ASeedReproducesTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        // Mixes float and integer draws so that both are shown to follow the seed. C++ leaves the
        // order of the two calls open, but it is the same for all three runs of this lambda.
        for (int i = 0; i < 50; ++i) v.push_back(Random::value() + float(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(7);
    auto a = draw();
    Random::InitState(7);
    auto b = draw();
    Random::InitState(8);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Reports the value last passed to InitState, even after draws.
    EXPECT_EQ(Random::seed(), 8u);
}
