/*
 * Carries the player's health, hunger, view and walking. The physics step chooses a move, from the
 * walk target first and otherwise from the input axes, has Resolve shorten it or slide it along
 * obstacles by casting rays, and hands the result to MoveTo. The frame callback applies the look
 * delta and turns elapsed time into hunger ticks, which hurt once hunger is full. Changes to the
 * hit points meet in SetHitPointsInternal, which decides death and revival and raises the events.
 * The dead flag set there halts both callbacks until the hit points rise above 0 again.
 */
#include "platform/packages/first_person_player.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/camera_control.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/packages/positional_sound.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

constexpr float kMaxPitch = 85.0f;
// Walking stops this far short of a surface, so the capsule never rests inside it.
constexpr float kSkin = 0.02f;
// Obstacles lower than this above the feet do not block (kerbs, rails lying on the ground).
constexpr float kStepHeight = 0.3f;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// The x component comes first in atan2, so the angle is measured from +Z towards +X: (1, 0, 1)
// gives 45 and (-1, 0, 0) gives -90. Height plays no part.
float YawOf(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

FirstPersonPlayer::FirstPersonPlayer() {
    RegisterOperation("ApplyDamage", &FirstPersonPlayer::ApplyDamage);
    RegisterOperation("HealPlayer", &FirstPersonPlayer::HealPlayer);
    RegisterOperation("UpdateHunger", &FirstPersonPlayer::UpdateHunger);
    // Teleport is overloaded, so the cast is needed to pick the three-float form; a plain member
    // pointer would be ambiguous.
    RegisterOperation("Teleport", static_cast<void (FirstPersonPlayer::*)(float, float, float)>(
                                      &FirstPersonPlayer::Teleport));
    RegisterOperation("Turn", &FirstPersonPlayer::Turn);
    RegisterOperation("StopWalking", &FirstPersonPlayer::StopWalking);
    RegisterOperation("RestartScene", &FirstPersonPlayer::RestartScene);
}

// --- Health and hunger ---------------------------------------------------------------------------

void FirstPersonPlayer::SetHitPoints(float hitPoints) {
    // NaN has to be caught before the clamp in SetHitPointsInternal: every comparison with it is
    // false, so std::clamp would pass it through.
    if (!Finite(hitPoints)) {
        LogWarning("FirstPersonPlayer: hit points that are not a number are refused");
        return;
    }
    SetHitPointsInternal(hitPoints);
}

void FirstPersonPlayer::SetMaximumHitPoints(float maximum) {
    if (!Finite(maximum) || !(maximum > 0.0f)) {
        LogWarning("FirstPersonPlayer: the maximum hit points must be above 0");
        return;
    }
    // Stored before the call below, which clamps to it. With 100 hit points a new maximum of 60
    // lowers them to 60 and raises onHitPointsChanged; a higher maximum leaves the hit points
    // alone. As the maximum is above 0, lowering it cannot kill.
    maximumHitPoints_ = maximum;
    if (hitPoints_ > maximum)
        SetHitPointsInternal(maximum);
}

void FirstPersonPlayer::ApplyDamage(float amount) {
    if (!Finite(amount) || amount < 0.0f) {
        LogWarning("FirstPersonPlayer: damage must be a number of 0 or more");
        return;
    }
    if (dead_ || amount == 0.0f)
        return;
    SetHitPointsInternal(hitPoints_ - amount);
    // A killing blow has already played deathSound inside SetHitPointsInternal, so hurtSound is
    // kept for hits the player survives.
    if (!dead_)
        PlaySound(hurtSound);
}

void FirstPersonPlayer::HealPlayer(float amount, bool withFeedback) {
    if (!Finite(amount) || amount < 0.0f) {
        LogWarning("FirstPersonPlayer: healing must be a number of 0 or more");
        return;
    }
    // This check is what keeps healing from reviving, because SetHitPointsInternal clears the dead
    // flag for any value above 0. Revival goes through SetHitPoints.
    if (dead_)
        return;
    SetHitPointsInternal(hitPoints_ + amount);
    if (withFeedback)
        PlaySound(healSound);
}

// Updates the hit points, the dead flag and the walk before any event is raised, so listeners see
// the finished state. With 10 hit points and 25 damage, -15 is clamped to 0, which differs from
// 10, so the player dies: onHitPointsChanged is raised with 0, and onDeath follows. A value equal
// to the current one ends early without events.
void FirstPersonPlayer::SetHitPointsInternal(float value) {
    value = std::clamp(value, 0.0f, maximumHitPoints_);
    if (value == hitPoints_)
        return;
    hitPoints_ = value;
    const bool dies = value <= 0.0f && !dead_;
    if (value > 0.0f)
        dead_ = false;
    if (dies) {
        dead_ = true;
        StopWalking();
    }
    onHitPointsChanged.Invoke(value);
    if (dies) {
        PlaySound(deathSound);
        onDeath.Invoke();
        if (restartOnDeath)
            Schedule("RestartScene", restartDelay);
    }
}

void FirstPersonPlayer::UpdateHunger(float amount) {
    if (!Finite(amount)) {
        LogWarning("FirstPersonPlayer: a hunger change that is not a number is refused");
        return;
    }
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. At 95 hunger with a maximum of 100, adding 10 gives 100.
    const float value =
        std::clamp(hungerPoints_ + amount, 0.0f, std::max(0.0f, maximumHungerPoints));
    if (value == hungerPoints_)
        return;
    hungerPoints_ = value;
    onHungerChanged.Invoke(value);
}

void FirstPersonPlayer::RestartScene() {
    Engine& engine = GetEngine();
    // Checked again here because the player may have been revived, or the flag cleared, during the
    // restart delay.
    if (dead_ && restartOnDeath && !engine.CurrentScene().empty())
        engine.LoadScene(engine.CurrentScene());
}

void FirstPersonPlayer::PlaySound(const std::string& clip) const {
    PositionalSound::PlayAt(GetEngine(), clip, ViewOrigin());
}

// --- View ----------------------------------------------------------------------------------------

float FirstPersonPlayer::Yaw() const {
    // Read back from the object's rotation, not stored, so turns made by other code count as well.
    // Pitch has no such source and lives in pitch_ alone.
    return YawOf(GetTransform().Forward());
}

void FirstPersonPlayer::SetLook(float yawDegrees, float pitchDegrees) {
    if (!Finite(yawDegrees) || !Finite(pitchDegrees))
        return;
    pitch_ = std::clamp(pitchDegrees, -kMaxPitch, kMaxPitch);
    // Replaces the whole rotation with a pure turn about the up axis, so the object stays upright
    // and its forward stays level. The pitch joins in only in ViewRotation.
    GetTransform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), kUp));
}

