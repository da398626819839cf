// The matching panel: which taps make a pair, what each result shows and plays, the line between a
// pair, and the faults a scene can bring (no template, a field without text).

#include "game/inspection/button_click_handler.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"
#include "tests/game/inspection/panel_world.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Strings = std::vector<std::string>;

// The colours a field can have in the table below, with White for an untouched one.
enum class Tint { White, Green, Red };

platform::Color ColourOf(Tint tint) {
    // There is no default label, so a compiler can warn when a new Tint is not handled; White
    // falls out to the return at the end.
    switch (tint) {
        case Tint::Green:
            return platform::kGreen;
        case Tint::Red:
            return platform::kRed;
        case Tint::White:
            break;
    }
    return platform::kWhite;
}

// One row of the table: the texts of the fields, the taps in order, and what the panel must show
// once all of them are done. Nothing is checked between taps; `sounds` is the one member that
// records the whole course.
struct PairCase {
    std::string name;
    std::map<std::string, std::string> texts;
    Strings taps;
    std::string result;                   // the result text afterwards ("" untouched)
    std::optional<Strings> line;          // from, to: the one line afterwards
    std::map<std::string, Tint> colours;  // fields that are not white
    Strings sounds;
    std::string selected;  // the field still selected ("" none)
};

TEST(ButtonClickHandler, TapsAgainstTheResultTheLineTheColoursAndTheSounds) {
    // All three pairs agree here, so a mismatch in a row comes from a changed text or from tapping
    // two fields that are no pair.
    const std::map<std::string, std::string> agreeing = {
        {"GrantedTo", "Ivan Petrov"},   {"Name", "Ivan Petrov"},   {"PassportNum", "K-204417"},
        {"PassportNumber", "K-204417"}, {"ValidTo", "2031-05-01"}, {"DateofExp", "2031-05-01"},
    };
    auto with = [&](std::map<std::string, std::string> changes) {
        // Works on a copy, so a change made for one row does not leak into the next.
        auto texts = agreeing;
        for (auto& [k, v] : changes)
            texts[k] = v;
        return texts;
    };
    const Strings tapTapMatch = {"tap", "tap", "match"};
    const Strings tapTapMismatch = {"tap", "tap", "mismatch"};
    const std::vector<PairCase> cases = {
        {"holder against name, equal",
         agreeing,
         {"GrantedTo", "Name"},
         "Match!",
         Strings{"GrantedTo", "Name"},
         {{"GrantedTo", Tint::Green}, {"Name", Tint::Green}},
         tapTapMatch,
         ""},
        {"the same pair the other way round",
         agreeing,
         {"Name", "GrantedTo"},
         "Match!",
         Strings{"Name", "GrantedTo"},
         {{"GrantedTo", Tint::Green}, {"Name", Tint::Green}},
         tapTapMatch,
         ""},
        {"passport numbers that differ",
         with({{"PassportNumber", "K-204471"}}),
         {"PassportNum", "PassportNumber"},
         "Mismatch!",
         Strings{"PassportNum", "PassportNumber"},
         {{"PassportNum", Tint::Red}, {"PassportNumber", Tint::Red}},
         tapTapMismatch,
         ""},
        {"dates that differ by a trailing blank",
         with({{"DateofExp", "2031-05-01 "}}),
         {"ValidTo", "DateofExp"},
         "Mismatch!",
         Strings{"ValidTo", "DateofExp"},
         {{"ValidTo", Tint::Red}, {"DateofExp", Tint::Red}},
         tapTapMismatch,
         ""},
        {"names that differ only in case",
         with({{"Name", "IVAN PETROV"}}),
         {"GrantedTo", "Name"},
         "Mismatch!",
         Strings{"GrantedTo", "Name"},
         {{"GrantedTo", Tint::Red}, {"Name", Tint::Red}},
         tapTapMismatch,
         ""},
        {"no pair: no line, no colours, still a mismatch",
         agreeing,
         {"GrantedTo", "PassportNumber"},
         "Mismatch!",
         std::nullopt,
         {},
         tapTapMismatch,
         ""},
        {"two fields of the same document are no pair",
         agreeing,
         {"GrantedTo", "ValidTo"},
         "Mismatch!",
         std::nullopt,
         {},
         tapTapMismatch,
         ""},
        {"the same field twice stays selected",
         agreeing,
         {"GrantedTo", "GrantedTo"},
         "",
         std::nullopt,
         {},
         {"tap", "tap"},
         "GrantedTo"},
        {"a third tap after a pair starts a new selection",
         agreeing,
         {"GrantedTo", "PassportNumber", "Name"},
         "Mismatch!",
         std::nullopt,
         {},
         {"tap", "tap", "mismatch", "tap"},
         "Name"},
        {"and the fourth completes it",
         agreeing,
         {"GrantedTo", "PassportNumber", "Name", "GrantedTo"},
         "Match!",
         Strings{"Name", "GrantedTo"},
         {{"GrantedTo", Tint::Green}, {"Name", Tint::Green}},
         {"tap", "tap", "mismatch", "tap", "tap", "match"},
         ""},
        {"a later pair replaces the line, whatever its result",
         with({{"DateofExp", "2030-01-01"}}),
         {"GrantedTo", "Name", "DateofExp", "ValidTo"},
         "Mismatch!",
         Strings{"DateofExp", "ValidTo"},
         {{"GrantedTo", Tint::Green},
          {"Name", Tint::Green},
          {"ValidTo", Tint::Red},
          {"DateofExp", Tint::Red}},
         {"tap", "tap", "match", "tap", "tap", "mismatch"},
         ""},
        {"a later non-pair keeps the line and the colours",
         agreeing,
         {"GrantedTo", "Name", "PassportNum", "DateofExp"},
         "Mismatch!",
         Strings{"GrantedTo", "Name"},
         {{"GrantedTo", Tint::Green}, {"Name", Tint::Green}},
         {"tap", "tap", "match", "tap", "tap", "mismatch"},
         ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each row, so no selection, colour or line carries over.
        PanelWorld world(c.texts);
        world.Taps(c.taps);
        world.Frames(1);  // old lines go at the end of the frame

        EXPECT_EQ(world.ResultText(), c.result);
        // An empty result equals neither word, so both images must then be hidden.
        EXPECT_EQ(world.ResultImageShown(), c.result == "Match!");
        EXPECT_EQ(world.MismatchImageShown(), c.result == "Mismatch!");
        EXPECT_THAT(world.Sounds(), ElementsAreArray(c.sounds));
        // Null once a pair of taps has been judged, whether or not the two fields belong together;
        // after an odd tap it is the field still waiting for its partner.
        platform::Button* selected = world.handler->LastClickedButton();
        EXPECT_EQ(selected ? selected->Object().Name() : "", c.selected);
        // Goes through all the known fields, not just those tapped, so a colour that lands on a
        // bystander fails too.
        for (const auto& [field, point] : FieldPoints()) {
            const auto tint = c.colours.find(field);
            EXPECT_EQ(world.Field(field).TargetGraphic()->color,
                      ColourOf(tint == c.colours.end() ? Tint::White : tint->second))
                << field;
        }

        const auto lines = world.Lines();
        // Rows without a line end here, since the checks below index into the line.
        if (!c.line) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // A fatal check, as lines[0] is read next. It leaves the whole test, so the rows after a
        // failing one are not run.
        ASSERT_EQ(lines.size(), 1u);
        const auto* line = lines[0]->GetBehaviour<platform::Line>();
        ASSERT_NE(line, nullptr);
        // Also guards the std::equal below, which reads as many points from the line as the curve
        // has.
        ASSERT_EQ(line->points.size(), game::ButtonClickHandler::kLinePoints);
        // The line runs in tap order: for the taps Name, GrantedTo it starts at Name.
        const glm::vec2 from = FieldPoints().at((*c.line)[0]);
        const glm::vec2 to = FieldPoints().at((*c.line)[1]);
        // The line starts on the first field's anchor and is the curve towards the second's.
        EXPECT_EQ(line->points.front(), from);
        // The end is compared through FieldPosition because the curve stops short of it, so the
        // line's last point is not `to`.
        EXPECT_EQ(game::ButtonClickHandler::FieldPosition(world.Field((*c.line)[1])), to);
        const auto curve = game::ButtonClickHandler::CurvePoints(from, to);
        EXPECT_TRUE(std::equal(curve.begin(), curve.end(), line->points.begin()));
    }
}

// Checks CurvePoints on its own, without a panel. Start and end lie 200 apart at the same height,
// so x shows the progress along the pair and y - 1000 the bow alone.
TEST(ButtonClickHandler, TheCurveRunsFromStartTowardsTheEndAndPeaksAtThreeEighthsOfTheDistance) {
    const glm::vec2 start{100, 1000};
    const glm::vec2 end{300, 1000};
    const auto points = game::ButtonClickHandler::CurvePoints(start, end);
    // Sample i is taken at t = i / 100, so the first is at t = 0 and the last at 0.99.
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front(), start);
    // The last point is taken at t = 0.99, just short of the end.
    EXPECT_NE(points.back(), end);
    // With control points straight above the ends, x = 100 + 200 * (3t² - 2t³); at t = 0.99 the
    // bracket is 0.999702, which gives 299.9404.
    EXPECT_NEAR(points.back().x, 299.9404f, 1e-3f);
    // The height is 3 * 50 * t * (1 - t), so 150 * 0.99 * 0.01 = 1.485 above the ends.
    EXPECT_NEAR(points.back().y, 1001.4850f, 1e-3f);
    // The control points stand d / 4 = 50 above both ends; the curve itself rises to 3/4 of that.
    EXPECT_NEAR(points[50].x, 200.0f, 1e-3f);
    // Sample 50 is t = 0.5: 150 * 0.5 * 0.5 = 37.5, which is 3/16 of the distance of 200.
    EXPECT_NEAR(points[50].y, 1037.5f, 1e-3f);
    // The scan confirms that no other sample stands higher than the middle one.
    float highest = 0.0f;
    for (const auto& p : points)
        highest = std::max(highest, p.y - start.y);
    EXPECT_NEAR(highest, 37.5f, 1e-3f);
    // The curve bows up whichever way the pair runs: up on the screen is always +y.
    EXPECT_NEAR(game::ButtonClickHandler::CurvePoints(end, start)[50].y, 1037.5f, 1e-3f);
}

