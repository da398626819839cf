/*
 * Builds the scene objects that promote other games: a full-screen dialog, and a picture widget
 * and a video widget for the menu. The functions create the objects, switch off the parts that
 * should not be seen yet and hand references to the ads behaviours, which run them.
 * RegisterCrossPromotions stores the cards and the dialog's builder in the engine's resources,
 * PlaceCrossPromoManager gives the controller's object a manager with its cards, and
 * PlaceMenuPromotions fills the menu's canvas.
 */
#include "content/cross_promotions.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "ads/ad_widget.hpp"
#include "ads/cross_promo_creater.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/cross_promotion_dialog.hpp"
#include "ads/video_ad_widget.hpp"
#include "content/embedded_documents.hpp"
#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/video_player.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// Above the game's screens and the rate prompt, below the panels that stand for an ad.
constexpr int kPromotionSortOrder = 950;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Creates a picture that takes no taps itself, so it cannot keep them from a button or tap area it
// overlaps.
platform::Image& MakePicture(platform::Engine& engine, platform::SceneObject& parent,
                             std::string name, std::string sprite, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size) {
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddBehaviour<platform::Widget>().Place(anchor, position, size);
    auto& image = object.AddBehaviour<platform::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

// The label must carry its Text on the object itself: the result is dereferenced without a test.
platform::Text& TextOf(platform::SceneObject& label) {
    return *label.GetBehaviour<platform::Text>();
}

// Builds the dialog's tree and wires each part into the behaviour on the root. The behaviour sits
// outside the panel, so switching the panel off does not switch off the object that has to bring
// it back.
platform::SceneObject& BuildPromotionDialog(platform::Engine& engine) {
    auto& root = MakeCanvas(engine, "VexaCrossPromotions", kPromotionSortOrder);
    // The dimmed screen takes every tap while the promotion is up, as a full-screen ad does.
    auto& cover = root.AddBehaviour<platform::Panel>();
    // Black at 0.75 lets a quarter of the picture beneath show through. The cover belongs to the
    // root, so it does not go away with the panel.
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 0.75f};
    cover.sprite.clear();
    auto& dialog = root.AddBehaviour<ads::CrossPromotionDialog>();

    auto& panel = engine.CreateObject("Panel", &root);
    auto& panelWidget = panel.AddBehaviour<platform::Widget>();
    panelWidget.Place(kCentre, {0.0f, 0.0f}, {1200.0f, 800.0f});
    // The panel starts hidden; the parts added below are still created and wired while it is off.
    panel.SetActive(false);
    dialog.crossPromoObj = &panelWidget;

    auto& background = engine.CreateObject("Background", &panel);
    background.AddBehaviour<platform::Widget>();
    auto& backgroundImage = background.AddBehaviour<platform::Image>();
    backgroundImage.raycastTarget = false;
    dialog.crossPromoBG = &backgroundImage;
    dialog.img_BG = &MakePicture(engine, panel, "Picture", "", {0.5f, 1.0f}, {0.0f, -250.0f},
                                 {1000.0f, 360.0f});
    dialog.img_Icon =
        &MakePicture(engine, panel, "Icon", "", {0.0f, 0.0f}, {170.0f, 190.0f}, {200.0f, 200.0f});
    dialog.txt_Title = &TextOf(
        MakeLabel(engine, panel, "Title", "", {0.0f, 0.0f}, {590.0f, 250.0f}, {600.0f, 90.0f}, 56));
    // Taking positions as centres, this runs from 300 to 880 across the panel. The icon ends at
    // 270 and the Get button starts at 890 (1200 - 180 - 130), so a wider text would run under one
    // of them.
    dialog.txt_Discription = &TextOf(MakeLabel(engine, panel, "Description", "", {0.0f, 0.0f},
                                               {590.0f, 150.0f}, {580.0f, 110.0f}, 32));

    auto& get =
        MakeButton(engine, panel, "Get", "GET", {1.0f, 0.0f}, {-180.0f, 110.0f}, {260.0f, 110.0f});
    dialog.btn_Get = &get;

    // The cross at the top right; during a rewarded count-down the timer and the gift stand to
    // its left, clear of it.
    auto& cross = MakeButton(engine, panel, "Cross", "CLOSE", {1.0f, 1.0f}, {-130.0f, -65.0f},
                             {220.0f, 90.0f});
    cross.Object().GetBehaviour<platform::Image>()->sprite = "Cross";
    // The dialog gets the button, its image and its text separately, so it can change the look of
    // the cross as well as react to it. No click action is bound here for this button or for Get.
    dialog.btn_Cross = &cross;
    dialog.crossImage = cross.Object().GetBehaviour<platform::Image>();
    dialog.closeText = cross.Object().GetBehaviourInChildren<platform::Text>(true);
    // Measured from the panel's right edge, the cross covers 20 to 240, the timer 260 to 680 and
    // the gift 685 to 775. Widening one means moving those to its left.
    auto& timer = MakeLabel(engine, panel, "RewardTimer", "", {1.0f, 1.0f}, {-470.0f, -65.0f},
                            {420.0f, 90.0f}, 40);
    timer.SetActive(false);
    dialog.rewardedTimer = &TextOf(timer);
    auto& gift =
        MakePicture(engine, panel, "Gift", "Gift", {1.0f, 1.0f}, {-730.0f, -65.0f}, {90.0f, 90.0f});
    gift.Object().SetActive(false);
    dialog.giftIcon = &gift.Object();

    // The second cross, at the bottom left, closes the dialog as the first does.
    auto& back = MakeButton(engine, panel, "MenuCross", "BACK", {0.0f, 1.0f}, {130.0f, -65.0f},
                            {220.0f, 90.0f});
    // The action is bound by name, so a renamed method must be changed in this string too; the
    // compiler will not notice.
    back.onClick.AddSceneAction(dialog, "CloseAd");
    dialog.btn_cross_Menu = &back;
    return root;
}

