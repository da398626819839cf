/*
 * Turns a press of accept or reject into one cash button. OnFrame keeps the index of the vehicle
 * at the stop point; Judge works from that note, compares the decision with the papers, and
 * remembers the vehicle so that further presses for it change nothing.
 */
#include "content/cash_verdict.hpp"

#include <fmt/format.h>

#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"

namespace content {

CashVerdict::CashVerdict() {
    RegisterOperation("Accepted", &CashVerdict::Accepted);
    RegisterOperation("Rejected", &CashVerdict::Rejected);
}

void CashVerdict::OnFrame() {
    auto* q = queue.Get();
    waiting_ = q && q->HasReachedEndpoint() ? q->CurrentCarIndex() : -1;
}

void CashVerdict::Accepted() {
    Judge(true);
}

void CashVerdict::Rejected() {
    Judge(false);
}

void CashVerdict::Judge(bool accepted) {
    if (waiting_ < 0 || waiting_ == judged_)
        return;
    auto* p = papers.Get();
    if (!p) {
        LogWarning("CashVerdict of '" + Object().Path() +
                   "': no papers on the counter to judge by");
        return;
    }
    // Set only once the papers are found, so a press that failed for lack of them leaves the
    // vehicle open to another try.
    judged_ = waiting_;
    const bool agree = p->papers.Agree();
    platform::SceneObject* shown = accepted && agree     ? payButton.Get()
                                   : !accepted && !agree ? pay200Button.Get()
                                                         : fineButton.Get();
    // Visits all three, so a button left untapped from the previous decision is hidden.
    for (auto* button : {payButton.Get(), pay200Button.Get(), fineButton.Get()})
        if (button)
            button->SetActive(button == shown);
    LogInfo(fmt::format("Vehicle {} {} with papers that {}: {}", waiting_ + 1,
                        accepted ? "accepted" : "turned back", agree ? "agree" : "disagree",
                        shown ? "the cash button '" + shown->Path() + "' is shown"
                              : std::string("no cash button")));
}

}  // namespace content