// Checks the rectangle of the line object, as opposed to the points drawn in it: as long as the
// pair is apart, 5 high, centred between the two anchors and turned from the first field towards
// the second.
TEST(ButtonClickHandler, TheLineObjectSpansThePairTurnedAlongIt) {
    PanelWorld world;
    world.Taps({"GrantedTo", "Name"});
    // No frame is needed yet, because this is the first line and there is no old one to wait for.
    auto lines = world.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto* widget = lines[0]->GetBehaviour<platform::Widget>();
    // 200 apart: a rectangle of 200 by 5 at the midpoint, not turned.
    EXPECT_EQ(widget->ScreenRect().Size(), glm::vec2(200.0f, 5.0f));
    EXPECT_EQ(widget->ScreenPosition(), glm::vec2(200.0f, 1000.0f));
    EXPECT_FLOAT_EQ(widget->rotationDegrees, 0.0f);

    // ValidTo (100, 900) to DateofExp (500, 860): turned by atan2(-40, 400).
    world.Taps({"ValidTo", "DateofExp"});
    // The first pair's line leaves at the end of a frame; without this the count below could still
    // include it.
    world.Frames(1);
    lines = world.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Fetched again, because the earlier pointer belonged to the line that has just been removed.
    widget = lines[0]->GetBehaviour<platform::Widget>();
    // The distance, not the horizontal span: sqrt(161600) is about 402.0 against 400.
    EXPECT_NEAR(widget->ScreenRect().width, std::sqrt(400.0f * 400.0f + 40.0f * 40.0f), 1e-3f);
    EXPECT_NEAR(widget->ScreenPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(widget->ScreenPosition().y, 880.0f, 1e-3f);
    // Negative because the second field lies 40 lower than the first; y grows upwards.
    EXPECT_NEAR(widget->rotationDegrees, -5.7105931f, 1e-4f);
}

// The missing template costs the line and nothing else: text, colours and sounds come out as for
// any other mismatch.
TEST(ButtonClickHandler, WithoutATemplateTheErrorIsLoggedAndTheResultStillShows) {
    // The `false` builds the panel without a line template, and the changed text makes the
    // passport pair differ.
    PanelWorld world({{"PassportNumber", "other"}}, false);
    world.Taps({"PassportNum", "PassportNumber"});
    world.Frames(1);
    // One completed pair, one error; the first tap alone logs none.
    EXPECT_EQ(world.log->CountOf("LineTemplate is not assigned."), 1u);
    EXPECT_TRUE(world.Lines().empty());
    EXPECT_EQ(world.ResultText(), "Mismatch!");
    EXPECT_EQ(world.Field("PassportNum").TargetGraphic()->color, platform::kRed);
    EXPECT_THAT(world.Sounds(), ElementsAre("tap", "tap", "mismatch"));
}

TEST(ButtonClickHandler, WithoutALineParentTheResultStillShows) {
    PanelWorld world;
    // Emptied after the panel is built, so the handler meets the missing parent when the pair is
    // completed.
    world.handler->lineParent.Reset();
    world.Taps({"GrantedTo", "Name"});
    EXPECT_TRUE(world.log->Contains("LineParent is not assigned."));
    EXPECT_EQ(world.ResultText(), "Match!");
}

TEST(ButtonClickHandler, AFieldWithoutTextAgreesWithNothingNotEvenAnotherSuch) {
    // Both texts are equal on purpose: if a hidden or removed text were still read, the result
    // would be a match.
    PanelWorld world({{"GrantedTo", "same"}, {"Name", "same"}});
    // GrantedTo's text hidden, Name's removed: neither has a value.
    world.Field("GrantedTo").Object().GetTransform().Child(0)->Object().SetActive(false);
    // Child 0 of a field holds its text. The frame that follows lets the destruction take effect
    // before the values are read.
    world.engine.Destroy(world.Field("Name").Object().GetTransform().Child(0)->Object());
    world.Frames(1);
    // Two empty optionals compare equal in C++, so comparing the values alone would call this pair
    // a match; the handler has to ask for presence as well.
    EXPECT_EQ(game::ButtonClickHandler::FieldValue(world.Field("GrantedTo")), std::nullopt);
    EXPECT_EQ(game::ButtonClickHandler::FieldValue(world.Field("Name")), std::nullopt);

    world.Taps({"GrantedTo", "Name"});
    EXPECT_EQ(world.ResultText(), "Mismatch!");
    EXPECT_EQ(world.Field("Name").TargetGraphic()->color, platform::kRed);
    // The fields still belong together, so they get a line and the red colour, unlike two fields
    // that are no pair.
    EXPECT_EQ(world.Lines().size(), 1u);

    // A missing value against a present one is just as much a mismatch.
    world.Field("ValidTo").Object().GetTransform().Child(0)->Object().SetActive(false);
    // DateofExp keeps its text, so here the first value is present and the second missing.
    world.Taps({"DateofExp", "ValidTo"});
    EXPECT_EQ(world.ResultText(), "Mismatch!");
    // The log names the field and puts this note where the value would stand.
    EXPECT_TRUE(world.log->ContainsSubstring("ValidTo (no text)"));
}

// The taps on the two panels are interleaved: were the selection shared, Name on the second panel
// would complete the pair begun on the first.
TEST(ButtonClickHandler, EachPanelKeepsItsOwnSelection) {
    PanelWorld world;
    // A second panel in the same engine, under another canvas.
    PanelWorld other({}, true, "Other");
    world.Tap("GrantedTo");
    other.Tap("Name");
    EXPECT_EQ(world.handler->LastClickedButton(), &world.Field("GrantedTo"));
    EXPECT_EQ(other.handler->LastClickedButton(), &other.Field("Name"));
    // Completes the pair within the first panel, whose selection is still GrantedTo.
    world.Tap("Name");
    EXPECT_EQ(world.ResultText(), "Match!");
    // The second panel is still waiting for a partner and has shown no result.
    EXPECT_EQ(other.handler->LastClickedButton(), &other.Field("Name"));
    EXPECT_EQ(other.ResultText(), "");
}

TEST(ButtonClickHandler, TheResultIsInTheLog) {
    PanelWorld world({{"PassportNumber", "K-1"}, {"PassportNum", "K-2"}});
    // Six taps make three judgements: a pair that agrees, a pair that differs and two fields that
    // are no pair.
    world.Taps({"GrantedTo", "Name", "PassportNum", "PassportNumber", "GrantedTo", "DateofExp"});
    Strings lines;
    // Other messages may share the Info level, so the lines are picked by their prefix; their
    // order is kept.
    for (const auto& line : world.log->Texts(platform::LogLevel::Info))
        if (line.starts_with("Document check:"))
            lines.push_back(line);
    // Fields appear in the order of the taps, so PassportNum with 'K-2' comes first although its
    // text is given second above. A non-pair is worded differently but ends in the same result.
    EXPECT_THAT(lines,
                ElementsAre("Document check: GrantedTo 'Ada Lind' and Name 'Ada Lind': Match!",
                            "Document check: PassportNum 'K-2' and PassportNumber 'K-1': Mismatch!",
                            "Document check: GrantedTo 'Ada Lind' and DateofExp '2030-01-01' are "
                            "no pair: Mismatch!"));
}

TEST(ButtonClickHandler, AMissingFieldButtonIsLeftOutAndTheOthersStillWork) {
    PanelWorld world;
    // A fresh handler whose Name is not set, started after the panel was built.
    auto& object = world.engine.CreateObject("Second", world.canvas);
    // The fields are set between adding the behaviour and the next frame, so they are in place
    // when the handler starts and looks for its buttons.
    auto& second = object.AddBehaviour<game::ButtonClickHandler>();
    second.GrantedTo = &world.Field("GrantedTo");
    second.PassportNum = &world.Field("PassportNum");
    second.PassportNumber = &world.Field("PassportNumber");
    // Both handlers write to the same text and listen to the same passport buttons.
    second.resultText = world.handler->resultText;
    world.Frames(1);
    // The gap is reported at the start, before any tap.
    EXPECT_TRUE(world.log->ContainsSubstring("the field Name is not set"));
    world.Taps({"PassportNum", "PassportNumber"});
    // The second handler's selection is empty again after the two taps, as it is after any
    // completed pair.
    EXPECT_EQ(second.LastClickedButton(), nullptr);
    EXPECT_EQ(world.ResultText(), "Match!");
}

}  // namespace
}  // namespace inspection_test
