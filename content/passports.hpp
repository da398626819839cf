#pragma once
// The papers the travellers hand over at the checkpoint: for each one an entry permit (granted to,
// valid until, passport number) and a passport (name, date of expiry, passport number). Some
// agree in every field; others are off in one way or another (a misspelt name, a swapped digit,
// an expired passport, a stray blank), which is what the document check is for.
//
// The queue gives each vehicle's traveller a number; MakePassport puts that traveller's papers in
// the world as a usable object, under the vehicle or wherever the scene wants it:
//
//   auto& papers = content::MakePassport(engine, &vehicle, travellerIndex, {-1.2f, 1.1f, 0.0f});
//
// Using it (the `use` console command, or the player's use key) fills the scene's document panel
// with those papers and shows the prompt with the show-documents and close buttons.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr std::string_view kPassportObject = "Documents";

struct TravellerPapers {
    std::string traveller;  // who carries them, for people reading the log
    // The entry permit.
    std::string grantedTo;
    std::string validTo;
    std::string passportNum;
    // The passport.
    std::string name;
    std::string dateOfExpiry;
    std::string passportNumber;

    // Every pair of fields agrees, exactly as the panel compares them.
    bool Agree() const;
};

// Every traveller's papers, in the order the vehicles come.
const std::vector<TravellerPapers>& TravellerPapersTable();
// Traveller `index`'s papers; past the end of the table it starts over, so that every vehicle of
// a long day carries papers.
const TravellerPapers& PapersOf(std::size_t index);

// Makes traveller `index`'s papers, an object named "Documents" with a small collider and a
// content::PassportDocuments, under `parent` (the top level when null) at `localPosition`. The
// papers stay after use (removeOnUse false): the panel's close control is bound to them. They find
// the scene's document panel before their first frame, so they may be made before it.
platform::SceneObject& MakePassport(platform::Engine& engine, platform::SceneObject* parent,
                                    std::size_t index, glm::vec3 localPosition = {});

}  // namespace content
