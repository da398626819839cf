#pragma once
// The coins on the gameplay screen: the coin label's display, and the cash buttons that pay or
// fine the officer for each decision at the checkpoint. For the gameplay scene's builder, after
// the HUD and the days are built.
//
// After each accept or reject of a vehicle that waited at the stop point, one button appears at
// the top of the screen, by the outcome of the inspection (the papers on the counter agree or not):
//   accepted, papers agree      -> "HUD/Cash/Pay"    (GiveCash.Press, 100 coins)
//   rejected, papers disagree   -> "HUD/Cash/Pay200" (GiveCash.PressFor200, 200 coins)
//   any other decision          -> "HUD/Cash/Fine"   (TakeCash.Press, -100 coins)
// Tapping it pays (or fines), hides it and shows "HUD/Cash/ValidInspection" (or
// "InvalidInspection") for 3 seconds. An untapped button gives way to the next decision's.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kCashPanel = "HUD/Cash";
std::string CashButtonPath(std::string_view button);  // "Pay", "Pay200" or "Fine"

void PlaceCoinsAndCash(platform::Engine& engine);

}  // namespace content
