// The menu's promotion widgets: the turn rule with installed games, the picture widget's cycle
// and tap, and the video widget with clips that loop, never start or cannot be played.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/cross_promo_rotation.hpp"
#include "ads/store_page.hpp"
#include "platform/services/installed_packages.hpp"
#include "platform/ui/video_player.hpp"
#include "tests/ads/cross_promotion_fixture.hpp"

namespace {

using testing::ElementsAre;
using Packages = std::vector<std::optional<std::string>>;
using Outcome = ads::WidgetPick::Outcome;

// PickWidgetEntry first raises the stored index by one, wrapping to 0 at the end, and then looks
// at that entry. If its game is installed, the search restarts from the front of the list for the
// first named game that is not. The index it settles on is written back, so the next turn
// continues from what was shown.
TEST(WidgetTurnTest, TheTurnMovesOnFirstAndGivesWayToAGameNotInstalled) {
    // Index 2 has a slot whose package name is empty, while index 3 has no slot at all; the two
    // lead to different outcomes.
    const Packages entries = {"a", "b", "", std::nullopt, "d"};
    struct Row {
        const char* name;
        std::int32_t stored;
        std::vector<std::string> installed;
        Outcome outcome;
        std::size_t index;
        std::int32_t storedAfter;
    };
    // With {"a", "b"} installed and 0 stored, the turn moves to 1, finds b installed and searches
    // from the front: a and b are installed, "" and the missing slot are passed over, and d at 4
    // is taken. With d installed too, nothing is found and the index stays at 1, where the turn
    // had moved.
    const Row rows[] = {
        {"next entry", 0, {}, Outcome::Show, 1, 1},
        {"past the end wraps", 4, {}, Outcome::Show, 0, 0},
        {"an index beyond the list starts over", 9, {}, Outcome::Show, 0, 0},
        {"installed: the first not installed", 0, {"b"}, Outcome::Show, 0, 0},
        {"installed: skips installed and empty names", 0, {"a", "b"}, Outcome::Show, 4, 4},
        {"an empty package name is shown", 1, {"a", "b", "d"}, Outcome::Show, 2, 2},
        {"an empty slot shows nothing", 2, {}, Outcome::EmptySlot, 3, 3},
        {"all installed", 0, {"a", "b", "d"}, Outcome::AllInstalled, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t stored = row.stored;
        const auto pick = ads::PickWidgetEntry(entries, stored, [&row](std::string_view name) {
            return std::find(row.installed.begin(), row.installed.end(), name) !=
                   row.installed.end();
        });
        EXPECT_EQ(pick.outcome, row.outcome);
        EXPECT_EQ(pick.index, row.index);
        EXPECT_EQ(stored, row.storedAfter);
    }
    // With no entries there is no index to move to, so the outcome alone is checked here.
    std::int32_t stored = 3;
    EXPECT_EQ(ads::PickWidgetEntry({}, stored, [](std::string_view) { return false; }).outcome,
              Outcome::Nothing);
}

// Encoding works byte by byte: letters, digits and the marks . _ - ~ stay, and other bytes become
// % with two upper-case hex digits. A character of two UTF-8 bytes therefore gives two groups, as
// C3 A9 gives %C3%A9.
TEST(StorePageTest, PackageNamesArePercentEncoded) {
    const std::pair<const char*, const char*> rows[] = {
        {"com.example.game", "com.example.game"},
        {"com.example_game-2~x", "com.example_game-2~x"},
        {"com.example game", "com.example%20game"},
        {"a&b=c;rm -rf /", "a%26b%3Dc%3Brm%20-rf%20%2F"},
        {"\xc3\xa9", "%C3%A9"},
        {"", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(ads::PercentEncode(in), out) << in;
}

class WidgetTest : public testing_support::CrossPromotionFixture {
  protected:
    // Call this before the first frame of a widget, because the widget takes its first turn as it
    // starts and asks then which games are installed.
    void Install(std::vector<std::string> names) {
        engine.AddSystem<platform::InstalledPackages>(std::move(names));
    }
    struct Picture {
        ads::AdWidget& widget;
        platform::SceneObject& object;
    };
    // Each part starts inactive, so a part found active later was switched on by the widget. With
    // custom set, the widget is told to use its own entries, but none are added here, which leaves
    // it nothing to rotate.
    Picture MakePictureWidget(bool custom = false) {
        auto& object = engine.CreateObject("Widget");
        auto& widget = object.AddBehaviour<ads::AdWidget>();
        widget.isCustomWidget = custom;
        auto part = [&](const char* name) -> platform::Image& {
            auto& image = engine.CreateObject(name, &object).AddBehaviour<platform::Image>();
            image.Object().SetActive(false);
            return image;
        };
        widget.renderImage = &part("Picture");
        widget.adLogo = &part("AdLogo");
        widget.downloadButton = &part("Download");
        auto& tap = engine.CreateObject("Tap", &object);
        tap.AddBehaviour<platform::Image>();
        widget.clickableButton = &tap.AddBehaviour<platform::Button>();
        tap.SetActive(false);
        return {widget, object};
    }
    bool PictureShown(const Picture& p) const {
        return p.widget.renderImage->Object().ActiveSelf();
    }
    std::string Sprite(const Picture& p) const { return p.widget.renderImage->sprite; }
};

// The picture comes up in steps: the tap area is active by 0.25 seconds, the picture only by 1.25.
// After 60 more seconds it is hidden again, and 1.2 seconds later the next turn's picture is up.
// The sprite is set before the picture is shown, so Sprite() can name a card that is still hidden.
TEST_F(WidgetTest, APictureWidgetShowsEachEntryForAMinuteAndSkipsInstalledGames) {
    Install({"com.example.Charlie"});
    auto picture = MakePictureWidget();
    Frames(1);
    // The first turn moves the shared index on before it reads.
    EXPECT_EQ(Sprite(picture), "BravoPromo");
    EXPECT_FALSE(PictureShown(picture));
    Run(0.25);
    EXPECT_TRUE(picture.widget.clickableButton->Object().ActiveSelf());
    EXPECT_FALSE(PictureShown(picture));
    Run(1.0);
    EXPECT_TRUE(PictureShown(picture));
    EXPECT_TRUE(picture.widget.adLogo->Object().ActiveSelf());
    Run(60.0);
    EXPECT_FALSE(PictureShown(picture));
    Run(1.2);
    EXPECT_TRUE(PictureShown(picture));
    // Charlie is installed: the first game that is not shows instead, and the rotation goes on
    // from there.
    EXPECT_EQ(Sprite(picture), "AlphaPromo");
    // The turn moved from 1 to 2, found Charlie installed and fell back to Alpha, so the shared
    // index holds Alpha's 0 and not 2.
    EXPECT_EQ(ads::CrossPromoManager::seq_CrossPromo, 0);

    EXPECT_TRUE(platform::Click(engine, picture.widget.clickableButton->Object()).Clicked());
    EXPECT_THAT(Reports(), ElementsAre("CP_WIDGET"));
    EXPECT_THAT(Opened(),
                ElementsAre(std::string(ads::kDefaultStorePagePrefix) + "com.example.Alpha"));
}

// Having nothing left to promote takes the whole widget object out of the scene, whereas the cases
// of the next test leave it there, idle.
TEST_F(WidgetTest, APictureWidgetRemovesItselfWhenEveryGameIsInstalled) {
    Install({"com.example.Alpha", "com.example.Bravo", "com.example.Charlie"});
    MakePictureWidget();
    Frames(2);
    EXPECT_FALSE(engine.FindByPath("Widget"));
    EXPECT_TRUE(Logged(platform::LogLevel::Info, "every promoted game is installed"));
}

// Each row leaves the widget without a list to turn through for a different reason. The shared
// index must stay at 0 in all three, or an idle widget would use up turns of the dialog and of
// other widgets.
TEST_F(WidgetTest, APictureWidgetWithNothingToRotateStaysIdle) {
    struct Row {
        const char* name;
        bool custom;
        bool manager;
        bool emptyList;
    };
    for (const Row row :
         {Row{"no custom entries", true, true, false}, Row{"no manager", false, false, false},
          Row{"an empty list", false, true, true}}) {
        SCOPED_TRACE(row.name);
        ads::CrossPromoManager::instance = row.manager ? &manager : nullptr;
        if (row.emptyList)
            manager.crossPromos.clear();
        auto picture = MakePictureWidget(row.custom);
        Run(2.0);
        EXPECT_FALSE(PictureShown(picture));
        EXPECT_EQ(ads::CrossPromoManager::seq_CrossPromo, 0);
        // The widget of one row is removed, and a frame run to let that take effect, before the
        // next row builds its own under the same name.
        engine.Destroy(picture.object);
        Frames(1);
    }
}

// The first turn goes from 0 to 1, the emptied slot, and keeps its full time with no picture. The
// second turn reaches index 2, so Charlie is up at 62.7 seconds.
TEST_F(WidgetTest, AnEmptySlotShowsNothingForItsTurn) {
    manager.crossPromos[1] = nullptr;
    auto picture = MakePictureWidget();
    Run(1.5);
    EXPECT_FALSE(PictureShown(picture));
    Run(61.2);
    EXPECT_TRUE(PictureShown(picture));
    EXPECT_EQ(Sprite(picture), "CharliePromo");
}

class VideoWidgetTest : public testing_support::CrossPromotionFixture {
  protected:
    // The entries are left to the tests, which must set customAds before the first frame, since
    // the first clip is chosen then.
    VideoWidgetTest()
        : object(engine.CreateObject("Video")),
          player(object.AddBehaviour<platform::VideoPlayer>()),
          widget(object.AddBehaviour<ads::VideoAdWidget>()) {
        widget.videoplayer = &player;
        auto& area = engine.CreateObject("AdArea", &object);
        auto& video = engine.CreateObject("VideoArea", &object);
        area.SetActive(false);
        video.SetActive(false);
        widget.adAread = &area;
        widget.videoArea = &video;
    }
    static ads::CustomVideoWidget Entry(std::string clip, double length, std::string bundle,
                                        double prepare = 0.25) {
        ads::CustomVideoWidget entry;
        entry.videoClip = {std::move(clip), length, prepare};
        entry.bundleId = std::move(bundle);
        return entry;
    }
    bool AreaShown() const { return widget.videoArea->ActiveSelf(); }

    platform::SceneObject& object;
    platform::VideoPlayer& player;
    ads::VideoAdWidget& widget;
};

// From index 0 the first turn goes to 1, clip Two. With 0.25 seconds to prepare and 4 to play it
// ends at about 4.25, between the check at 1.1 that finds the area shown and the one at 4.4 that
// finds it hidden. The next turn wraps to One.
TEST_F(VideoWidgetTest, EachClipShowsTheAreaUntilItEndsAndTheNextFollows) {
    widget.customAds = {Entry("One", 3.0, "com.example.one"), Entry("Two", 4.0, "com.example.two")};
    Frames(1);
    EXPECT_EQ(player.clip.name, "Two");  // the turn moves on before it reads
    Run(1.1);
    EXPECT_TRUE(AreaShown());
    EXPECT_TRUE(player.isPlaying());
    Run(3.3);
    EXPECT_FALSE(AreaShown());
    Run(0.2);
    EXPECT_EQ(player.clip.name, "One");
    EXPECT_EQ(widget.AppId(), "com.example.one");
}

// A looping player does not stop by itself, so the widget cannot wait for playback to stop before
// it moves on. Clip Two ends its first pass at about 2.25 seconds, and by 2.6 the player must hold
// One with the area hidden.
TEST_F(VideoWidgetTest, ALoopingClipMovesOnAtItsEnd) {
    player.isLooping = true;
    widget.customAds = {Entry("One", 2.0, "a"), Entry("Two", 2.0, "b")};
    Frames(1);
    Run(1.1);
    EXPECT_TRUE(AreaShown());
    EXPECT_EQ(player.clip.name, "Two");
    Run(1.5);
    EXPECT_EQ(player.clip.name, "One");
    EXPECT_FALSE(AreaShown());
}

TEST_F(VideoWidgetTest, AClipThatNeverPlaysIsPassedOverWithoutTheAreaComingUp) {
    // One that cannot be played, one still preparing past the limit, then one that plays.
    widget.customAds = {Entry("Good", 2.0, "c"), Entry("", 2.0, "a"),
                        Entry("Slow", 2.0, "b", 1000.0)};
    // Counts the changes from hidden to shown, not the frames in which the area is up.
    int areaShows = 0;
    Frames(1);
    // Frames are run one at a time so that even a single frame with the area up over the wrong
    // clip is caught. The turns go from index 1, the clip without a name, to 2, the slow one, and
    // then wrap to Good at 0.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const bool before = AreaShown();
        Frames(1);
        areaShows += !before && AreaShown() ? 1 : 0;
        if (AreaShown()) {
            EXPECT_EQ(player.clip.name, "Good");
        }
    }
    EXPECT_GE(areaShows, 1);
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "cannot play the clip"));
}

}  // namespace