void FirstPersonPlayer::Turn(float degrees) {
    SetLook(Yaw() + degrees, pitch_);
}

void FirstPersonPlayer::LookAt(glm::vec3 point) {
    const glm::vec3 d = point - ViewOrigin();
    const float flat = glm::length(Flat(d));
    // A point straight above or below has no heading, so the current yaw is kept and only the
    // pitch changes. A point 3 units away on the ground plane and 4 above the eyes gives a pitch
    // of about 53 degrees; one straight overhead gives 90, which SetLook cuts to 85.
    const float yaw = flat > 1e-6f ? YawOf(d) : Yaw();
    SetLook(yaw, glm::degrees(std::atan2(d.y, flat)));
}

glm::vec3 FirstPersonPlayer::ViewOrigin() const {
    return GetTransform().Position() + kUp * eyeHeight;
}

glm::quat FirstPersonPlayer::ViewRotation() const {
    // The pitch is applied first and the yaw after it, so the view tilts about the player's own
    // right side whichever way it faces. The minus sign makes a positive pitch look up.
    return GetTransform().Rotation() * glm::angleAxis(glm::radians(-pitch_), kRight);
}

glm::vec3 FirstPersonPlayer::ViewDirection() const {
    return ViewRotation() * kForward;
}

std::optional<RayHit> FirstPersonPlayer::CastView(float distance, std::uint32_t layerMask) const {
    auto* world = GetEngine().GetSystem<PhysicsWorld>();
    if (!world)
        return std::nullopt;
    const Transform& self = GetTransform();
    // Filters out the player's own colliders only. Unlike the walking casts, it still hits
    // colliders told to ignore the capsule.
    return world->RayCast(ViewOrigin(), ViewDirection(), distance, layerMask, QueryTriggers::Ignore,
                          [&self](const Collider& c) { return c.GetTransform().IsChildOf(self); });
}

// Allowed reads the shape with std::get, which throws for any other kind of shape, so the filter
// on CapsuleShape must stay.
Collider* FirstPersonPlayer::Capsule() const {
    for (Collider* c : Object().GetBehaviours<Collider>())
        if (std::holds_alternative<CapsuleShape>(c->Shape()))
            return c;
    return nullptr;
}

