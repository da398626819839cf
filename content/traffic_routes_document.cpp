/*
 * Reads the traffic routes from JSON text into plain structs, checking them on the way. Points
 * reads a list, Loop adds the rules for a closed circuit, and Drive pairs a start with a list.
 * They report a fault by throwing, with the key in the message; LoadTrafficRoutes turns that into
 * one log line and an empty result, so its callers have only the optional to test.
 */
#include "content/traffic_routes_document.hpp"

#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/document_reading.hpp"
#include "platform/engine/engine.hpp"

namespace content {

namespace {

using Json = nlohmann::json;

std::vector<glm::vec3> Points(const Json& object, const char* key, const std::string& where) {
    const auto list = object.find(key);
    if (list == object.end() || !list->is_array() || list->empty())
        throw std::runtime_error(
            fmt::format("{}\"{}\" is missing or not a list of points", where, key));
    std::vector<glm::vec3> points;
    // Points are counted from 1 in messages, as in "parking: route point 2".
    for (std::size_t i = 0; i < list->size(); ++i)
        points.push_back(
            DocumentPoint((*list)[i], fmt::format("{}{} point {}", where, key, i + 1)));
    return points;
}

std::vector<glm::vec3> Loop(const Json& document, const char* key) {
    std::vector<glm::vec3> loop = Points(document, key, "");
    if (loop.size() < 2)
        throw std::runtime_error(fmt::format("\"{}\" is a loop of one point; it needs two", key));
    // The wrap also compares the last point with the first, so a loop must not repeat its first
    // point to close itself. With four points such a repeat is found at i = 3 and reported as
    // point 1.
    for (std::size_t i = 0; i < loop.size(); ++i)
        if (loop[i] == loop[(i + 1) % loop.size()])
            throw std::runtime_error(fmt::format("{} point {} is where the point before it is", key,
                                                 (i + 1) % loop.size() + 1));
    return loop;
}

TrafficDrive Drive(const Json& document, const char* key) {
    const auto drive = document.find(key);
    if (drive == document.end() || !drive->is_object())
        throw std::runtime_error(fmt::format("\"{}\" is missing or not an object", key));
    const auto start = drive->find("start");
    if (start == drive->end())
        throw std::runtime_error(fmt::format("{}: \"start\" is missing", key));
    return {DocumentPoint(*start, fmt::format("{} start", key)),
            Points(*drive, "route", fmt::format("{}: ", key))};
}

}  // namespace

TrafficRoutes ParseTrafficRoutes(std::string_view text) {
    const Json document = DocumentObject(text);
    // Filled by position: the order must match the members of TrafficRoutes, as a swap of two
    // loops or two drives would still compile.
    return {Loop(document, "arriving"), Loop(document, "leaving"), Drive(document, "parking"),
            Drive(document, "delivery")};
}

std::optional<TrafficRoutes> LoadTrafficRoutes(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kTrafficRoutesDocument);
    try {
        // Thrown inside the try so that a missing document is logged in the same way as a faulty
        // one.
        if (!text)
            throw std::runtime_error("no such document");
        return ParseTrafficRoutes(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(
            fmt::format("document \"{}\": {}; no traffic drives past the checkpoint",
                        kTrafficRoutesDocument, e.what()));
        return std::nullopt;
    }
}

}  // namespace content