// A clip of a promoted game for the video widget.
ads::CustomVideoWidget Clip(std::string name, double seconds, std::string bundleId) {
    // The length is stated by the caller, not read from a clip, so it has to be kept in step with
    // the clip of that name.
    ads::CustomVideoWidget entry;
    entry.videoClip.name = std::move(name);
    entry.videoClip.lengthSeconds = seconds;
    entry.bundleId = std::move(bundleId);
    return entry;
}

// A tap target covering the widget, hidden until the widget's cycle shows it.
platform::Button& MakeTapArea(platform::Engine& engine, platform::SceneObject& widget) {
    auto& tap = engine.CreateObject("Tap", &widget);
    tap.AddBehaviour<platform::Widget>();
    // The clear image gives taps something to land on without covering what the widget shows.
    // Unlike MakePicture, it leaves raycastTarget as it is.
    tap.AddBehaviour<platform::Image>().color = platform::kClear;
    auto& button = tap.AddBehaviour<platform::Button>();
    tap.SetActive(false);
    return button;
}

void PlacePictureWidget(platform::Engine& engine, platform::SceneObject& canvas) {
    auto& object = engine.CreateObject("Promotion", &canvas);
    // Left of the menu's buttons, clear of the banner's band at the top.
    object.AddBehaviour<platform::Widget>().Place({0.0f, 0.5f}, {290.0f, 0.0f}, {440.0f, 300.0f});
    auto& widget = object.AddBehaviour<ads::AdWidget>();
    auto& picture =
        MakePicture(engine, object, "Picture", "", kCentre, {0.0f, 0.0f}, {440.0f, 300.0f});
    auto& logo = MakePicture(engine, object, "AdLogo", "AdMark", {0.0f, 1.0f}, {40.0f, -25.0f},
                             {70.0f, 40.0f});
    auto& download = MakePicture(engine, object, "Download", "Download", {1.0f, 0.0f},
                                 {-40.0f, 40.0f}, {60.0f, 60.0f});
    // Only the parts are switched off. The object with the AdWidget stays active, so the widget
    // can show them later.
    for (auto* image : {&picture, &logo, &download})
        image->Object().SetActive(false);
    widget.renderImage = &picture;
    widget.adLogo = &logo;
    widget.downloadButton = &download;
    widget.clickableButton = &MakeTapArea(engine, object);
}

