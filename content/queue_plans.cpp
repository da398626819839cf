/*
 * Turns the queue table's JSON text into QueuePlans. LoadQueuePlans finds the registered document
 * and hands its text to ParseQueuePlans, which checks each part as it copies it and throws at the
 * first fault. The loader catches that, logs it and returns empty plans, so its caller gets either
 * the whole table or none of it.
 */
#include "content/queue_plans.hpp"

#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/document_reading.hpp"
#include "platform/engine/engine.hpp"

namespace content {

namespace {

using Json = nlohmann::json;

// A JSON value of another type, such as 3 or null, compares unequal to both strings and so ends in
// the throw, whose message starts with where to say which vehicle is at fault.
VehicleKind Vehicle(const Json& value, const std::string& where) {
    if (value == "car")
        return VehicleKind::Car;
    if (value == "truck")
        return VehicleKind::Truck;
    throw std::runtime_error(where + ": a vehicle is \"car\" or \"truck\"");
}

}  // namespace

QueuePlans ParseQueuePlans(std::string_view text) {
    const Json document = DocumentObject(text);
    QueuePlans plans;
    const auto route = document.find("returnRoute");
    if (route == document.end() || !route->is_array() || route->empty())
        throw std::runtime_error("\"returnRoute\" is missing or not a list of points");
    for (std::size_t i = 0; i < route->size(); ++i)
        plans.returnRoute.push_back(
            DocumentPoint((*route)[i], fmt::format("return route point {}", i + 1)));
    const auto days = document.find("days");
    if (days == document.end() || !days->is_array())
        throw std::runtime_error("\"days\" is missing or not a list");
    // An empty list of days passes, as does a day with an empty list of vehicles; only the route
    // must have an entry. Positions in messages count from 1, so d = 0 reads "day 1".
    for (std::size_t d = 0; d < days->size(); ++d) {
        const std::string where = fmt::format("day {}", d + 1);
        const auto& day = (*days)[d];
        const auto vehicles = day.is_object() ? day.find("vehicles") : day.end();
        if (vehicles == day.end() || !vehicles->is_array())
            throw std::runtime_error(where + ": \"vehicles\" is missing or not a list");
        auto& line = plans.days.emplace_back();
        for (std::size_t v = 0; v < vehicles->size(); ++v)
            line.push_back(Vehicle((*vehicles)[v], fmt::format("{}, vehicle {}", where, v + 1)));
    }
    return plans;
}

QueuePlans LoadQueuePlans(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kQueuesDocument);
    if (!text) {
        engine.GetLog().Error(
            fmt::format("no document \"{}\": the checkpoint has no queue", kQueuesDocument));
        return {};
    }
    try {
        return ParseQueuePlans(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(fmt::format("document \"{}\": {}; the checkpoint has no queue",
                                          kQueuesDocument, e.what()));
        return {};
    }
}

}  // namespace content
