// A spare tyre shot until it bursts: the hits it takes, its puff and bang, what it reveals, and
// its going once the puff has died out.

#include "game/checkpoint/tire_burst.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/particles/particle_effect_system.hpp"
#include "platform/render/shape.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

class TireBurstTest : public VehicleFixture {
  protected:
    TireBurstTest() : particles(engine.AddSystem<platform::ParticleEffectSystem>()) {}

    // A tyre on a car, with a puff of `rate` particles that live a second (none without a puff),
    // a bang, its shape and box collider, and the goods it hides.
    game::TireBurst& MakeTyre(bool withPuff = true, float rate = 12.5f) {
        car = &Make("Car", {0, 0, 0});
        goods = &Make("Cigarettes", {0, 1, -2}, car);
        goods->SetActive(false);
        auto& tyre = Make("SpareTyre", {0, 1, -2}, car);
        tyre.AddBehaviour<platform::Shape>();
        tyre.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.6f)});
        if (withPuff) {
            auto& puff = tyre.AddBehaviour<platform::ParticleEffect>();
            puff.emissionRate = rate;
            puff.startLifetime = 1.0;
        }
        tyre.AddBehaviour<platform::AudioSource>().clip = "tyre_burst";
        auto& burst = tyre.AddBehaviour<game::TireBurst>();
        burst.ContrabandFound = goods;
        Frames(1);
        return burst;
    }
    int Emitted() const {
        int count = 0;
        for (const auto& record : particles.History())
            if (record.action == platform::ParticleAction::Emit)
                count += record.count;
        return count;
    }

    platform::ParticleEffectSystem& particles;
    SceneObject* car = nullptr;
    SceneObject* goods = nullptr;
};

struct HitsCase {
    std::vector<float> hits;
    std::size_t burstsOn;  // 1-based
};

TEST_F(TireBurstTest, BurstsOnTheHitThatTakesItsHitPointsToZero) {
    const std::vector<HitsCase> cases = {
        {{75, 75}, 2}, {{50, 50, 50}, 3}, {{200}, 1}, {{100, 49, 1}, 3}};
    for (const HitsCase& c : cases) {
        auto& tyre = MakeTyre();
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(tyre.Broken(), false) << "before hit " << i + 1;
            tyre.ApplyDamage(c.hits[i]);
            EXPECT_EQ(tyre.Broken(), i + 1 >= c.burstsOn) << "after hit " << i + 1;
        }
        EXPECT_TRUE(goods->ActiveSelf());
        EXPECT_FALSE(tyre.Object().GetBehaviour<platform::Shape>()->Enabled());
        EXPECT_FALSE(tyre.Object().GetBehaviour<platform::Collider>()->Enabled());
        car->Destroy();
        Frames(1);
    }
}

TEST_F(TireBurstTest, TheBurstPuffsBangsAndRevealsInOneFrameThenTheTyreGoesWhenThePuffDiesOut) {
    auto& tyre = MakeTyre(true, 2.5f);
    const platform::Ref<SceneObject> object = &tyre.Object();
    tyre.ApplyDamage(150);
    EXPECT_EQ(Emitted(), 2);  // 2.5 rounds to the even number
    EXPECT_EQ(object->GetBehaviour<platform::AudioSource>()->IsPlaying(), true);
    EXPECT_TRUE(log->ContainsSubstring(
        "Tyre 'Car/SpareTyre' bursts and reveals the contraband 'Car/Cigarettes'"));

    // The puff lives a second; the tyre goes within 0.1 s of its end, the goods stay.
    Seconds(0.9);
    EXPECT_TRUE(object);
    Seconds(0.25);
    EXPECT_FALSE(object);
    EXPECT_TRUE(goods->ActiveInHierarchy());

    // Later hits on a burst tyre only lower its hit points.
    auto& again = MakeTyre(true, 3.5f);
    again.ApplyDamage(150);
    again.ApplyDamage(40);
    EXPECT_FLOAT_EQ(again.hitPoints, -40.0f);
    EXPECT_EQ(Emitted(), 2 + 4);  // 3.5 rounds to 4, and only once
}

TEST_F(TireBurstTest, WithoutAPuffItBurstsAndStays) {
    auto& tyre = MakeTyre(false);
    const platform::Ref<SceneObject> object = &tyre.Object();
    tyre.ApplyDamage(500);
    Seconds(5);
    EXPECT_TRUE(object);
    EXPECT_TRUE(tyre.Broken());
    EXPECT_TRUE(goods->ActiveInHierarchy());
}

TEST_F(TireBurstTest, TheBangIsPitchedToTheTimeScale) {
    engine.SetTimeScale(0.5);
    for (int i = 0; i < 20; ++i) {
        auto& tyre = MakeTyre();
        tyre.ApplyDamage(150);
        const float pitch = tyre.Object().GetBehaviour<platform::AudioSource>()->pitch;
        EXPECT_GE(pitch, 0.475f);
        EXPECT_LE(pitch, 0.5f);
        car->Destroy();
        Frames(1);
    }
}

TEST_F(TireBurstTest, AHitThatIsNotANumberBurstsNothing) {
    auto& tyre = MakeTyre();
    tyre.ApplyDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(tyre.Broken());
    EXPECT_FALSE(goods->ActiveSelf());
}

}  // namespace
}  // namespace vehicle_test
