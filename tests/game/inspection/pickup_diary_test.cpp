// The guide book: what shows and hides, and the cursor, from the start through two readings; the
// two reports; a book item that removes itself while open; a scene without an "Officer"; and the
// book without the ad controller.

#include "game/inspection/pickup_diary.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/inspection/book_world.hpp"
#include "tests/support/ad_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using BookState = game::PickupDiary::BookState;

struct BookLook {
    BookState state;
    bool view, env, vehicles, player, pad, lever, arrow, announcement, sequence;
    bool cursorLocked, cursorVisible;
    bool operator==(const BookLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BookLook& l) {
    return out << "{" << (l.state == BookState::Reading ? "reading" : "playing") << ", view "
               << l.view << ", env " << l.env << ", vehicles " << l.vehicles << ", player "
               << l.player << ", pad " << l.pad << ", lever " << l.lever << ", arrow " << l.arrow
               << ", announcement " << l.announcement << ", sequence " << l.sequence
               << ", cursor locked " << l.cursorLocked << ", visible " << l.cursorVisible << "}";
}

BookLook LookOf(const BookWorld& w) {
    return {w.book->State(),          w.view->ActiveSelf(),          w.env->ActiveSelf(),
            w.vehicles->ActiveSelf(), w.PlayerObject().ActiveSelf(), w.pad->ActiveSelf(),
            w.lever->ActiveSelf(),    w.arrow->ActiveSelf(),         w.announcement->ActiveSelf(),
            w.sequence->ActiveSelf(), w.input.CursorLocked(),        w.input.CursorVisible()};
}

//                            state               view   env    cars   player pad    lever  arrow
//                            ann.   seq.   locked visible
const BookLook kAtStart{
    BookState::Playing, false, true, true, true, true, true, false, false, false, false, true};
const BookLook kReading{
    BookState::Reading, true, false, false, false, false, true, false, false, false, false, true};
const BookLook kClosed{
    BookState::Playing, false, true, true, true, true, true, true, true, true, true, false};
const BookLook kReadingAgain{
    BookState::Reading, true, false, false, false, false, true, true, true, true, false, true};

class GuideBook : public testing_support::AdFixture {
  protected:
    explicit GuideBook(BookWorldOptions options = {}) : world(engine, options) { Frames(2); }

    std::vector<std::string> BookEvents() const {
        std::vector<std::string> out;
        for (const auto& name : CloudNames())
            if (name.find("Guide_Book") != std::string::npos)
                out.push_back(name);
        return out;
    }
    bool Use() { return world.player.use->Use().Used(); }

    BookWorld world;
};

TEST_F(GuideBook, OpensAndClosesAsOneTimeline) {
    struct Step {
        const char* what;
        bool open;  // use the book, or tap its close control
        BookLook look;
    };
    const Step steps[] = {{"open", true, kReading},
                          {"close", false, kClosed},
                          {"open again", true, kReadingAgain},
                          {"close again", false, kClosed}};
    EXPECT_EQ(LookOf(world), kAtStart);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.open) {
            ASSERT_TRUE(Use());
        } else {
            world.announcement->SetActive(false);  // the announcement goes away on its own
            world.close->onClick.Invoke();
        }
        EXPECT_EQ(LookOf(world), step.look);
        Frames(1);
    }
    EXPECT_THAT(BookEvents(), ElementsAre("Picked_Up_Guide_Book", "Guide_Book_Closed",
                                          "Picked_Up_Guide_Book", "Guide_Book_Closed"));
    // The voice line once per closing, and the item stays for the next reading.
    EXPECT_EQ(engine.GetSystem<platform::AudioSystem>()->HistoryOf("Speaker").size(), 2u);
    EXPECT_FALSE(world.book->IsDestroyed());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GuideBook, WhileReadingThePlayerCannotReachTheBookAgain) {
    ASSERT_TRUE(Use());
    Frames(1);
    EXPECT_FALSE(Use()) << "the player is hidden with the world";
    EXPECT_THAT(BookEvents(), ElementsAre("Picked_Up_Guide_Book"));
}

class GuideBookRemovedOnUse : public GuideBook {
  protected:
    GuideBookRemovedOnUse() : GuideBook({.removeOnUse = true}) {}
};

TEST_F(GuideBookRemovedOnUse, NeverLeavesTheWorldHidden) {
    const platform::Ref<game::PickupDiary> book(world.book);
    ASSERT_TRUE(Use());
    EXPECT_EQ(LookOf(world), kReading);
    Frames(1);
    EXPECT_FALSE(book);
    // Its close control can no longer reach it: the book closed as the item went.
    EXPECT_FALSE(world.view->ActiveSelf());
    EXPECT_TRUE(world.env->ActiveSelf());
    EXPECT_TRUE(world.PlayerObject().ActiveSelf());
    EXPECT_TRUE(world.vehicles->ActiveSelf());
    EXPECT_TRUE(world.input.CursorLocked());
    EXPECT_TRUE(world.sequence->ActiveSelf());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "removed while the book was open"));
    EXPECT_THAT(BookEvents(), ElementsAre("Picked_Up_Guide_Book", "Guide_Book_Closed"));
    world.close->onClick.Invoke();  // the tap finds nothing to call, and nothing breaks
    Frames(1);
    EXPECT_TRUE(world.PlayerObject().ActiveSelf());
}

class GuideBookWithoutOfficer : public GuideBook {
  protected:
    GuideBookWithoutOfficer() : GuideBook(Configured()) {}
    static BookWorldOptions Configured() {
        BookWorldOptions options;
        options.playerName = "Player";
        return options;
    }
};

TEST_F(GuideBookWithoutOfficer, KeepsThePlayerTheSceneSet) {
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no object named \"Officer\""));
    // Nothing set in the scene: the player stays where he is, the rest of the book works.
    ASSERT_TRUE(Use());
    EXPECT_TRUE(world.PlayerObject().ActiveSelf());
    EXPECT_FALSE(world.env->ActiveSelf());
    world.close->onClick.Invoke();
    EXPECT_TRUE(world.env->ActiveSelf());
}

class GuideBookWithoutAds : public testing_support::EngineFixture {
  protected:
    GuideBookWithoutAds() : world(engine) { Frames(2); }
    BookWorld world;
};

TEST_F(GuideBookWithoutAds, WorksTheSameWithoutReports) {
    ASSERT_TRUE(world.player.use->Use().Used());
    EXPECT_EQ(LookOf(world), kReading);
    world.close->onClick.Invoke();
    EXPECT_EQ(LookOf(world), kClosed);
    EXPECT_TRUE(log->Texts(platform::LogLevel::Warning).empty());
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace inspection_test
