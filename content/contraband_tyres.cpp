/*
 * Reads a table saying which queued vehicles hide goods, and fits each with a spare tyre that can
 * burst. PlaceContrabandTyres fetches the text, has ParseContraband check it in full, and then
 * looks up each vehicle by its scene path and passes it to SpareTyre. The checkpoints' queues must
 * therefore stand before it runs. A broken table stops the whole placement, while an entry whose
 * vehicle is not found is logged and passed over.
 */
#include "content/contraband_tyres.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "game/checkpoint/tire_burst.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

const glm::vec4 kTyre{0.12f, 0.12f, 0.12f, 1.0f};
const glm::vec4 kGoods{0.85f, 0.75f, 0.35f, 1.0f};
constexpr float kTyreDiameter = 0.64f;
constexpr float kTyreWidth = 0.25f;

// Accepts whole numbers from 1 to 1000: 1000 passes, while 0, 1001 and 2.0 (a JSON float) throw
// with the entry's position and the key.
int Number(const nlohmann::json& entry, const char* key, const std::string& where) {
    const auto it = entry.find(key);
    // The order matters: the iterator is read only once the key is known to exist and to hold an
    // integer. The range is tested as long long, so a large value is refused before it could be
    // cut down to int.
    if (it == entry.end() || !it->is_number_integer() || it->get<long long>() < 1 ||
        it->get<long long>() > 1000)
        throw std::runtime_error(
            fmt::format("{}: \"{}\" must be a whole number from 1", where, key));
    return it->get<int>();
}

// Goods become an object's name: no path separators or other marks.
bool PlainName(const std::string& text) {
    // The empty test comes first because front() and back() need a character. Blanks may stand
    // inside but not at the ends: "Gold bars" passes, " Gold" does not. The lambda takes unsigned
    // char because isalnum is undefined for negative values.
    return !text.empty() && text.size() <= 40 && text.front() != ' ' && text.back() != ' ' &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == ' '; });
}

// The vehicle's root in its queue slot: the child that carries the slot's rigid body.
platform::SceneObject* VehicleIn(platform::SceneObject& slot) {
    // The slot also holds the vehicle's ReturnRoute, so the child is picked by its body and not by
    // its position in the list.
    for (const platform::Transform* child : slot.GetTransform().Children())
        if (child->Object().GetBehaviour<platform::RigidBody>())
            return &child->Object();
    // Reached when the slot stayed empty, as it does if the queue could not spawn its vehicle.
    return nullptr;
}

void SpareTyre(platform::Engine& engine, platform::SceneObject& vehicle, const std::string& goods) {
    // The truck's cargo box reaches further back and higher than a car's boot.
    const bool truck = vehicle.Name() == "truker";
    // The tyre is 0.25 thick, so its near face lies 0.125 ahead of this centre: at -2.125 on a car
    // and -4.025 on the truck. That is 0.025 behind the rear extents the queue reckons with (2.1
    // and 4.0).
    const glm::vec3 at{0.0f, truck ? 1.3f : 0.85f, truck ? -4.15f : -2.25f};

    auto& tyre = engine.CreateObject(std::string(kSpareTyreName), &vehicle);
    tyre.GetTransform().SetLocalPosition(at);
    // A cylinder stands along its y: turned to face backwards, bolted to the rear.
    tyre.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto& shape = tyre.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Cylinder;
    // Given in the tyre's own axes, before the turn: the width goes on y, the cylinder's axis,
    // which the rotation lays along the vehicle's length.
    shape.size = {kTyreDiameter, kTyreWidth, kTyreDiameter};
    shape.colour = kTyre;
    tyre.AddBehaviour<platform::Collider>(
        platform::BoxShape{{kTyreDiameter, kTyreWidth, kTyreDiameter}});
    auto& puff = tyre.AddBehaviour<platform::ParticleEffect>();
    puff.emissionRate = 12.5f;
    puff.startLifetime = 1.5;
    auto& bang = tyre.AddBehaviour<platform::AudioSource>();
    bang.clip = "tyre_burst";

    // A child of the vehicle and not of the tyre, so it shares the tyre's spot but not its
    // rotation, and does not depend on the tyre staying active.
    auto& hidden = engine.CreateObject(goods, &vehicle);
    hidden.GetTransform().SetLocalPosition(at);
    auto& look = hidden.AddBehaviour<platform::Shape>();
    look.size = {0.45f, 0.3f, 0.3f};
    look.colour = kGoods;
    hidden.SetActive(false);

    tyre.AddBehaviour<game::TireBurst>().ContrabandFound = &hidden;
}

}  // namespace

std::vector<HiddenContraband> ParseContraband(std::string_view text) {
    // The false turns exceptions off: bad text comes back as a discarded value, which is tested
    // next.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("not valid JSON");
    const auto list = document.is_object() ? document.find("vehicles") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array())
        throw std::runtime_error("\"vehicles\" is missing or not a list");
    std::vector<HiddenContraband> out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Counted from 1 for the messages, so index 0 is reported as "entry 1".
        const std::string where = fmt::format("entry {}", i + 1);
        const auto& entry = (*list)[i];
        if (!entry.is_object())
            throw std::runtime_error(where + ": not an object");
        HiddenContraband hidden;
        hidden.day = Number(entry, "day", where);
        hidden.vehicle = Number(entry, "vehicle", where);
        const auto goods = entry.find("goods");
        if (goods == entry.end() || !goods->is_string() || !PlainName(goods->get<std::string>()))
            throw std::runtime_error(
                where + ": \"goods\" must name them in letters, digits and blanks (40 at most)");
        hidden.goods = goods->get<std::string>();
        out.push_back(std::move(hidden));
    }
    return out;
}

void PlaceContrabandTyres(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kContrabandDocument);
    if (!text) {
        engine.GetLog().Error(fmt::format(
            "no document \"{}\": no vehicle hides contraband in a tyre", kContrabandDocument));
        return;
    }
    std::vector<HiddenContraband> table;
    try {
        // The table is parsed whole before a tyre is placed, so a bad last entry cannot leave the
        // earlier vehicles fitted.
        table = ParseContraband(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(fmt::format("document \"{}\": {}; no vehicle hides contraband",
                                          kContrabandDocument, e.what()));
        return;
    }
    for (const HiddenContraband& hidden : table) {
        // Day 2, vehicle 3 gives "Days/Day2/Checkpoint/Queue/Vehicle3", the slot and not the
        // vehicle itself. Both numbers count from 1, as the slot names do.
        const std::string slotPath =
            fmt::format("Days/Day{}/Checkpoint/Queue/Vehicle{}", hidden.day, hidden.vehicle);
        auto* slot = engine.FindByPath(slotPath);
        auto* vehicle = slot ? VehicleIn(*slot) : nullptr;
        if (!vehicle) {
            engine.GetLog().Error(fmt::format("document \"{}\": no vehicle at '{}' to hide {} in",
                                              kContrabandDocument, slotPath, hidden.goods));
            continue;
        }
        SpareTyre(engine, *vehicle, hidden.goods);
    }
}

}  // namespace content
