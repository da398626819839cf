/*
 * Shows one promotion at a time in a dialog, working through a list of cards. FetchCrossPromos has
 * to fill that list first; ShowCrossPromo then takes the card at the current index, spawns the
 * dialog, hands it the card and moves the index on. The reference to the dialog is what holds back
 * further requests while it is open. The two free functions at the end find the analytics reporter
 * and load the cards.
 */
#include "ads/cross_promo_manager.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "ads/cross_promo_rotation.hpp"
#include "ads/cross_promotion_dialog.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace ads {

namespace {

std::string ModeName(bool isRewarded) {
    return isRewarded ? "rewarded" : "plain";
}

}  // namespace

CrossPromoManager::CrossPromoManager() {
    RegisterField("CPObbject", &CrossPromoManager::CPObbject);
    RegisterOperation("ShowCrossPromotion", &CrossPromoManager::ShowCrossPromotion);
    RegisterOperation("ShowCrossPromo", &CrossPromoManager::ShowCrossPromo);
    RegisterOperation("DestroyCrossPromotion", &CrossPromoManager::DestroyCrossPromotion);
    RegisterOperation("FetchCrossPromos", &CrossPromoManager::FetchCrossPromos);
}

void CrossPromoManager::OnCreate() {
    // The manager beside a second ad controller goes with it at the end of the frame (the
    // controller removes its own object as it is created): it would leave the registration empty.
    if (Object().IsBeingDestroyed())
        return;
    instance = this;
}

void CrossPromoManager::ShowCrossPromotion(bool isRewarded) {
    ShowCrossPromo(isRewarded);
}

// A dialog already marked for destruction does not count as open, so it can't block a request made
// before it is really gone.
bool CrossPromoManager::DialogOpen() const {
    const auto* dialog = CPObbject.Get();
    return dialog && !dialog->IsBeingDestroyed();
}

void CrossPromoManager::ShowCrossPromo(bool isRewarded) {
    if (DialogOpen()) {
        LogInfo("CrossPromoManager: a promotion is on screen already; the " + ModeName(isRewarded) +
                " request does nothing");
        return;
    }
    if (crossPromos.empty()) {
        LogInfo("CrossPromoManager: no promotions to show for a " + ModeName(isRewarded) +
                " request");
        return;
    }
    // Reported before the slot and the template are checked, so a request that ends up showing
    // nothing is reported as well. Requests turned away above are not.
    if (auto* reporter = CrossPromoReporter())
        reporter->AdAnalysis(isRewarded ? "CP_REWARD" : "CP_INTERSTITIAL");

    // The index is shared with the widgets and may have been moved on over a longer list.
    seq_CrossPromo = WrappedIndex(seq_CrossPromo, crossPromos.size());
    const auto shown = static_cast<std::size_t>(seq_CrossPromo);
    if (const CrossPromoSlot& card = crossPromos[shown]) {
        // The slot shares its card with the list, so the mode stays on the record after the dialog
        // closes. It is set before the dialog receives the card.
        card->isRewarded = isRewarded;
        auto& engine = GetEngine();
        if (!engine.GetResources().HasTemplate(kCrossPromoTemplate)) {
            LogError("CrossPromoManager: no template named '" + std::string(kCrossPromoTemplate) +
                     "'; the promotion is not shown");
        } else {
            // Beside the controller's scene object, so that it goes with the controller's scene.
            const AdController* controller = LiveAdController();
            platform::SceneObject* parent =
                controller ? controller->Object().Parent() : Object().Parent();
            if (auto* dialog = engine.Spawn(kCrossPromoTemplate, parent)) {
                // Recorded before the card is handed over, so a request made from within
                // SetCrossPromotion would already find the dialog open.
                CPObbject = dialog;
                LogInfo("CrossPromoManager: shows '" + card->game_Title + "' (" +
                        ModeName(isRewarded) + ")");
                if (auto* behaviour = dialog->GetBehaviour<CrossPromotionDialog>())
                    behaviour->SetCrossPromotion(*card);
            }
        }
    } else {
        LogWarning("CrossPromoManager: promotion " + std::to_string(shown) +
                   " has no card; nothing is shown");
    }
    // Reached also when the slot was empty, the template was missing or the spawn gave nothing, so
    // one unusable card does not hold up the rotation. The early returns above leave the index as
    // it was.
    seq_CrossPromo = NextIndex(seq_CrossPromo, crossPromos.size());
}

void CrossPromoManager::DestroyCrossPromotion() {
    if (auto* dialog = CPObbject.Get())
        GetEngine().Destroy(*dialog);
    // Clearing the reference lets the next request through at once, without waiting for the object
    // to go.
    CPObbject = nullptr;
}

// Appends to what the list already holds: after two calls over the same 3 documents it has 6
// slots, each with its own record.
void CrossPromoManager::FetchCrossPromos() {
    for (auto& slot : LoadCrossPromoCards(*this))
        crossPromos.push_back(std::move(slot));
}

// Falls back to the live controller's handler when no instance is registered. Null when neither
// exists, so callers must check.
analytics::VexaAnalysisManager* CrossPromoReporter() {
    if (auto* reporter = analytics::VexaAnalysisManager::Instance.Get())
        return reporter;
    const AdController* controller = LiveAdController();
    return controller ? controller->fbhandler.Get() : nullptr;
}

// Gives one slot per document name, in the order the resources list them. A document that can't be
// read as a card leaves an empty slot instead of being skipped, so users of the list must test
// each slot before reading it.
CrossPromoList LoadCrossPromoCards(const platform::Behaviour& from) {
    CrossPromoList cards;
    auto& resources = from.GetEngine().GetResources();
    for (const std::string& name :
         resources.DocumentsUnder(std::string(kCrossPromoCardsFolder) + "/")) {
        const std::string* text = resources.FindDocument(name);
        std::string why;
        // When the document itself isn't found, nothing is parsed and the warning below carries an
        // empty reason.
        auto card = text ? CrossPromoCreater::FromDocument(*text, &why) : std::nullopt;
        if (!card) {
            from.LogWarning("Cross promotion: '" + name + "' is not a card (" + why + ")");
            cards.emplace_back();
            continue;
        }
        cards.push_back(std::make_shared<CrossPromoCreater>(std::move(*card)));
    }
    return cards;
}

}  // namespace ads
