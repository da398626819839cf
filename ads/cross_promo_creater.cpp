/*
 * Builds one promotion card from text, refusing the whole document at the first member it can't
 * place. Two tables pair member names with the fields they fill; a single pass over the document's
 * members looks each one up and checks its kind before storing it. The half-filled card is dropped
 * on a refusal, so a caller gets a complete result or none.
 */
#include "ads/cross_promo_creater.hpp"

#include "ads/untrusted_json.hpp"

namespace ads {

std::optional<CrossPromoCreater> CrossPromoCreater::FromDocument(std::string_view text,
                                                                 std::string* why) {
    // The reason is written only if the caller gave a place for it, so `why` may be null.
    auto fail = [why](std::string reason) -> std::optional<CrossPromoCreater> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    std::string error;
    const auto document = ParseUntrustedJson(text, &error);
    if (!document)
        return fail(error);
    if (!document->is_object())
        return fail("a card is a JSON object");
    CrossPromoCreater card;
    // Each name leads to its field through a member pointer. A text field added to the card needs
    // a row here, or documents that use it are refused as unknown.
    const std::pair<const char*, std::string CrossPromoCreater::*> texts[] = {
        {"sprite_Icon", &CrossPromoCreater::sprite_Icon},
        {"sprite_Icon_IOS", &CrossPromoCreater::sprite_Icon_IOS},
        {"sprite_BG", &CrossPromoCreater::sprite_BG},
        {"sprite_Promo", &CrossPromoCreater::sprite_Promo},
        {"game_Title", &CrossPromoCreater::game_Title},
        {"game_Discription", &CrossPromoCreater::game_Discription},
        {"bundle_Id", &CrossPromoCreater::bundle_Id},
        {"ios_GameID", &CrossPromoCreater::ios_GameID},
    };
    const std::pair<const char*, float CrossPromoCreater::*> numbers[] = {
        {"ratings_Android", &CrossPromoCreater::ratings_Android},
        {"ratings_IOS", &CrossPromoCreater::ratings_IOS},
    };
    // The loop follows the document, not the tables, so an absent member keeps its default: "{}"
    // gives a card with empty texts and both ratings 0.
    for (const auto& [key, value] : document->items()) {
        bool known = false;
        for (const auto& [name, field] : texts) {
            if (key != name)
                continue;
            if (!value.is_string())
                return fail(key + ": expected a text");
            card.*field = value.get<std::string>();
            known = true;
        }
        for (const auto& [name, field] : numbers) {
            if (key != name)
                continue;
            // Whole numbers pass too: a rating of 4 is stored as 4.0f.
            if (!value.is_number())
                return fail(key + ": expected a number");
            card.*field = value.get<float>();
            known = true;
        }
        if (key == "isRewarded") {
            if (!value.is_boolean())
                return fail(key + ": expected true or false");
            card.isRewarded = value.get<bool>();
            known = true;
        }
        if (!known)
            return fail(key + ": not a field of a card");
    }
    return card;
}

}  // namespace ads
