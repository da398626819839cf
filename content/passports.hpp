#pragma once
// The papers the travellers hand over at the checkpoint: for each one an entry permit (granted to,
// valid until, passport number) and a passport (name, date of expiry, passport number). Most agree
// in every field; some are off in exactly one pair, in a way a careful officer catches (a misspelt
// name, a trailing blank, two swapped digits, a different date, a name in other letter case).
//
// The travellers of each day's queue, one per vehicle in queue order, are the document
// kTravellersDocument (content/data/travellers.json):
//
//   {"days": [[{"traveller": "Mira Castell", "mismatch": "misspelt name",
//               "permit": {"grantedTo": ..., "validTo": ..., "passportNum": ...},
//               "passport": {"name": ..., "dateOfExpiry": ..., "passportNumber": ...}}, ...], ...]}
//
// MakePassport puts papers in the world as a usable object; using it (the `use` console command,
// or the player's use key) fills the scene's document panel with them and shows the prompt with
// the show-documents and close buttons.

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
inline constexpr std::string_view kTravellersDocument = "Travellers";

struct TravellerPapers {
    std::string traveller;  // who carries them, for people reading the log
    std::string mismatch;   // what is off, for the authors; empty when every pair agrees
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

// Each day's travellers, in queue order.
using TravellersByDay = std::vector<std::vector<TravellerPapers>>;

// The travellers of `text` (the layout above). Throws std::runtime_error naming what is wrong.
TravellersByDay ParseTravellers(std::string_view text);
// The engine's kTravellersDocument; empty, with the reason logged as an error, when it is missing
// or malformed.
TravellersByDay LoadTravellers(platform::Engine& engine);

// Makes papers (those of `papers`), an object named "Documents" with a small collider and a
// content::PassportDocuments, under `parent` (the top level when null) at `localPosition`. The
// papers stay after use (removeOnUse false): the panel's close control is bound to them. They find
// the scene's document panel before their first frame, so they may be made before it.
platform::SceneObject& MakePassport(platform::Engine& engine, platform::SceneObject* parent,
                                    const TravellerPapers& papers, glm::vec3 localPosition = {});

}  // namespace content
