// The traffic's routes document: the shipped one reads, and faulty ones are refused with a
// message naming the fault, and the scenes then run without traffic instead of failing.

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "content/embedded_documents.hpp"
#include "content/traffic_routes_document.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using content::ParseTrafficRoutes;

// Pins a few values of the shipped routes, so moving a point or resizing a loop means changing the
// numbers here too.
TEST(TrafficRoutesDocument, TheShippedDocumentReads) {
    const auto text = content::EmbeddedDocument("traffic_routes.json");
    ASSERT_TRUE(text);
    const content::TrafficRoutes routes = ParseTrafficRoutes(*text);
    EXPECT_EQ(routes.arrivingLoop.size(), 5u);
    EXPECT_EQ(routes.leavingLoop.size(), 5u);
    // The last point of the parking route is where the car comes to rest. The traffic tests expect
    // the parking car at these same coordinates.
    EXPECT_EQ(routes.parking.route.back(), glm::vec3(-12, 0, 18));
    EXPECT_EQ(routes.delivery.start, glm::vec3(-9, 0, 58));
}

// Turns the parser's outcome into one string, the exception's message or "accepted", so that good
// and bad documents share one table. The parsed routes are dropped, and an exception not derived
// from std::runtime_error passes through and fails the test.
std::string Fault(const std::string& text) {
    try {
        ParseTrafficRoutes(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(TrafficRoutesDocument, FaultyDocumentsAreRefusedNamingTheFault) {
    // These two halves together make a valid document, as the first case proves. The faulty cases
    // that use them keep one half or both and spoil the rest, so the expected message can come
    // only from the spoiled part.
    const std::string loops = R"("arriving": [[0,0,0],[0,0,10]], "leaving": [[5,0,0],[5,0,10]])";
    const std::string drives = R"("parking": {"start": [1,0,1], "route": [[1,0,5]]},
                                  "delivery": {"start": [2,0,2], "route": [[2,0,5]]})";
    // Points are counted from 1 in the messages: the second entry of "arriving", index 1, is
    // "arriving point 2". With both loops absent, "arriving" is the one reported, and an empty
    // route gives the same message as a missing one.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{" + loops + "," + drives + "}", "accepted"},
        {"[1, 2]", "not an object"},
        {"{\"arriving\": ", "not valid JSON"},
        {"{" + drives + "}", "\"arriving\" is missing or not a list of points"},
        {R"({"arriving": [[0,0,0]], "leaving": [[5,0,0],[5,0,10]], )" + drives + "}",
         "\"arriving\" is a loop of one point; it needs two"},
        {R"({"arriving": [[0,0,0],[0,0,0]], "leaving": [[5,0,0],[5,0,10]], )" + drives + "}",
         "arriving point 2 is where the point before it is"},
        {R"({"arriving": [[0,0,0],[0,0,"far"]], "leaving": [[5,0,0],[5,0,10]], )" + drives + "}",
         "arriving point 2: not a point of three numbers"},
        {"{" + loops + R"(, "delivery": {"start": [2,0,2], "route": [[2,0,5]]}})",
         "\"parking\" is missing or not an object"},
        {"{" + loops + R"(, "parking": {"route": [[1,0,5]]},
                            "delivery": {"start": [2,0,2], "route": [[2,0,5]]}})",
         "parking: \"start\" is missing"},
        {"{" + loops + R"(, "parking": {"start": [1,0,1], "route": []},
                            "delivery": {"start": [2,0,2], "route": [[2,0,5]]}})",
         "parking: \"route\" is missing or not a list of points"},
        {"{" + loops + R"(, "parking": {"start": [1,0,1], "route": [[1,0,5]]},
                            "delivery": {"start": [2,0], "route": [[2,0,5]]}})",
         "delivery start: not a point of three numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The whole message is compared, so any rewording in the parser has to be repeated in the
        // table.
        EXPECT_EQ(Fault(c.text), c.fault);
    }
}

using TrafficRoutesLoad = testing_support::EngineFixture;

TEST_F(TrafficRoutesLoad, AFaultyRegisteredDocumentIsALoggedErrorAndNoRoutes) {
    // Nothing is registered under the document's name yet, so this call gives the first of the two
    // errors expected below.
    EXPECT_FALSE(content::LoadTrafficRoutes(engine));
    // An empty object is valid JSON and gets past the first checks, so the fault found is the
    // missing "arriving". The loader logs the parser's message between the document's name and the
    // consequence, and does not throw.
    engine.GetResources().AddDocument(std::string(content::kTrafficRoutesDocument), "{}");
    EXPECT_FALSE(content::LoadTrafficRoutes(engine));
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                testing::ElementsAre("document \"TrafficRoutes\": no such document; no traffic "
                                     "drives past the checkpoint",
                                     "document \"TrafficRoutes\": \"arriving\" is missing or not a "
                                     "list of points; no traffic drives past the checkpoint"));
}

}  // namespace
