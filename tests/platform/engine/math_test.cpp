// The vector helpers' edge cases: degenerate look directions, clamped factors, the short way round.

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/math.hpp"

namespace {

using glm::quat;
using glm::vec3;
using platform::kForward;
using platform::kUp;

// Feeds tables of ordinary and extreme inputs to the vector and rotation helpers and compares the
// results within a small tolerance. Rotations are mostly judged by what they do, either by turning
// kForward or through SameRotation, because one rotation has two quaternions. NaN and infinity are
// among the inputs, since the helpers are expected to give a defined answer for them instead of
// passing them on.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The constructor takes w first, so this is no rotation at all.
const quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Equal as rotations (q and -q are the same rotation).
bool SameRotation(quat a, quat b, float tolerance = 1e-4f) {
    // For unit quaternions the dot product is 1 or -1 when the rotations are equal: Yaw(30)
    // against -Yaw(30) gives -1, and the inner abs makes it 1. A NaN makes the comparison false,
    // so it counts as different.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
}
bool Near(vec3 a, vec3 b, float tolerance = 1e-4f) {
    return glm::length(a - b) < tolerance;
}
// Positive angles turn +Z towards +X, so Yaw(90) looks along +X.
quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

TEST(LookRotation, DegenerateAndOrdinaryDirections) {
    struct Case {
        const char* name;
        vec3 forward;
        vec3 up;
    };
    // The hard rows are those where forward is parallel or nearly parallel to up, or up is zero:
    // the two then do not fix a sideways axis, and the helper has to choose another one.
    const Case cases[] = {
        {"along +Z", {0, 0, 1}, kUp},
        {"along +X", {1, 0, 0}, kUp},
        {"backwards, unnormalised", {0, 0, -5}, kUp},
        {"diagonal", {1, 1, 1}, kUp},
        {"straight up", {0, 1, 0}, kUp},
        {"straight down", {0, -3, 0}, kUp},
        {"along a custom up", {1, 0, 0}, {1, 0, 0}},
        {"zero up", {0, 0, 1}, {0, 0, 0}},
        {"nearly up", {0, 1, 1e-7f}, kUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const quat q = platform::LookRotation(c.forward, c.up);
        ASSERT_TRUE(platform::IsFinite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // The length of the direction must not matter: {0, 0, -5} has to turn kForward to (0, 0,
        // -1).
        EXPECT_TRUE(Near(q * kForward, glm::normalize(c.forward)));
    }
}

TEST(LookRotation, KeepsUpAsNearAsItCan) {
    // This direction is level, so up can be kept exactly and not just approximately.
    const quat q = platform::LookRotation({1, 0, 1}, kUp);
    EXPECT_TRUE(Near(q * kUp, kUp));
    EXPECT_TRUE(SameRotation(platform::LookRotation({1, 0, 0}), Yaw(90.0f)));
}

TEST(LookRotation, OfNothingIsTheIdentity) {
    // A direction that is too short counts as none, just like one that is not finite.
    const vec3 cases[] = {{0, 0, 0}, {1e-9f, 0, 0}, {kNan, 0, 0}, {kInf, 0, 0}};
    for (const vec3& forward : cases) {
        SCOPED_TRACE(platform::ToText(forward));
        EXPECT_EQ(platform::LookRotation(forward), kIdentity);
    }
}

TEST(Slerp, ClampsTheFactorAndTakesTheShortWay) {
    struct Case {
        const char* name;
        quat from;
        quat to;
        float t;
        quat expected;
    };
    // For 270 degrees the short way is 90 degrees back, so halfway is -45 and not 135. The row
    // after it holds one rotation under both signs, and the result must stay where it is.
    const Case cases[] = {
        {"halfway", Yaw(0), Yaw(90), 0.5f, Yaw(45)},
        {"start", Yaw(0), Yaw(90), 0.0f, Yaw(0)},
        {"end", Yaw(0), Yaw(90), 1.0f, Yaw(90)},
        {"below 0 clamps", Yaw(0), Yaw(90), -1.0f, Yaw(0)},
        {"above 1 clamps", Yaw(0), Yaw(90), 2.0f, Yaw(90)},
        {"NaN counts as 0", Yaw(0), Yaw(90), kNan, Yaw(0)},
        {"270 degrees is the short way back", Yaw(0), Yaw(270), 0.5f, Yaw(-45)},
        {"the same rotation with the other sign does not move", Yaw(30), -Yaw(30), 0.5f, Yaw(30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const quat q = platform::Slerp(c.from, c.to, c.t);
        EXPECT_TRUE(SameRotation(q, c.expected)) << q.w << " " << q.x << " " << q.y << " " << q.z;
        // Checked apart from the rotation, because blending two quaternions can also change their
        // length.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}

TEST(Lerp, ClampsTheFactor) {
    struct Case {
        float t;
        vec3 expected;
    };
    // At 0.25 a quarter of the way to 4 is 1. Factors outside 0 to 1 stop at the ends, and NaN
    // stays at the start.
    const Case cases[] = {{0.25f, {1, 0, 0}},
                          {-0.5f, {0, 0, 0}},
                          {1.5f, {4, 0, 0}},
                          {kNan, {0, 0, 0}},
                          {1.0f, {4, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(platform::Lerp({0, 0, 0}, {4, 0, 0}, c.t), c.expected));
    }
}

TEST(Clamp01, Table) {
    struct Case {
        float in;
        float out;
    };
    // NaN gives 0, which the Slerp and Lerp tables expect of a NaN factor too. The infinities
    // clamp like any other large value.
    const Case cases[] = {{-1, 0}, {0, 0},    {0.3f, 0.3f}, {1, 1},
                          {7, 1},  {kNan, 0}, {kInf, 1},    {-kInf, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::Clamp01(c.in), c.out) << c.in;
}

TEST(MoveTowards, StepsWithoutOvershooting) {
    struct Case {
        const char* name;
        vec3 current;
        vec3 target;
        // A distance, not a factor. In the diagonal row the target is 5 away, so a step of 2.5
        // goes half the way, to (1.5, 2, 0).
        float step;
        vec3 expected;
    };
    const Case cases[] = {
        {"part way", {0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {"exactly there", {0, 0, 0}, {3, 0, 0}, 3, {3, 0, 0}},
        {"would overshoot", {0, 0, 0}, {1, 0, 0}, 3, {1, 0, 0}},
        {"already there", {2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
        {"zero step", {0, 0, 0}, {1, 0, 0}, 0, {0, 0, 0}},
        {"negative step does not back away", {0, 0, 0}, {1, 0, 0}, -1, {0, 0, 0}},
        {"NaN step", {0, 0, 0}, {1, 0, 0}, kNan, {0, 0, 0}},
        {"diagonal", {0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(platform::MoveTowards(c.current, c.target, c.step), c.expected));
    }
}

TEST(EulerDegrees, RoundTripsAndWrapsToPositiveAngles) {
    struct Case {
        vec3 in;
        vec3 out;
    };
    // Negative angles come back as the same turn counted upwards from zero: -90 becomes 270 and
    // -30 becomes 330.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{30, 45, 60}, {30, 45, 60}}, {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}}, {{-30, 0, 0}, {330, 0, 0}},   {{10, 200, 350}, {10, 200, 350}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToText(c.in));
        const vec3 back = platform::ToEulerDegrees(platform::FromEulerDegrees(c.in));
        // Looser than the default tolerance, because the values are degrees that went through a
        // quaternion and back.
        EXPECT_TRUE(Near(back, c.out, 1e-2f)) << platform::ToText(back);
    }
    EXPECT_TRUE(SameRotation(platform::FromEulerDegrees({0, 90, 0}), Yaw(90)));
}

TEST(EulerDegrees, StraightUpOrDownStaysFinite) {
    // With x at 90 the other two angles turn about the same axis, so many pairs of them give one
    // rotation. Only x and the resulting rotation are compared, not y and z.
    const vec3 back = platform::ToEulerDegrees(platform::FromEulerDegrees({90, 30, 0}));
    EXPECT_TRUE(platform::IsFinite(back));
    EXPECT_NEAR(back.x, 90.0f, 1e-2f);
    EXPECT_TRUE(
        SameRotation(platform::FromEulerDegrees(back), platform::FromEulerDegrees({90, 30, 0})));
}

TEST(ToText, TwoDecimals) {
    // Covers padding with zeros, a negative value and rounding: a third becomes 0.33.
    EXPECT_EQ(platform::ToText({1, -2.5f, 1.0f / 3.0f}), "(1.00, -2.50, 0.33)");
}

}  // namespace
