#pragma once
// The house cross-promotion manager, a behaviour on the ad controller's own scene object: it
// shows a promotion of one of the publisher's other games in a dialog of its own when the
// controller has no full-screen ad to show (ShowCrossPromo, reached through the controller's
// ShowCrossPromo, which requires internet), plain or rewarded. The promotions are cards in
// `crossPromos`, shown in turn; the widgets in list mode take their turns from the same index.
//
// At most one dialog is open: every request while one is open does nothing and reports nothing.
// A dialog a scene load took counts as closed. Main thread only.

#include <cstdint>

#include "ads/cross_promo_creater.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace analytics {
class VexaAnalysisManager;
}

namespace platform {
class SceneObject;
}

namespace ads {

class CrossPromoManager : public platform::Behaviour {
  public:
    CrossPromoManager();

    // The latest manager created, unless its object was already on its way out.
    static inline platform::Ref<CrossPromoManager> instance;
    // The rotation index, shared by the dialog and the picture widgets in list mode; process-wide
    // and not stored between runs.
    static inline std::int32_t seq_CrossPromo = 0;

    // The promotions, in rotation order (scene configuration, or FetchCrossPromos).
    CrossPromoList crossPromos;
    // The open dialog, if any.
    platform::Ref<platform::SceneObject> CPObbject;

    // The controller's entry point: ShowCrossPromo(isRewarded).
    void ShowCrossPromotion(bool isRewarded);
    // Reports "CP_REWARD" or "CP_INTERSTITIAL", then shows the card at the shared index in the
    // dialog made from the template kCrossPromoTemplate (beside the ad controller's scene object)
    // and moves the index on. Does nothing while a dialog is open or with no promotions. A slot
    // without a card, or a missing template, shows nothing (logged); the index still moves on.
    void ShowCrossPromo(bool isRewarded);
    // Destroys the open dialog (at the end of the frame) and forgets it.
    void DestroyCrossPromotion();
    const CrossPromoList& GetCrossPromotions() const { return crossPromos; }
    // Appends every card document under kCrossPromoCardsFolder, in name order; a document that is
    // not a card is an empty slot and a warning.
    void FetchCrossPromos();

    // A dialog is open (set, not destroyed and not on its way out).
    bool DialogOpen() const;

    void OnCreate() override;
};

// Where the promotions' reports go: the analytics reporter's registered instance, or, when that
// is empty (a reporter beside a second ad controller registered itself on its way out), the
// reporter of the live ad controller; nullptr when there is neither.
analytics::VexaAnalysisManager* CrossPromoReporter();

// The card documents under kCrossPromoCardsFolder of `engine`'s resources, in name order, each as
// a slot (empty, with a warning through `from`, for a document that is not a card).
CrossPromoList LoadCrossPromoCards(const platform::Behaviour& from);

}  // namespace ads
