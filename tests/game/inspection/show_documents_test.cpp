// The usable document object: what using it shows and plays, the close control, and an item that
// removed itself on use.

#include "game/inspection/show_documents.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace inspection_test {
namespace {

using ::testing::ElementsAre;

// Targets stand at this height, straight ahead of the rig, so tests can call Use() without aiming
// first.
constexpr float kEye = 1.6f;

class ShowDocumentsTest : public packages_test::PackagesFixture {
  protected:
    // The three UI objects start hidden, so a true in Shown() can come only from using the papers.
    // The close button gets its click action later, in Papers(), because the action needs the
    // papers to exist.
    ShowDocumentsTest() {
        engine.AddSystem<platform::UiSystem>(engine);
        auto batch = engine.BeginBatch();
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<platform::Canvas>();
        text = &engine.CreateObject("Prompt", &canvas);
        documentButton = &MakeButton(canvas, "ShowDocuments");
        closeButton = &MakeButton(canvas, "Close");
        for (auto* o : {text, documentButton, closeButton})
            o->SetActive(false);
    }

    platform::SceneObject& MakeButton(platform::SceneObject& parent, const std::string& name) {
        auto& o = engine.CreateObject(name, &parent);
        o.AddBehaviour<platform::Widget>();
        o.AddBehaviour<platform::Image>();
        o.AddBehaviour<platform::Button>();
        return o;
    }

    // The papers on the counter in front of the player, the close control bound to them.
    game::ShowDocuments& Papers(bool removeOnUse) {
        // The batch stays open until the method returns, so the fields and the click binding are
        // all in place before it closes.
        auto batch = engine.BeginBatch();
        auto& o = Make("Papers", {0, kEye, 1.5f});
        o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f, 0.05f, 0.3f)});
        auto& source = o.AddBehaviour<platform::AudioSource>();
        auto& papers = o.AddBehaviour<game::ShowDocuments>();
        papers.removeOnUse = removeOnUse;
        papers.Text = text;
        papers.DocumentButton = documentButton;
        papers.CloseButton = closeButton;
        papers.audio = &source;
        papers.audioClip = "paper_rustle";
        // The action is bound by name, so the string has to match the operation on ShowDocuments;
        // the compiler does not check it.
        closeButton->GetBehaviour<platform::Button>()->onClick.AddSceneAction(papers, "OnCloseBtn");
        return papers;
    }

    // The order is prompt, document button, close button, and the ElementsAre lists in the tests
    // rely on it.
    std::vector<bool> Shown() const {
        return {text->ActiveSelf(), documentButton->ActiveSelf(), closeButton->ActiveSelf()};
    }

    platform::SceneObject* text = nullptr;
    platform::SceneObject* documentButton = nullptr;
    platform::SceneObject* closeButton = nullptr;
};

TEST_F(ShowDocumentsTest, ByDefaultUsingThePapersShowsThePromptAndTakesThemAway) {
    auto rig = Rig();
    // Held through a Ref because the papers are destroyed during the test. The Ref then tests
    // false, where a plain reference would dangle.
    const platform::Ref<game::ShowDocuments> papers(Papers(true));
    Frames(1);
    ASSERT_TRUE(rig.use->Use().Used());
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    const auto history = audio.HistoryOf("Papers");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].clip, "paper_rustle");
    EXPECT_EQ(history[0].action, platform::AudioAction::OneShot);
    // Removal takes effect by the next frame and not inside Use(), so one frame has to pass before
    // the papers are looked for.
    Frames(1);
    EXPECT_FALSE(papers);
    EXPECT_EQ(engine.FindByPath("Papers"), nullptr);

    // The close control bound to the papers finds them gone: the tap counts, nothing breaks, the
    // prompt stays (scenes that bind it set removeOnUse false).
    EXPECT_TRUE(platform::Click(engine, *closeButton).Clicked());
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(ShowDocumentsTest, PapersKeptOnTheCounterOpenAndCloseAgainAndAgain) {
    auto rig = Rig();
    auto& papers = Papers(false);
    Frames(1);
    // The second round shows that closing leaves the papers usable. Each round plays the clip
    // once, which gives the two history entries checked at the end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(rig.use->Use().Used());
        EXPECT_THAT(Shown(), ElementsAre(true, true, true));
        EXPECT_TRUE(platform::Click(engine, *closeButton).Clicked());
        EXPECT_THAT(Shown(), ElementsAre(false, false, false));
        Frames(1);
    }
    EXPECT_FALSE(papers.IsDestroyed());
    EXPECT_EQ(audio.HistoryOf("Papers").size(), 2u);
}

// Prompt, buttons, audio source and clip are all left unassigned here. Use and close must both get
// by without them, with no error logged and no sound played.
TEST_F(ShowDocumentsTest, PapersWithNothingSetAreUsedQuietly) {
    auto rig = Rig();
    auto& o = Make("Bare", {0, kEye, 1.5f});
    o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.3f)});
    auto& bare = o.AddBehaviour<game::ShowDocuments>();
    // Keeps the object alive after Use(), since OnCloseBtn is called on it directly below.
    bare.removeOnUse = false;
    Frames(1);
    EXPECT_TRUE(rig.use->Use().Used());
    bare.OnCloseBtn();
    EXPECT_EQ(Errors(), 0u);
    EXPECT_TRUE(audio.History().empty());
}

}  // namespace
}  // namespace inspection_test
