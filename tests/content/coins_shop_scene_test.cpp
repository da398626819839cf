// The coin and shop controls of "GameplayFinal 1" on screen: each answers a tap at its centre and
// covers no other control shown with it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/cash_buttons.hpp"
#include "content/vlad_shop.hpp"
#include "game/session/day_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/widget.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

// The comparisons are strict, so controls that merely share an edge do not overlap: with one
// spanning x 0 to 10 and the next starting at 10, 10 < 10 is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// True when one object is the other or lies above it in the tree. The added slash keeps siblings
// with a common beginning apart: "Pay200/" does not start with "Pay/".
bool Related(const platform::SceneObject& a, const platform::SceneObject& b) {
    const std::string pa = a.Path() + "/";
    const std::string pb = b.Path() + "/";
    return pa.starts_with(pb) || pb.starts_with(pa);
}

class CoinsShopScene : public testing_support::GameplayFixture {
  protected:
    platform::SceneObject& Object(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // `path` is tapped at its centre, and no other shown control overlaps it.
    void ExpectReachable(const std::string& path) {
        auto& object = Object(path);
        const platform::Rect rect = object.GetBehaviour<platform::Widget>()->ScreenRect();
        for (auto* other : engine.FindBehaviours<platform::Button>()) {
            auto& o = other->Object();
            // A control may lie on its own parent or carry its own children, so relatives are left
            // out of the overlap check.
            if (&o == &object || Related(o, object))
                continue;
            const auto* widget = o.GetBehaviour<platform::Widget>();
            if (widget) {
                EXPECT_FALSE(Overlap(rect, widget->ScreenRect())) << path << " and " << o.Path();
            }
        }
        // The tap goes to a screen position and not to the object, so a control lying on top would
        // be reported in its place.
        const auto tap = platform::ClickAt(engine, rect.Min() + rect.Size() * 0.5f);
        EXPECT_EQ(tap.object, path) << tap.message;
    }
};

TEST_F(CoinsShopScene, TheCashButtonsAndTheShopPanelAnswerTapsAndCoverNothing) {
    for (const char* button : {"Pay", "Pay200", "Fine"}) {
        Object(content::CashButtonPath(button)).SetActive(true);
        Frames(1);
        ExpectReachable(content::CashButtonPath(button));  // the tap hides it again
        Frames(1);
        EXPECT_FALSE(Object(content::CashButtonPath(button)).ActiveSelf());
    }

    game::DayManager::instance->SetActiveLevel(content::kVladShopDay);
    // Pay is shown together with the panel so that the overlap check covers the two at once.
    Object(content::CashButtonPath("Pay")).SetActive(true);
    Object(content::VladShopPanelPath()).SetActive(true);
    Frames(1);
    // Close comes last because its tap hides the panel, and the other controls can be reached only
    // while it shows.
    for (const char* control : {"Pistol", "Shotgun", "Rifle", "Close"})
        ExpectReachable(content::VladShopPanelPath() + "/" + control);
    EXPECT_FALSE(Object(content::VladShopPanelPath()).ActiveSelf());
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
