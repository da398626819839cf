// Cards of promoted games read from their documents, and the manager's fetch of the folder.

#include <string>

#include <gtest/gtest.h>

#include "ads/cross_promo_creater.hpp"
#include "ads/cross_promo_manager.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// An accepted document may leave members out: the first text names no sprite_BG and the field
// comes back empty. A refused one yields no card at all, and the reason goes through the second
// argument.
TEST(CrossPromoCardTest, ACardDocumentIsReadWholeOrRefusedWithItsReason) {
    std::string why;
    const auto card = ads::CrossPromoCreater::FromDocument(
        R"({"game_Title": "Alpha", "bundle_Id": "com.example.alpha", "ratings_IOS": 4.5,
            "isRewarded": true})",
        &why);
    ASSERT_TRUE(card) << why;
    EXPECT_EQ(card->game_Title, "Alpha");
    EXPECT_EQ(card->bundle_Id, "com.example.alpha");
    EXPECT_FLOAT_EQ(card->ratings_IOS, 4.5f);
    EXPECT_TRUE(card->isRewarded);
    EXPECT_TRUE(card->sprite_BG.empty());

    const std::pair<const char*, const char*> refused[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "a card is a JSON object"},
        {R"({"game_Title": 3})", "game_Title: expected a text"},
        {R"({"ratings_Android": "4"})", "ratings_Android: expected a number"},
        {R"({"isRewarded": 1})", "isRewarded: expected true or false"},
        {R"({"gameTitle": "Alpha"})", "gameTitle: not a field of a card"},
    };
    for (const auto& [text, reason] : refused) {
        // Emptied for each row, so that a reason left by the row before cannot satisfy the search
        // below.
        why.clear();
        EXPECT_FALSE(ads::CrossPromoCreater::FromDocument(text, &why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
    }
}

class CardFolderTest : public testing_support::EngineFixture {};

// The documents are added as 2, 1, 3, so the order Alpha, Bravo can come only from sorting by
// name, not from the order of adding. "Cross Promotions/Other" lies outside the Cards folder and
// must not raise the count above three.
TEST_F(CardFolderTest, FetchingAppendsEveryCardOfTheFolderInNameOrder) {
    auto& resources = engine.GetResources();
    resources.AddDocument("Cross Promotions/Cards/2_Bravo", R"({"game_Title": "Bravo"})");
    resources.AddDocument("Cross Promotions/Cards/1_Alpha", R"({"game_Title": "Alpha"})");
    resources.AddDocument("Cross Promotions/Cards/3_Broken", "{");
    resources.AddDocument("Cross Promotions/Other", R"({"game_Title": "Elsewhere"})");
    auto& manager = engine.CreateObject("Manager").AddBehaviour<ads::CrossPromoManager>();
    manager.FetchCrossPromos();
    const auto& cards = manager.GetCrossPromotions();
    // Stops the test on a wrong count, because the lines below index the list and dereference its
    // first two slots.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->game_Title, "Alpha");
    EXPECT_EQ(cards[1]->game_Title, "Bravo");
    // A document that is not a card takes its place as an empty slot.
    EXPECT_FALSE(cards[2]);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "3_Broken' is not a card"));
}

}  // namespace
