#pragma once
// The house cross-promotion as the game ships it: the cards of the publisher's other games (the
// documents under "Cross Promotions/Cards", from content/data/cross_promotion_cards.json), the
// dialog's template "Cross Promotions/Templates/VexaCrossPromotions", the manager beside the ad
// controller, and the picture and video widgets of the main menu.

namespace ads {
class AdController;
}

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// Registers the card documents and the dialog's template with the engine's resources.
void RegisterCrossPromotions(platform::Engine& engine);

// Adds the manager to the controller's scene object with the shipped cards, and turns the
// controller's promotions on. Call where the controller is placed, in the same scene builder.
void PlaceCrossPromoManager(ads::AdController& controller);

// The menu's widgets on `canvas`: a picture rotating the manager's cards at the left, a video
// rotating clips of the same games at the right.
void PlaceMenuPromotions(platform::Engine& engine, platform::SceneObject& canvas);

}  // namespace content
