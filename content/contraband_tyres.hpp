#pragma once
// Spare tyres that hide contraband, on the vehicles the table "Contraband" names (authored in
// content/data/contraband.json: the day, the vehicle's place in that day's queue, the goods). Each
// such vehicle carries a spare tyre on its back (".../Queue/VehicleN/<vehicle>/SpareTyre"); shot
// until it bursts, it shows the goods hidden in it (".../<vehicle>/<goods>", say "Cigarettes").

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kContrabandDocument = "Contraband";
inline constexpr std::string_view kSpareTyreName = "SpareTyre";

struct HiddenContraband {
    int day = 0;      // from 1
    int vehicle = 0;  // its place in the day's queue, from 1
    std::string goods;
};

// Throws std::runtime_error naming what is wrong: not JSON, no "vehicles" list, an entry without
// a day or vehicle from 1 up, or without goods named in letters, digits and blanks.
std::vector<HiddenContraband> ParseContraband(std::string_view text);

// For the gameplay scene's builder, after the days' checkpoints (inside its batch). A missing or
// broken table, or an entry naming no vehicle, is a logged error; the other vehicles still get
// their tyres.
void PlaceContrabandTyres(platform::Engine& engine);

}  // namespace content
