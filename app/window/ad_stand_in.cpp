#include "app/window/ad_stand_in.hpp"

#include <imgui.h>

#include "app/window/viewport.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"

namespace app {

std::string AdStandIn::OpenFormats(const platform::Engine& engine) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    if (!sdk)
        return {};
    std::string open;
    for (platform::AdFormat format : platform::kAdFormats) {
        if (format == platform::AdFormat::Banner)
            continue;
        const auto counts = sdk->Counts(format);
        if (counts.opened > counts.closed) {
            if (!open.empty())
                open += ", ";
            open += platform::AdFormatName(format);
        }
    }
    return open;
}

void AdStandIn::Draw(const platform::Engine& engine, const Viewport& viewport,
                     ImDrawList& out) const {
    const std::string open = OpenFormats(engine);
    if (open.empty())
        return;
    const platform::Rect& a = viewport.Area();
    out.AddRectFilled(ImVec2(a.x, a.y), ImVec2(a.x + a.width, a.y + a.height),
                      IM_COL32(24, 24, 32, 235));
    const std::string label = "Test ad (" + open + ")";
    const float size = 64.0f * viewport.Scale();
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, label.c_str());
    out.AddText(font_, size,
                ImVec2(a.x + (a.width - extent.x) * 0.5f, a.y + (a.height - extent.y) * 0.5f),
                IM_COL32(255, 255, 255, 255), label.c_str());
}

}  // namespace app