PlayerWeapons* FirstPersonPlayer::Weapons() const {
    return Object().GetBehaviourInChildren<PlayerWeapons>(true);
}

FirstPersonPlayer* FirstPersonPlayer::FindThroughMainCamera(const Engine& engine) {
    const Camera* camera = Camera::Main(engine);
    const CameraControl* control =
        camera ? camera->Object().GetBehaviour<CameraControl>() : nullptr;
    return control ? control->Player() : nullptr;
}

// --- Motion --------------------------------------------------------------------------------------

void FirstPersonPlayer::WalkTo(glm::vec3 target) {
    if (!IsFinite(target)) {
        LogWarning("FirstPersonPlayer: a walk target that is not a number is refused");
        return;
    }
    walkTarget_ = target;
    walkState_ = WalkState::Walking;
    // A new target gets the full blockedAfter time, whatever the previous walk had used up.
    stalledFor_ = 0.0;
}

void FirstPersonPlayer::StopWalking() {
    // Arrived and Blocked are left as they are, so the outcome of a finished walk can still be
    // read after a stop.
    if (walkState_ == WalkState::Walking)
        walkState_ = WalkState::Idle;
}

void FirstPersonPlayer::Teleport(glm::vec3 position) {
    if (!IsFinite(position)) {
        LogWarning("FirstPersonPlayer: a teleport target that is not a number is refused");
        return;
    }
    // Otherwise the next physics step would set off from the new place towards the old target.
    StopWalking();
    GetTransform().SetPosition(position);
    // Also replaces a move already asked for this step, which would otherwise win.
    if (auto* body = Object().GetBehaviour<RigidBody>(); body && body->InWorld())
        body->MovePosition(position);
}

// Makes the same choice between body and transform as MoveTo, so a step starts from the place the
// last one wrote to.
glm::vec3 FirstPersonPlayer::CurrentPosition() const {
    if (const auto* body = Object().GetBehaviour<RigidBody>(); body && body->InWorld())
        return body->Position();
    return GetTransform().Position();
}

void FirstPersonPlayer::MoveTo(glm::vec3 position) {
    if (auto* body = Object().GetBehaviour<RigidBody>(); body && body->InWorld())
        body->MovePosition(position);
    else
        GetTransform().SetPosition(position);
}

std::optional<RayHit> FirstPersonPlayer::CastBody(const StepCasts& casts, glm::vec3 from,
                                                  glm::vec3 direction, float distance) const {
    return casts.world.RayCast(from, direction, distance, kAllLayers, QueryTriggers::Ignore,
                               casts.skip);
}

bool FirstPersonPlayer::WalksThrough(const Collider& collider, const PhysicsWorld& world,
                                     const Collider& capsule) const {
    return collider.GetTransform().IsChildOf(GetTransform()) ||
           world.IsCollisionIgnored(capsule, collider);
}

bool FirstPersonPlayer::SomethingAround(const StepCasts& casts, glm::vec3 from, glm::vec3 direction,
                                        float reach, float width, float low, float high) const {
    // The box round every cast of a step: the way ahead, as wide as the side points reach, from
    // the lowest cast to the highest, with a hair to spare.
    constexpr float kSpare = 1e-3f;
    const glm::vec3 ahead = from + direction * reach;
    // The box is aligned to the world axes while the direction may be diagonal, so the width is
    // added on both x and z. From the origin along +X with reach 2 and width 0.3, it spans x from
    // -0.301 to 2.301 and z from -0.301 to 0.301.
    const glm::vec3 side{width + kSpare, 0.0f, width + kSpare};
    const glm::vec3 lowest = glm::min(from, ahead) - side + kUp * (low - kSpare);
    const glm::vec3 highest = glm::max(from, ahead) + side + kUp * (high + kSpare);
    return casts.world.AnySolidWithin(lowest, highest, kAllLayers, casts.skip);
}

