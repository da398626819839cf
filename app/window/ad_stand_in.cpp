/*
 * Draws the ad controller's banners into an ImGui draw list, mapped from phone screen pixels into
 * the window by the viewport. Draw first asks OpenFormats whether a full-screen format is open,
 * and goes on to DrawBanners when none is. Nothing is kept between calls except the font pointer,
 * which this class does not own, so the font must stay valid while drawing.
 */
#include "app/window/ad_stand_in.hpp"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "ads/ad_controller.hpp"
#include "app/window/viewport.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_banner_view.hpp"
#include "platform/services/ad_sdk.hpp"

namespace app {

std::string AdStandIn::OpenFormats(const platform::Engine& engine) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    if (!sdk)
        return {};
    std::string open;
    for (platform::AdFormat format : platform::kAdFormats) {
        // A shown banner must not count as open here, or Draw would leave the banners out because
        // of it.
        if (format == platform::AdFormat::Banner)
            continue;
        const auto counts = sdk->Counts(format);
        // Three opened and two closed means one is still up; equal counts mean none.
        if (counts.opened > counts.closed) {
            if (!open.empty())
                open += ", ";
            open += platform::AdFormatName(format);
        }
    }
    return open;
}

void AdStandIn::DrawBanners(const Viewport& viewport, ImDrawList& out) const {
    const auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    const platform::Rect& a = viewport.Area();
    const float scale = viewport.Scale();
    for (const auto& view : {controller->BannerView(), controller->AdaptiveBannerView(),
                             controller->NativeBannerView()}) {
        if (!view || !view->IsVisible() || !view->IsLoaded())
            continue;
        const auto rect = view->ScreenRect();
        if (!rect)
            continue;
        // The view's rectangle is in screen pixels from the top-left corner, as the window's is.
        const ImVec2 min(a.x + static_cast<float>(rect->x) * scale,
                         a.y + static_cast<float>(rect->y) * scale);
        // With the area at x = 100 and a scale of 0.5, a banner at x = 40 and 320 wide runs from
        // 120 to 280.
        const ImVec2 max(min.x + static_cast<float>(rect->width) * scale,
                         min.y + static_cast<float>(rect->height) * scale);
        out.AddRectFilled(min, max, IM_COL32(236, 236, 228, 255));
        out.AddRect(min, max, IM_COL32(90, 90, 90, 255));
        const auto size = view->GetSize();
        const std::string label =
            "Test banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
        // At scale 1 a banner 50 high gets text of size 30, and one 90 high is held at 32 instead
        // of 54.
        const float textSize = std::min(32.0f * scale, (max.y - min.y) * 0.6f);
        const ImVec2 extent = font_->CalcTextSizeA(textSize, FLT_MAX, 0.0f, label.c_str());
        out.AddText(font_, textSize,
                    ImVec2((min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f),
                    IM_COL32(40, 40, 40, 255), label.c_str());
    }
}

void AdStandIn::Draw(const platform::Engine& engine, const Viewport& viewport,
                     ImDrawList& out) const {
    // A full-screen ad's page, with its label and close control, is the phone's ad screen drawn
    // with the interface (AdScreen); it covers the banners too.
    if (!OpenFormats(engine).empty())
        return;
    DrawBanners(viewport, out);
}

}  // namespace app
