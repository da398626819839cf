/*
 * Holds the fixed table of papers and builds the world object that presents one entry. The object
 * stores only a traveller number, which PassportDocuments turns into papers through PapersOf when
 * it is used, so changing the number later changes what is shown.
 */
#include "content/passports.hpp"

#include "content/passport_documents.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"

namespace content {

bool TravellerPapers::Agree() const {
    // Plain string equality, so case and blanks count: the estate car passenger's trailing blank
    // and the coach driver's capitals both fail. Dates are compared only with each other, not with
    // the current day.
    return grantedTo == name && validTo == dateOfExpiry && passportNum == passportNumber;
}

const std::vector<TravellerPapers>& TravellerPapersTable() {
    // Built once, on the first call, and kept for the whole run, so references to its entries stay
    // valid. Each row follows the field order of TravellerPapers: carrier, three permit fields,
    // three passport fields.
    static const std::vector<TravellerPapers> table = {
        {"the driver of the first car", "Anton Weller", "2027-03-14", "P4410287", "Anton Weller",
         "2027-03-14", "P4410287"},
        {"the driver of the second car", "Mira Castell", "2026-11-02", "K7720931", "Mira Castel",
         "2026-11-02", "K7720931"},
        {"the lorry driver", "Dorian Hale", "2028-06-30", "T1198456", "Dorian Hale", "2028-06-30",
         "T1198465"},
        {"the driver of the van", "Leni Sorokin", "2026-01-09", "M5503318", "Leni Sorokin",
         "2025-01-09", "M5503318"},
        {"the driver of the estate car", "Yusuf Arslan", "2029-08-21", "R3064172", "Yusuf Arslan",
         "2029-08-21", "R3064172"},
        {"the passenger of the estate car", "Ines Varga", "2027-12-05", "B8842207", "Ines Varga ",
         "2027-12-05", "B8842207"},
        {"the pick-up driver", "Tomas Brandt", "2030-04-17", "H2275590", "Tomas Brandt",
         "2030-04-17", "H2275590"},
        {"the coach driver", "Olga Marin", "2026-09-28", "C6619043", "OLGA MARIN", "2026-09-28",
         "C6619034"},
    };
    return table;
}

const TravellerPapers& PapersOf(std::size_t index) {
    const auto& table = TravellerPapersTable();
    // With eight entries, index 8 gives the first again and 10 gives the lorry driver. The table
    // must not be empty, as the remainder would then be undefined.
    return table[index % table.size()];
}

platform::SceneObject& MakePassport(platform::Engine& engine, platform::SceneObject* parent,
                                    std::size_t index, glm::vec3 localPosition) {
    // Held until the function returns, so the object is created and configured within one batch.
    auto batch = engine.BeginBatch();
    auto& object = engine.CreateObject(std::string(kPassportObject), parent);
    object.GetTransform().localPosition = localPosition;
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Box;
    shape.size = {0.3f, 0.04f, 0.22f};
    shape.colour = {0.45f, 0.08f, 0.1f, 1.0f};
    object.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f, 0.04f, 0.22f)});
    auto& source = object.AddBehaviour<platform::AudioSource>();
    auto& papers = object.AddBehaviour<PassportDocuments>();
    papers.traveller = index;
    papers.removeOnUse = false;
    papers.audio = &source;
    papers.audioClip = "paper_pickup";
    return object;
}

}  // namespace content