float FirstPersonPlayer::Allowed(const StepCasts& casts, glm::vec3 from, glm::vec3 direction,
                                 float length, glm::vec3& normal) const {
    const auto& shape = std::get<CapsuleShape>(casts.capsule.Shape());
    const float radius = shape.radius;
    // For a capsule 1.8 high with radius 0.3 centred at 0.9, bottom is 0, top is 1.8 and the casts
    // run at heights 0.35, 0.9 and 1.45. In a capsule too short for a straight part, the three
    // heights fall together at the centre.
    const float bottom = shape.centre.y - shape.height * 0.5f;
    const float top = shape.centre.y + shape.height * 0.5f;
    // Within the straight part of the capsule, where its side is `radius` from the axis.
    const float heights[] = {
        std::min(bottom + std::max(kStepHeight, radius + 0.05f), shape.centre.y), shape.centre.y,
        std::max(top - radius - 0.05f, shape.centre.y)};
    const glm::vec3 right{direction.z, 0.0f, -direction.x};
    float allowed = length;
    // The reach matches the longest cast below and the width matches the offset of the side
    // points. Lengthening or widening those casts means enlarging this box too, or obstacles would
    // be missed.
    if (!SomethingAround(casts, from, direction, length + 2.0f * (radius + kSkin), radius * 1.01f,
                         heights[0], heights[2]))
        return allowed;  // open ground: none of the casts below could meet anything
    // Keeps the tightest limit together with its normal, which Resolve slides along. A surface
    // already closer than the margin gives 0, so the player stops but is not pushed back.
    auto limit = [&](float candidate, const RayHit& hit) {
        candidate = std::max(candidate, 0.0f);
        if (candidate < allowed) {
            allowed = candidate;
            normal = hit.normal;
        }
    };
    for (float height : heights) {
        const glm::vec3 axis = from + kUp * height;
        // Along the axis: stop where the side would touch the surface hit, however slanted.
        if (const auto hit = CastBody(casts, axis, direction, length + 2.0f * (radius + kSkin))) {
            const glm::vec3 n = Flat(hit->normal);
            // The cosine of the angle at which the path meets the surface. The gap to a slanted
            // surface closes more slowly, so the margin is divided by it: with radius 0.3 and a
            // hit at 1.0, a head-on wall (1) allows 0.68, and one met at 60 degrees (0.5) allows
            // 0.36. Floors, ceilings and surfaces parallel to the path set no limit here.
            const float facing =
                glm::length(n) > 1e-6f ? -glm::dot(direction, glm::normalize(n)) : 0.0f;
            if (facing > 1e-3f)
                limit(hit->distance - (radius + kSkin) / facing, *hit);
        }
        // From points round the front half of the side, for what the axis passes by: the
        // capsule is at most radius x (1 - cos 15 degrees) wider between them, less than kSkin.
        for (float degrees = -90.0f; degrees <= 90.0f; degrees += 30.0f) {
            const float a = glm::radians(degrees);
            // These rays start on the capsule's side, so the radius is already accounted for and
            // only kSkin comes off: a hit at 0.10 leaves 0.08.
            const glm::vec3 edge =
                axis + (direction * std::cos(a) + right * std::sin(a)) * radius * 1.01f;
            if (const auto hit = CastBody(casts, edge, direction, length + kSkin))
                limit(hit->distance - kSkin, *hit);
        }
    }
    return allowed;
}

glm::vec3 FirstPersonPlayer::Resolve(glm::vec3 from, glm::vec3 move) const {
    const float length = glm::length(move);
    auto* world = GetEngine().GetSystem<PhysicsWorld>();
    const Collider* capsule = Capsule();
    // Too short a move has no usable direction for the division below, and the negated test
    // catches NaN as well. Without a capsule or a world there is nothing to test against, so the
    // full move is granted.
    if (!(length > 1e-6f) || !capsule || !world)
        return from + move;
    const StepCasts casts{*world, *capsule, [this, world, capsule](const Collider& c) {
                              return WalksThrough(c, *world, *capsule);
                          }};
    // Nothing moves while the step's casts are made: the scene syncs once for all of them.
    const auto batch = world->BatchQueries();
    const glm::vec3 direction = move / length;
    glm::vec3 normal{0.0f};
    const float allowed = Allowed(casts, from, direction, length, normal);
    if (allowed >= length)
        return from + move;
    const glm::vec3 stop = from + direction * allowed;

    // Slide along what was hit with the rest of the step.
    normal = Flat(normal);
    // A surface facing straight up or down gives no horizontal direction to slide along.
    if (!(glm::length(normal) > 1e-6f))
        return stop;
    normal = glm::normalize(normal);
    const glm::vec3 along = Flat(direction - normal * glm::dot(direction, normal));
    // The length of `along` shrinks as the wall is met more squarely. A step of 0.08 stopped after
    // 0.02 by a wall at 45 degrees has 0.06 left and slides about 0.042; met head on, it slides
    // nothing.
    const float slide = glm::length(along) * (length - allowed);
    if (!(slide > 1e-6f))
        return stop;
    const glm::vec3 slideDirection = glm::normalize(along);
    glm::vec3 ignored{0.0f};
    // The slide is tested like the first move, so a second wall in a corner stops it. There is no
    // further slide after that.
    return stop + slideDirection * Allowed(casts, stop, slideDirection, slide, ignored);
}

