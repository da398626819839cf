// The play's watch judges each decision at the checkpoint against the papers on the counter: an
// accept is correct for papers that agree in every pair, a reject for papers that do not.

#include <gtest/gtest.h>

#include "app/exit_status.hpp"
#include "app/play_watch.hpp"
#include "tests/support/script_run.hpp"

namespace {

TEST(PlayWatch, JudgesEachDecisionByThePapersOnTheCounter) {
    testing_support::ScriptRun run;
    run.Engine().SetFrameTime(1.0 / 30.0);
    const auto& watch = app::PlayWatch::Attach(run.App());
    // Anton Weller's papers agree: accepted, correct. Mira Castell's do not: accepted, wrong.
    // Dorian Hale's agree: turned back, wrong. Leni Sorokin's do not: turned back, correct.
    // No ads asked for: a house promotion standing in for a missing one would cover the controls.
    ASSERT_EQ(run.Run("switch Accepted_Car_Ad_Active off\nswitch Reject_Car_Ad_Active off\n"
                      "scene \"GameplayFinal 1\"\nframes 2\n"
                      "press F\nrelease F\nwait 3\ntap Days/Day1/CheckpointControls/Accept\n"
                      "wait 2.5\n"
                      "press F\nrelease F\nwait 4\ntap Days/Day1/CheckpointControls/Accept\n"
                      "wait 2.5\n"
                      "press F\nrelease F\nwait 6\ntap Days/Day1/CheckpointControls/Reject\n"
                      "wait 10.5\n"
                      "press F\nrelease F\nwait 8\ntap Days/Day1/CheckpointControls/Reject\n"
                      "wait 10.5\n"),
              app::kExitOk)
        << run.Errors();
    EXPECT_EQ(run.Output(), "");
    const app::PlayJudgement& judged = watch.Judgement();
    EXPECT_EQ(judged.decisions, 4);
    EXPECT_EQ(judged.correct, 2);
    EXPECT_EQ(judged.wrong, 2);
    EXPECT_EQ(judged.mismatches, 2);
    EXPECT_EQ(judged.travellers, (std::set<std::string>{"Anton Weller", "Mira Castell",
                                                        "Dorian Hale", "Leni Sorokin"}));
}

}  // namespace
