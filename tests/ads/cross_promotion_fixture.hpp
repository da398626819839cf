/*
 * Puts a cross-promotion manager with three cards on the ad controller's object and registers a
 * template from which the manager can build the dialog. Requests go through the controller to the
 * manager, which opens the dialog and keeps it in CPObbject; the helpers below read the result
 * from there, from the scene paths, from the analytics events and from the opened addresses.
 * Rotation indices, the manager instance and the close and reward events are static, so they
 * outlive a single test. The constructor therefore resets the state before setting it up, and the
 * destructor unsubscribes and resets again.
 */
#pragma once
// The ad controller with a cross-promotion manager beside it, three cards, and a small dialog
// template with the controls the dialog uses, online and with the promotions switched on.

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_widget.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/cross_promotion_dialog.hpp"
#include "ads/video_ad_widget.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"
#include "tests/support/ad_fixture.hpp"

namespace testing_support {

class CrossPromotionFixture : public AdFixture {
  protected:
    CrossPromotionFixture() : manager(controllerObject.AddBehaviour<ads::CrossPromoManager>()) {
        // Must come before the next line, because the reset also sets the manager instance to
        // null.
        ResetRotations();
        ads::CrossPromoManager::instance = &manager;
        controller.crossPromoManager = &manager;
        controller.showCrossPromotions = true;
        ads::AdConstants::isInternetAvaialble = true;
        device.device.SetOnline(true);
        // Alpha, Bravo and Charlie take the indices 0, 1 and 2, which the rotation tests count on.
        for (const char* title : {"Alpha", "Bravo", "Charlie"})
            manager.crossPromos.push_back(Card(title));
        engine.GetResources().AddTemplate(std::string(ads::kCrossPromoTemplate), BuildDialog);
        // Each subscription is tied to this fixture as its owner, and the handler writes to the
        // fixture's counters through the captured pointer.
        ads::AdController::staticAdClosedMethod.Subscribe(this, "count",
                                                          [this] { ++staticClosed; });
        ads::AdController::videoAdClosedMethod.Subscribe(this, "count", [this] { ++videoClosed; });
        ads::AdController::gaveRewardMethod.Subscribe(this, "count", [this] { ++rewards; });
    }
    // The events are static and would go on calling handlers of a destroyed fixture if these
    // subscriptions stayed.
    ~CrossPromotionFixture() override {
        ads::AdController::staticAdClosedMethod.UnsubscribeAll(this);
        ads::AdController::videoAdClosedMethod.UnsubscribeAll(this);
        ads::AdController::gaveRewardMethod.UnsubscribeAll(this);
        ResetRotations();
    }

    // The dialog and the list-mode picture widgets share seq_CrossPromo, while each widget class
    // has its own customWidetSequence for custom entries. All go back to 0, so each test starts
    // before the first turn.
    static void ResetRotations() {
        ads::CrossPromoManager::seq_CrossPromo = 0;
        ads::AdWidget::customWidetSequence = 0;
        ads::VideoAdWidget::customWidetSequence = 0;
        ads::CrossPromoManager::instance = nullptr;
        ads::AdConstants::IsAdWasShowing = false;
    }

    // Every name is derived from the title: "Alpha" gives the sprites "AlphaPromo",
    // "AlphaBackground" and "AlphaIcon" and the package com.example.Alpha. Each call makes a new
    // card, so a test may change its cards without touching another test's.
    static ads::CrossPromoSlot Card(const std::string& title) {
        auto card = std::make_shared<ads::CrossPromoCreater>();
        card->game_Title = title;
        card->sprite_Promo = title + "Promo";
        card->sprite_BG = title + "Background";
        card->sprite_Icon = title + "Icon";
        card->bundle_Id = "com.example." + title;
        return card;
    }

