// The page-turning book: which pages show, turns that take real time, and the turns it refuses.

#include "platform/packages/page_book.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/engine/scene_object.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;

class BookTest : public PackagesFixture {
  protected:
    BookTest() {
        auto batch = engine.BeginBatch();
        auto& diary = Make("Diary", {});
        book = &diary.AddBehaviour<platform::PageBook>();
        for (int i = 0; i < 5; ++i)
            book->pages.push_back(Make(fmt::format("Page{}", i), {}, &diary));
        turned = book->onPageTurned.AddListener(
            [this](int s) { events.push_back(fmt::format("spread {}", s)); });
    }
    // "01" when pages 0 and 1 are the ones active.
    std::string Showing() const {
        std::string out;
        for (std::size_t i = 0; i < book->pages.size(); ++i)
            if (book->pages[i]->ActiveSelf())
                out += std::to_string(i);
        return out;
    }

    platform::PageBook* book = nullptr;
    platform::Connection turned;
};

TEST_F(BookTest, ShowsOneSpreadAndTurnsInRealTimeEvenWhilePaused) {
    EXPECT_EQ(Showing(), "01");
    EXPECT_EQ(book->SpreadCount(), 3);
    engine.SetTimeScale(0.0);  // read in the pause menu

    EXPECT_TRUE(book->NextPage());
    EXPECT_FALSE(book->NextPage());  // turning already
    Run(0.3);
    EXPECT_TRUE(book->IsTurning());
    EXPECT_EQ(Showing(), "01");
    Run(0.2);
    EXPECT_FALSE(book->IsTurning());
    EXPECT_EQ(Showing(), "23");

    EXPECT_TRUE(book->GoToSpread(2));
    Run(0.5);
    EXPECT_EQ(Showing(), "4");  // the last page alone
    EXPECT_THAT(events, ElementsAre("spread 1", "spread 2"));
}

TEST_F(BookTest, RefusesTurnsPastEitherEnd) {
    book->turnDuration = 0.0;  // at once
    EXPECT_FALSE(book->PreviousPage());
    EXPECT_FALSE(book->GoToSpread(3));
    EXPECT_FALSE(book->GoToSpread(0));  // already there
    EXPECT_TRUE(book->GoToSpread(2));
    EXPECT_FALSE(book->NextPage());
    EXPECT_TRUE(book->PreviousPage());
    EXPECT_EQ(Showing(), "23");
    EXPECT_THAT(events, ElementsAre("spread 2", "spread 1"));
}

}  // namespace
}  // namespace packages_test
