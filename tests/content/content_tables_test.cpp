// The content tables the scenes read as named documents: the officer's weapons and each day's
// queue. The shipped ones hold what the scenes need; a faulty one is refused with a message that
// names what is wrong.

#include <algorithm>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/checkpoint_queue.hpp"
#include "content/embedded_documents.hpp"
#include "content/gameplay_scene.hpp"
#include "content/officer_weapons.hpp"
#include "content/queue_plans.hpp"
#include "content/vlad_shop.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using ::testing::HasSubstr;

// Gives the text of a document built into the program. A missing one is recorded as a failure that
// names the file, and the caller goes on with empty text.
std::string Shipped(const char* file) {
    const auto text = content::EmbeddedDocument(file);
    EXPECT_TRUE(text) << file;
    return text ? std::string(*text) : std::string();
}

TEST(ContentTables, TheShippedWeaponsStartWithTheBatonAndHoldTheShopsWeapon) {
    const auto weapons = content::ParseWeapons(Shipped("weapons.json"));
    ASSERT_FALSE(weapons.empty());
    int owned = 0;
    bool shopWeapon = false;
    for (const auto& weapon : weapons) {
        // The flag adds 0 or 1, so the sum checked below is the number of weapons the officer owns
        // at the start, which must be exactly one.
        owned += weapon.owned;
        // Once found, the shop's weapon stays found whatever entries follow, so its place in the
        // table does not matter.
        shopWeapon = shopWeapon || weapon.weaponNumber == content::kShopWeaponNumber;
    }
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(weapons.front().name, "Baton");
    EXPECT_TRUE(shopWeapon) << "Vlad hands over weapon " << content::kShopWeaponNumber;
}

TEST(ContentTables, TheShippedQueuesGiveEveryDayItsLineWithOneTruck) {
    const auto plans = content::ParseQueuePlans(Shipped("queues.json"));
    // The number of days is asserted before the loop, since a table with too few days would
    // otherwise pass with the missing ones unchecked.
    ASSERT_EQ(plans.days.size(), static_cast<std::size_t>(content::kDayCount));
    for (const auto& day : plans.days) {
        EXPECT_EQ(day.size(), static_cast<std::size_t>(content::kQueueLength));
        EXPECT_EQ(std::count(day.begin(), day.end(), content::VehicleKind::Truck), 1);
    }
    // A way back needs at least a start and an end.
    EXPECT_GE(plans.returnRoute.size(), 2u);
}

// One faulty table for the parameterized suites below. The label becomes part of the test's name,
// so it must be unique within its suite and hold only letters and digits; the message needs to be
// just a part of the error's text.
struct BadTable {
    const char* label;
    const char* text;
    const char* message;
};

class BadWeapons : public ::testing::TestWithParam<BadTable> {};

// Returning normally reaches FAIL, and a std::runtime_error has its text compared. An exception of
// another type is not caught here, so the test framework reports it as a failure.
TEST_P(BadWeapons, AreRefusedWithWhatIsWrong) {
    try {
        content::ParseWeapons(GetParam().text);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Messages count the weapons from one. In the last table the first weapon is in order and the
// second has 9 rounds where at most 8 fit, so the error must name weapon 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWeapons,
    ::testing::Values(
        BadTable{"NotJson", "{", "not valid JSON"},
        BadTable{"NoList", R"({"weapon": []})", "\"weapons\" is missing"},
        BadTable{"NoName", R"({"weapons": [{"weaponNumber": 1}]})",
                 "weapon 1: \"name\" is missing"},
        BadTable{"TextNumber", R"({"weapons": [{"name": "A", "weaponNumber": "1"}]})",
                 "\"weaponNumber\" has the wrong kind"},
        BadTable{
            "TooMuchAmmo",
            R"({"weapons": [{"name": "A", "weaponNumber": 1}, {"name": "B", "weaponNumber": 2, "ammo": 9, "maxAmmo": 8}]})",
            "weapon 2: ammunition"}),
    [](const auto& info) { return std::string(info.param.label); });

class BadQueues : public ::testing::TestWithParam<BadTable> {};

// Works as for the weapons, but a queue table has two parts, the return route and the days, and a
// fault in either must be named.
TEST_P(BadQueues, AreRefusedWithWhatIsWrong) {
    try {
        content::ParseQueuePlans(GetParam().text);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Places are counted from one here too. In the last table the first day's "car" is accepted and
// the second day's first entry, "bus", is not, so the error must say day 2, vehicle 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadQueues,
    ::testing::Values(
        BadTable{"NoRoute", R"({"days": []})", "\"returnRoute\" is missing"},
        BadTable{"ShortPoint", R"({"returnRoute": [[1, 2]], "days": []})",
                 "return route point 1: not a point"},
        BadTable{"NoDays", R"({"returnRoute": [[1, 2, 3]]})", "\"days\" is missing"},
        BadTable{
            "UnknownVehicle",
            R"({"returnRoute": [[1, 2, 3]], "days": [{"vehicles": ["car"]}, {"vehicles": ["bus"]}]})",
            "day 2, vehicle 1: a vehicle is \"car\" or \"truck\""}),
    [](const auto& info) { return std::string(info.param.label); });

// A table missing from the resources: the scene still builds, with an error that names it.
class MissingTables : public testing_support::EngineFixture {};

// Each load must come back empty and log one error of its own, which makes the two counted here;
// neither may throw, as an exception would end the test.
TEST_F(MissingTables, AreALoggedErrorAndNothingBuilt) {
    EXPECT_TRUE(content::LoadWeapons(engine).empty());
    EXPECT_TRUE(content::LoadQueuePlans(engine).days.empty());
    EXPECT_EQ(Errors(), 2u);
    EXPECT_TRUE(log->ContainsSubstring("no document \"Weapons\""));
}

}  // namespace
