/*
 * Turns the travellers' JSON document into papers grouped by day, and puts one set of papers into
 * the scene as a usable object. LoadTravellers fetches the text and is where errors stop:
 * ParseTravellers and its helpers throw at the first thing wrong, and the caller gets a log line
 * and an empty result instead. MakePassport does not depend on the loading; it takes whatever
 * papers it is given.
 */
#include "content/passports.hpp"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/passport_documents.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

// An empty text passes, since the key and its type are what is checked. `where` leads the message,
// as in: day 1, traveller 2: "validTo" is missing or not a text.
std::string Field(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw std::runtime_error(fmt::format("{}: \"{}\" is missing or not a text", where, key));
    return it->get<std::string>();
}

// Returns a reference into `parent`, not a copy, so it must not outlive the parsed document.
const nlohmann::json& Object(const nlohmann::json& parent, const char* key,
                             const std::string& where) {
    const auto it = parent.find(key);
    if (it == parent.end() || !it->is_object())
        throw std::runtime_error(fmt::format("{}: \"{}\" is missing or not an object", where, key));
    return *it;
}

}  // namespace

// Exact comparison, with no trimming, case folding or reading of dates: "A1" and "A1 " do not
// agree. `mismatch` plays no part.
bool TravellerPapers::Agree() const {
    return grantedTo == name && validTo == dateOfExpiry && passportNum == passportNumber;
}

TravellersByDay ParseTravellers(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("not valid JSON");
    // On a value that is not an object, find gives end(), so it may run before the is_object test.
    const auto days = document.find("days");
    if (!document.is_object() || days == document.end() || !days->is_array())
        throw std::runtime_error("\"days\" is missing or not a list");
    TravellersByDay out;
    for (std::size_t d = 0; d < days->size(); ++d) {
        const auto& day = (*days)[d];
        if (!day.is_array())
            throw std::runtime_error(fmt::format("day {} is not a list", d + 1));
        // Added before its entries are read, so a day with an empty list still keeps its place and
        // day n stays at index n - 1.
        auto& travellers = out.emplace_back();
        for (std::size_t v = 0; v < day.size(); ++v) {
            const std::string where = fmt::format("day {}, traveller {}", d + 1, v + 1);
            const auto& entry = day[v];
            if (!entry.is_object())
                throw std::runtime_error(where + ": not an object");
            TravellerPapers papers;
            papers.traveller = Field(entry, "traveller", where);
            // The one optional key, but when present it must be a text: a null here is an error.
            if (entry.contains("mismatch"))
                papers.mismatch = Field(entry, "mismatch", where);
            const auto& permit = Object(entry, "permit", where);
            papers.grantedTo = Field(permit, "grantedTo", where);
            papers.validTo = Field(permit, "validTo", where);
            papers.passportNum = Field(permit, "passportNum", where);
            const auto& passport = Object(entry, "passport", where);
            papers.name = Field(passport, "name", where);
            papers.dateOfExpiry = Field(passport, "dateOfExpiry", where);
            papers.passportNumber = Field(passport, "passportNumber", where);
            travellers.push_back(std::move(papers));
        }
    }
    return out;
}

TravellersByDay LoadTravellers(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kTravellersDocument);
    if (!text) {
        engine.GetLog().Error(
            fmt::format("no document \"{}\": the vehicles bring no papers", kTravellersDocument));
        return {};
    }
    try {
        // One bad entry loses all the days, as the exception discards the partly filled result.
        return ParseTravellers(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(fmt::format("document \"{}\": {}; the vehicles bring no papers",
                                          kTravellersDocument, e.what()));
        return {};
    }
}

platform::SceneObject& MakePassport(platform::Engine& engine, platform::SceneObject* parent,
                                    const TravellerPapers& papers, glm::vec3 localPosition) {
    auto batch = engine.BeginBatch();
    auto& object = engine.CreateObject(std::string(kPassportObject), parent);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Box;
    shape.size = {0.3f, 0.04f, 0.22f};
    shape.colour = {0.45f, 0.08f, 0.1f, 1.0f};
    object.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f, 0.04f, 0.22f)});
    auto& source = object.AddBehaviour<platform::AudioSource>();
    auto& documents = object.AddBehaviour<PassportDocuments>();
    // A copy, so the caller's papers need not outlive this call.
    documents.papers = papers;
    documents.removeOnUse = false;
    documents.audio = &source;
    documents.audioClip = "paper_pickup";
    return object;
}

}  // namespace content