void FirstPersonPlayer::OnPhysicsStep() {
    if (dead_)
        return;
    const float step = static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    const glm::vec3 from = CurrentPosition();
    glm::vec3 move{0.0f};
    float before = 0.0f;
    // A walk target takes precedence: while walking, the input axes are not read.
    if (walkState_ == WalkState::Walking) {
        const glm::vec3 delta = Flat(walkTarget_ - from);
        before = glm::length(delta);
        // Tested before moving, so a target already within reach ends the walk without a step, and
        // the division below does not meet a zero distance.
        if (before <= arriveDistance) {
            walkState_ = WalkState::Arrived;
            return;
        }
        const glm::vec3 direction = delta / before;
        SetLook(YawOf(direction), pitch_);
        // Limited to the distance left, so the step does not overshoot: at speed 4 and a step of
        // 0.02 s the player covers 0.08, but only 0.06 when that is all that remains.
        move = direction * std::min(walkSpeed * step, before);
    } else if (const auto* input = GetEngine().GetSystem<Input>(); input && inputEnabled) {
        const glm::vec2 axes{input->GetAxis(Axis::Horizontal), input->GetAxis(Axis::Vertical)};
        if (axes == glm::vec2(0.0f))
            return;
        const glm::vec3 forward = glm::normalize(Flat(GetTransform().Forward()));
        const glm::vec3 right{forward.z, 0.0f, -forward.x};
        glm::vec3 wish = right * axes.x + forward * axes.y;
        // Both axes at full would give a length of about 1.41 and a faster diagonal, so longer
        // wishes are cut to 1. Shorter ones are kept, and a half-pressed axis walks at half speed.
        if (glm::length(wish) > 1.0f)
            wish = glm::normalize(wish);
        move = wish * walkSpeed * step;
    } else {
        return;
    }

    const glm::vec3 to = Resolve(from, move);
    MoveTo(to);
    if (walkState_ != WalkState::Walking)
        return;
    const float after = glm::length(Flat(walkTarget_ - to));
    if (after <= arriveDistance) {
        walkState_ = WalkState::Arrived;
        return;
    }
    // Headway means getting nearer to the target by more than 0.0001 in a step; sliding along a
    // wall without getting nearer counts as stalled. One step of headway resets the clock. With
    // steps of 0.02 s and blockedAfter at 1, 50 stalled steps in a row end the walk, and the
    // epsilon absorbs rounding in the sum.
    stalledFor_ = before - after > 1e-4f ? 0.0 : stalledFor_ + step;
    if (stalledFor_ + kTimeEpsilon >= blockedAfter)
        walkState_ = WalkState::Blocked;
}

void FirstPersonPlayer::OnFrame() {
    if (dead_)
        return;
    Engine& engine = GetEngine();
    if (const auto* input = engine.GetSystem<Input>(); input && inputEnabled) {
        const glm::vec2 look = input->LookDelta();
        // The delta is already the movement since the last look, so it is not scaled by frame
        // time: 50 pixels at 0.1 turn the player 5 degrees.
        if (look != glm::vec2(0.0f))
            SetLook(Yaw() + look.x * lookSensitivity, pitch_ + look.y * lookSensitivity);
    }
    // An interval of 0 or less must not get past here, since the loop below would then never use
    // up the clock.
    if (!usePlayerHunger || !(hungerInterval > 0.0))
        return;
    hungerClock_ += engine.GetTime().deltaTime;
    // Catches up after a long frame and keeps the remainder: 25 seconds at an interval of 10 give
    // two ticks and leave 5. Starvation can kill within the loop, so the dead flag is tested
    // before each tick.
    while (!dead_ && hungerClock_ + kTimeEpsilon >= hungerInterval) {
        hungerClock_ -= hungerInterval;
        // The tick that fills hunger does no harm; damage begins with the next one.
        if (hungerPoints_ >= maximumHungerPoints)
            ApplyDamage(starvationDamage);
        else
            UpdateHunger(hungerPerTick);
    }
}

}  // namespace platform
