/*
 * Rebuilds the label each frame from its own present text and the shared balance, so the caption
 * is not stored separately.
 */
#include "game/session/coins_display.hpp"

#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

// With 95 coins, both "Coins: $120" and "Coins: " become "Coins: $95". Cutting at the first "$"
// keeps the text from growing as each result is fed back in on the next frame.
std::string CoinsDisplay::LabelText(std::string_view current, std::int32_t coins) {
    std::string out(current.substr(0, current.find('$')));
    out += '$';
    out += std::to_string(coins);
    return out;
}

void CoinsDisplay::OnStart() {
    if (!text)
        text = Object().GetBehaviour<platform::Text>();
    if (!text && !reportedMissing_) {
        reportedMissing_ = true;
        LogError("CoinsDisplay of '" + Object().Path() +
                 "': no text label on its object; the balance is not shown");
    }
}

void CoinsDisplay::OnFrame() {
    auto* label = text.Get();
    if (!label)
        return;
    label->SetText(LabelText(label->text, SavedCoinManager::coins));
}

}  // namespace game
