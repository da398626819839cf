/*
 * Counts hits against a tyre's hit points and plays out its bursting. ApplyDamage calls Burst when
 * the points run out; Burst fires the effects, hides the tyre, sets `broken` and starts Release.
 * Release then polls until the particles are gone and destroys the object, which therefore
 * outlives the visible tyre.
 */
#include "game/checkpoint/tire_burst.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/pooled_objects.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"

namespace game {

namespace {

constexpr double kReleaseInterval = 0.1;

// A value from `low` to `high`, both ends included.
double ClosedRange(platform::Random& random, double low, double high) {
    constexpr double kSteps = 9007199254740991.0;  // 2^53 - 1
    // The shift keeps the top 53 bits of a 64-bit draw, which a double holds exactly; with all of
    // them set the quotient is exactly 1, so `high` can come up.
    const double unit = static_cast<double>(random.Next() >> 11) / kSteps;
    return low + (high - low) * unit;
}

}  // namespace

TireBurst::TireBurst() {
    RegisterField("hitPoints", &TireBurst::hitPoints);
    RegisterField("ContrabandFound", &TireBurst::ContrabandFound);
    RegisterField("broken", &TireBurst::broken);
    RegisterOperation("ApplyDamage", {"float"}, [this](platform::OperationArgs args) {
        if (args.size() != 1)
            throw platform::BadOperationArgs("expected the damage");
        ApplyDamage(platform::detail::ParseArg<float>(args[0]));
    });
}

void TireBurst::OnStart() {
    myTransform = &GetTransform();
    breakParticles = Object().GetBehaviour<platform::ParticleEffect>();
    tookParticles_ = true;
}

void TireBurst::ApplyDamage(float damage) {
    // With 150 points, hits of 100 and 50 reach 0 and burst the tyre; a third finds `broken` set
    // and returns.
    hitPoints -= damage;
    // A damage that is not a number leaves the hit points not a number: never above 0, but it
    // must not burst the tyre either.
    if (!(hitPoints <= 0.0f) || broken)
        return;
    Burst();
}

void TireBurst::Burst() {
    // A hit before the first frame finds the effect here.
    if (!tookParticles_)
        OnStart();
    // Emitting comes before Release starts, as Release destroys the tyre on the first pass that
    // counts no particles.
    if (auto* particles = breakParticles.Get())
        particles->Emit(particles->RateOverTimeCount());
    if (auto* audio = Object().GetBehaviour<platform::AudioSource>()) {
        const double scale = GetEngine().TimeScale();
        // The pitch follows the time scale: 0.95 to 1 at normal speed, 0.475 to 0.5 at half speed.
        audio->pitch =
            static_cast<float>(ClosedRange(GetEngine().GetRandom(), scale * 0.95, scale));
        audio->Play();
    }
    if (auto* shape = Object().GetBehaviour<platform::Shape>())
        shape->SetEnabled(false);
    // Only the first box collider is switched off; colliders of other shapes stay enabled.
    for (auto* collider : Object().GetBehaviours<platform::Collider>())
        if (std::holds_alternative<platform::BoxShape>(collider->Shape())) {
            collider->SetEnabled(false);
            break;
        }
    // Must be set before Release starts, whose loop runs only while it holds.
    broken = true;
    auto* contraband = ContrabandFound.Get();
    if (contraband)
        contraband->SetActive(true);
    LogInfo(fmt::format(
        "Tyre {} bursts{}", Quoted(Object()),
        contraband ? fmt::format(" and reveals the contraband {}", Quoted(*contraband)) : ""));
    StartRoutine(Release());
}

platform::Routine TireBurst::Release() {
    while (broken) {
        // Runs before Destroy in the same pass, so what has stuck to the tyre since the last pass
        // is freed as well.
        platform::FreePooledObjects(Object(), true);
        auto* particles = breakParticles.Get();
        if (particles && particles->ParticleCount() == 0) {
            if (auto* contraband = ContrabandFound.Get())
                contraband->SetActive(true);
            LogInfo(fmt::format("Tyre {} is gone; its puff has died out", Quoted(Object())));
            Object().Destroy();
            co_return;
        }
        co_await platform::WaitSeconds(kReleaseInterval);
    }
}

}  // namespace game
