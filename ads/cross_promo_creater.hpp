#pragma once
// The records of the house cross-promotion: one card per promoted game (an editor-made data
// asset, read from a document), and the entries of the menu widgets' own rotations. Plain data.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/video_player.hpp"

namespace ads {

struct CrossPromoCreater {
    std::string sprite_Icon;
    std::string sprite_Icon_IOS;
    std::string sprite_BG;  // may be empty: the promotional picture stands in
    std::string sprite_Promo;
    std::string game_Title;
    std::string game_Discription;
    std::string bundle_Id;  // the store package name
    std::string ios_GameID;
    float ratings_Android = 0.0f;
    float ratings_IOS = 0.0f;
    // The mode of the latest request that showed this card.
    bool isRewarded = false;

    // A card from its document: a JSON object whose members are the fields above by name (all
    // optional, texts and numbers of the right kind). nullopt, with the reason in `why`, for
    // anything else.
    static std::optional<CrossPromoCreater> FromDocument(std::string_view text, std::string* why);
};

// A slot of a list of promotions; empty for a slot that holds no card.
using CrossPromoSlot = std::shared_ptr<CrossPromoCreater>;
using CrossPromoList = std::vector<CrossPromoSlot>;

// An entry of a picture widget's own rotation.
struct CustomAdWidget {
    std::string adRender;  // the picture
    std::string bundleId;  // the store package name
    std::string appId;     // not read
};

// An entry of a video widget's rotation.
struct CustomVideoWidget {
    platform::VideoClip videoClip;
    std::string bundleId;
    std::string appId;  // not read
};

// The resource folder of the cards, and the dialog's template.
inline constexpr std::string_view kCrossPromoCardsFolder = "Cross Promotions/Cards";
inline constexpr std::string_view kCrossPromoTemplate =
    "Cross Promotions/Templates/VexaCrossPromotions";

}  // namespace ads