    // Root "Promotion" with the dialog; its panel holds Title, Get, Cross (with a Label),
    // MenuCross (bound to CloseAd), RewardTimer and Gift.
    static platform::SceneObject& BuildDialog(platform::Engine& engine) {
        auto& root = engine.CreateObject("Promotion");
        auto& dialog = root.AddBehaviour<ads::CrossPromotionDialog>();
        auto& panel = engine.CreateObject("Panel", &root);
        dialog.crossPromoObj = &panel.AddBehaviour<platform::Widget>();
        // Starts hidden, so a test that finds the panel active knows that the dialog has shown it.
        panel.SetActive(false);
        auto image = [&](const char* name) -> platform::Image& {
            return engine.CreateObject(name, &panel).AddBehaviour<platform::Image>();
        };
        auto text = [&](const char* name, platform::SceneObject& parent) -> platform::Text& {
            return engine.CreateObject(name, &parent).AddBehaviour<platform::Text>();
        };
        dialog.crossPromoBG = &image("Background");
        dialog.img_BG = &image("Picture");
        dialog.img_Icon = &image("Icon");
        dialog.txt_Title = &text("Title", panel);
        dialog.txt_Discription = &text("Description", panel);
        // The image beside the button is needed for Cross, whose colour the dialog changes while
        // closing is barred.
        auto button = [&](const char* name) -> platform::Button& {
            auto& object = engine.CreateObject(name, &panel);
            object.AddBehaviour<platform::Image>();
            return object.AddBehaviour<platform::Button>();
        };
        dialog.btn_Get = &button("Get");
        auto& cross = button("Cross");
        dialog.btn_Cross = &cross;
        dialog.crossImage = cross.Object().GetBehaviour<platform::Image>();
        dialog.closeText = &text("Label", cross.Object());
        auto& back = button("MenuCross");
        // Only this button is bound to its action here. Get and Cross get no handler in the
        // template, so their taps work only through handlers the dialog adds itself.
        back.onClick.AddSceneAction(dialog, "CloseAd");
        dialog.btn_cross_Menu = &back;
        auto& timer = text("RewardTimer", panel);
        timer.Object().SetActive(false);
        dialog.rewardedTimer = &timer;
        auto& gift = image("Gift");
        gift.Object().SetActive(false);
        dialog.giftIcon = &gift.Object();
        return root;
    }

    // Goes by the manager's handle and not by a scene path, so the result is null once the handle
    // is empty.
    ads::CrossPromotionDialog* Dialog() const {
        auto* object = manager.CPObbject.Get();
        return object ? object->GetBehaviour<ads::CrossPromotionDialog>() : nullptr;
    }
    std::string ShownTitle() const {
        auto* title = engine.FindByPath("Promotion/Panel/Title");
        return title ? title->GetBehaviour<platform::Text>()->text : "";
    }
    // Dereferences the lookup unchecked, so call it only while a dialog is open and for a control
    // the template has; Press is the one that tolerates a missing control.
    platform::SceneObject& Control(const std::string& name) {
        return *engine.FindByPath("Promotion/Panel/" + name);
    }
    // False also when the control is not there (a dialog on its way out is not found).
    bool Press(const std::string& name) {
        auto* control = engine.FindByPath("Promotion/Panel/" + name);
        return control && platform::Click(engine, *control).Clicked();
    }
    // "Ads_Analysis" reports of the cross promotion, by their value, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        // A generic lambda lets one filter serve both event lists. Reports to the cloud service
        // come out ahead of those to the engine's analytics, so the order holds within each
        // source, and a report sent to both would be counted twice.
        auto collect = [&out](const auto& events) {
            for (const auto& event : events)
                if (event.name == "Ads_Analysis")
                    for (const auto& param : event.params)
                        if (const auto* value = std::get_if<std::string>(&param.value))
                            if (value->starts_with("CP_"))
                                out.push_back(*value);
        };
        collect(cloud.Events());
        collect(engineAnalytics.Events());
        return out;
    }
    const std::vector<std::string>& Opened() const {
        return engine.GetSystem<platform::UrlOpener>()->Opened();
    }

    ads::CrossPromoManager& manager;
    int staticClosed = 0;
    int videoClosed = 0;
    int rewards = 0;
};

}  // namespace testing_support