void PlaceVideoWidget(platform::Engine& engine, platform::SceneObject& canvas) {
    auto& object = engine.CreateObject("VideoPromotion", &canvas);
    // The mirror image of the picture widget: centred 290 from the edge and 440 wide, each one
    // covers 70 to 510 from its own side of the canvas.
    object.AddBehaviour<platform::Widget>().Place({1.0f, 0.5f}, {-290.0f, 0.0f}, {440.0f, 300.0f});
    // The player sits on the widget itself: the areas it shows come and go, the player stays.
    auto& player = object.AddBehaviour<platform::VideoPlayer>();
    auto& widget = object.AddBehaviour<ads::VideoAdWidget>();
    // The mark and the video sit under separate parents, so that the widget can switch each on its
    // own. The mark has no reference of its own and comes and goes with this area.
    auto& area = engine.CreateObject("AdArea", &object);
    area.AddBehaviour<platform::Widget>();
    MakePicture(engine, area, "AdLogo", "AdMark", {0.0f, 1.0f}, {40.0f, -25.0f}, {70.0f, 40.0f});
    auto& video = engine.CreateObject("VideoArea", &object);
    video.AddBehaviour<platform::Widget>();
    auto& screen =
        MakePicture(engine, video, "Screen", "", kCentre, {0.0f, 0.0f}, {440.0f, 300.0f});
    area.SetActive(false);
    video.SetActive(false);
    // The player draws into the image inside the video area, so the film is seen only while that
    // area is active.
    player.targetImage = &screen;
    widget.videoplayer = &player;
    widget.adAread = &area;
    widget.videoArea = &video;
    widget.customAds = {Clip("HighwayPatrolTrailer", 6.0, "com.vexa.highwaypatrol"),
                        Clip("CargoPortTrailer", 8.0, "com.vexa.cargoport"),
                        Clip("MountainRescueTrailer", 5.0, "com.vexa.mountainrescue")};
    widget.clickableButton = &MakeTapArea(engine, object);
}

}  // namespace

void RegisterCrossPromotions(platform::Engine& engine) {
    auto& resources = engine.GetResources();
    // Without the embedded document no cards are added, and the dialog's template is still
    // registered.
    if (const auto text = EmbeddedDocument("cross_promotion_cards.json")) {
        // Parsed with exceptions on, unlike the contraband table: broken text throws out of this
        // function before the template is registered.
        const auto cards = nlohmann::json::parse(*text);
        // Each member of the document becomes a document of its own, named by the folder, a slash
        // and the member's key, with the card written out again as JSON text.
        for (const auto& [name, card] : cards.items())
            resources.AddDocument(std::string(ads::kCrossPromoCardsFolder) + "/" + name,
                                  card.dump());
    }
    // The builder is handed over uncalled; no dialog exists until the template is used.
    resources.AddTemplate(std::string(ads::kCrossPromoTemplate), BuildPromotionDialog);
}

void PlaceCrossPromoManager(ads::AdController& controller) {
    auto& manager = controller.Object().AddBehaviour<ads::CrossPromoManager>();
    // The loader takes the manager as its argument, so the behaviour has to be added first. The
    // controller's flag is raised last, when the cards are in place.
    manager.crossPromos = ads::LoadCrossPromoCards(manager);
    controller.showCrossPromotions = true;
}

void PlaceMenuPromotions(platform::Engine& engine, platform::SceneObject& canvas) {
    PlacePictureWidget(engine, canvas);
    PlaceVideoWidget(engine, canvas);
}

}  // namespace content
