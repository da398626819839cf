// The guided button chain: which member shows the yellow and which can be tapped, step by step,
// and chains whose links are missing.

#include "game/inspection/button_highlight.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/support/engine_fixture.hpp"

namespace inspection_test {
namespace {

constexpr platform::Color kYellow = platform::Color::FromBytes(255, 235, 4, 255);

class ButtonHighlightTest : public testing_support::EngineFixture {
  protected:
    ButtonHighlightTest() {
        engine.AddSystem<platform::UiSystem>(engine);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddBehaviour<platform::Canvas>();
    }

    // A chain of buttons, each with a ButtonHighlight (unless `without` names it) whose
    // nextButton is the next one and whose click is bound to OnButtonClick; the last has none.
    std::vector<platform::Button*> Chain(int count, int without = -1) {
        auto batch = engine.BeginBatch();
        std::vector<platform::Button*> buttons;
        for (int i = 0; i < count; ++i) {
            auto& o = engine.CreateObject("Step" + std::to_string(i + 1), canvas);
            o.AddBehaviour<platform::Widget>();
            o.AddBehaviour<platform::Image>();
            buttons.push_back(&o.AddBehaviour<platform::Button>());
        }
        for (int i = 0; i < count; ++i) {
            if (i == without)
                continue;
            auto& member = buttons[i]->Object().AddBehaviour<game::ButtonHighlight>();
            if (i + 1 < count)
                member.nextButton = buttons[i + 1];
            buttons[i]->onClick.AddSceneAction(member, "OnButtonClick");
        }
        return buttons;
    }

    // "Y" highlighted and tappable, "y" highlighted but shut (shows the disabled tint), "o" open
    // and plain, "-" shut and plain.
    static std::string States(const std::vector<platform::Button*>& buttons) {
        std::string out;
        for (const auto* b : buttons) {
            const bool yellow = b->colors.normalColor == kYellow;
            EXPECT_TRUE(yellow || b->colors.normalColor == platform::kWhite);
            out += b->interactable ? (yellow ? 'Y' : 'o') : (yellow ? 'y' : '-');
        }
        return out;
    }

    platform::SceneObject* canvas = nullptr;
};

TEST_F(ButtonHighlightTest, TheHighlightWalksDownTheChainOneTapAtATime) {
    const auto chain = Chain(3);
    Frames(1);
    // Each highlights itself at start, but only the first can be tapped.
    EXPECT_EQ(States(chain), "Yyy");
    const struct {
        int tap;
        std::string after;
    } steps[] = {
        {0, "oYy"},
        {1, "ooY"},
        {2, "ooo"},  // the last has no next: its highlight just goes
        {0, "oYo"},  // tapping an earlier one again puts the highlight back on its next
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("tap " + std::to_string(step.tap + 1));
        EXPECT_TRUE(platform::Click(engine, chain[step.tap]->Object()).Clicked());
        EXPECT_EQ(States(chain), step.after);
    }
    // A shut member ignores taps.
    auto again = Chain(2);
    Frames(1);
    EXPECT_FALSE(platform::Click(engine, again[1]->Object()).Clicked());
    EXPECT_EQ(States(again), "Yy");
}

TEST_F(ButtonHighlightTest, HighlightPutsTheYellowBackAndKeepsTheOtherColours) {
    const auto chain = Chain(2);
    chain[0]->colors.pressedColor = platform::kRed;
    Frames(1);
    platform::Click(engine, chain[0]->Object());
    EXPECT_EQ(chain[0]->colors.normalColor, platform::kWhite);
    chain[0]->Object().GetBehaviour<game::ButtonHighlight>()->Invoke("Highlight");
    EXPECT_EQ(chain[0]->colors.normalColor, kYellow);
    EXPECT_EQ(chain[0]->colors.pressedColor, platform::kRed);
    EXPECT_EQ(chain[0]->CurrentTint(), kYellow);
}

TEST_F(ButtonHighlightTest, MissingLinksAreSkipped) {
    // The middle button has no ButtonHighlight: nothing shuts the third, the first still opens
    // the middle one, and the yellow has nowhere to go.
    const auto chain = Chain(3, 1);
    Frames(1);
    EXPECT_EQ(States(chain), "Y-Y");
    EXPECT_TRUE(platform::Click(engine, chain[0]->Object()).Clicked());
    EXPECT_EQ(States(chain), "ooY");
    EXPECT_TRUE(platform::Click(engine, chain[1]->Object()).Clicked());
    EXPECT_EQ(States(chain), "ooY");

    // A next button that is gone by the time of the tap.
    const auto pair = Chain(2);
    Frames(1);
    pair[1]->Object().Destroy();
    Frames(1);
    EXPECT_TRUE(platform::Click(engine, pair[0]->Object()).Clicked());
    EXPECT_EQ(pair[0]->colors.normalColor, platform::kWhite);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ButtonHighlightTest, AMemberTappedBeforeAnyFrameStillPassesTheHighlightOn) {
    const auto chain = Chain(2);
    // Neither member has started yet.
    chain[0]->Object().GetBehaviour<game::ButtonHighlight>()->OnButtonClick();
    EXPECT_TRUE(chain[1]->interactable);
    EXPECT_EQ(chain[1]->colors.normalColor, kYellow);
    EXPECT_EQ(chain[0]->colors.normalColor, platform::kWhite);
}

}  // namespace
}  // namespace inspection_test
