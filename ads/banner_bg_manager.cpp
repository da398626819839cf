/*
 * Draws a bordered, labelled background behind each of three banner kinds: standard, adaptive and
 * native. The size setters and destroy operations store a width and height per kind and drop its
 * texture; a size of 0 means nothing to draw. On each interface pass the kinds with a positive
 * size go to DrawKind, which builds the texture and works out its position when there is none and
 * otherwise reuses both. TrackSafeArea keeps the screen's safe area up to date for the position
 * rule.
 */
#include "ads/banner_bg_manager.hpp"

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/safe_area_helper.hpp"
#include "platform/services/ad_banner_view.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/texture.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace ads {

// One kind's fields, as the drawing pass walks them.
struct BannerBgManager::Kind {
    BannerAdTypes type;
    bool& show;
    // The reference members point into the manager's own fields. Kind is passed by value, yet what
    // BuildTexture adds to width and height, and the texture and position DrawKind stores, still
    // reach the manager. The two colours are plain copies.
    float& width;
    float& height;
    std::shared_ptr<platform::Texture>& texture;
    platform::Color fill;
    platform::Color border;
    BannerPositionValues& pos;
};

BannerBgManager::BannerBgManager() {
    RegisterOperation("SetDefaultBannerSize", &BannerBgManager::SetDefaultBannerSize);
    RegisterOperation("DestroyBannerBG", &BannerBgManager::DestroyBannerBG);
    RegisterOperation("SetDefaultAdaptiveBannerSize",
                      &BannerBgManager::SetDefaultAdaptiveBannerSize);
    RegisterOperation("DestroyAdaptiveBannerBG", &BannerBgManager::DestroyAdaptiveBannerBG);
    RegisterOperation("SetDefaultNativeSize", &BannerBgManager::SetDefaultNativeSize);
    RegisterOperation("DestroyNativeG", &BannerBgManager::DestroyNativeG);
}

float BannerBgManager::Dp(float dp) const {
    return platform::Widget::CurrentScreen(GetEngine()).DpToPixels(dp);
}

float BannerBgManager::ScreenWidth() const {
    return static_cast<float>(platform::Widget::CurrentScreen(GetEngine()).width);
}

// An empty pointer is the signal for DrawKind to build a new texture and place it again. Callers
// set new sizes right after, which BuildTexture counts on because it enlarges the stored ones.
void BannerBgManager::Forget(std::shared_ptr<platform::Texture>& texture) {
    // What the last draw list still shows goes with that list.
    texture.reset();
}

// --- Sizes ----------------------------------------------------------------------------------

namespace {
// Without a live ad controller the answer is false, so the fixed dp widths apply.
bool HasSmartbanner() {
    const auto* controller = LiveAdController();
    return controller && controller->HasSmartbanner;
}
}  // namespace

// Stands in when the view has no usable size. It leaves the texture alone; SetBannerSize has
// already dropped it before falling back to this.
void BannerBgManager::SetDefaultBannerSize() {
    defaultBannerWidht = HasSmartbanner() ? ScreenWidth() : Dp(290.0f);
    defaultBannerHeight = Dp(30.0f);
    bannerWidht = defaultBannerWidht;
    bannerHeight = defaultBannerHeight;
}

void BannerBgManager::SetBannerSize(const platform::BannerView& view) {
    Forget(bannerTexture);
    bannerWidht = view.GetWidthInPixels();
    bannerHeight = view.GetHeightInPixels();
    // Written as a negated comparison so that NaN is caught along with 0 and negative sizes. One
    // bad side replaces both: a view of 320 by 0 gets the default width too.
    if (!(bannerWidht > 0.0f) || !(bannerHeight > 0.0f))
        SetDefaultBannerSize();
}

// The zero size is what switches the background off, as OnInterfacePass derives its show flags
// from the sizes.
void BannerBgManager::DestroyBannerBG() {
    Forget(bannerTexture);
    bannerWidht = bannerHeight = 0.0f;
}

void BannerBgManager::SetDefaultAdaptiveBannerSize() {
    defaultAdaptiveWidht = ScreenWidth();
    defaultAdaptiveHeight = Dp(20.0f);
    adaptiveBannerWidht = defaultAdaptiveWidht;
    adaptiveBannerHeight = defaultAdaptiveHeight;
}

void BannerBgManager::SetAdaptivBannerSize(const platform::BannerView& view) {
    Forget(adaptiveTexture);
    adaptiveBannerWidht = view.GetWidthInPixels();
    adaptiveBannerHeight = view.GetHeightInPixels();
    if (!(adaptiveBannerWidht > 0.0f) || !(adaptiveBannerHeight > 0.0f))
        SetDefaultAdaptiveBannerSize();
}

void BannerBgManager::DestroyAdaptiveBannerBG() {
    Forget(adaptiveTexture);
    adaptiveBannerWidht = adaptiveBannerHeight = 0.0f;
}

void BannerBgManager::SetDefaultNativeSize() {
    defaultNativeWidht = HasSmartbanner() ? ScreenWidth() : Dp(270.0f);
    defaultNativeHeight = Dp(230.0f);
    nativeWidht = defaultNativeWidht;
    nativeHeight = defaultNativeHeight;
}

void BannerBgManager::SetNativeSize(const platform::BannerView& view) {
    Forget(nativeTexture);
    nativeWidht = view.GetWidthInPixels();
    nativeHeight = view.GetHeightInPixels();
    if (!(nativeWidht > 0.0f) || !(nativeHeight > 0.0f))
        SetDefaultNativeSize();
}

void BannerBgManager::DestroyNativeG() {
    Forget(nativeTexture);
    nativeWidht = nativeHeight = 0.0f;
}

// --- Position rule --------------------------------------------------------------------------

BannerPositionValues BannerBgManager::GetBannerPosition(int pos, const platform::Texture& texture,
                                                        bool /*applySafeArea*/,
                                                        BannerAdTypes type) const {
    // Coordinates are in pixels with y growing downwards. On a 1080 by 1920 screen a 900 by 110
    // texture at position 1 gets x = 540 - 450 = 90 and y = 1920 - 110 = 1810. The label sits at
    // the right end of the background, or at the left end for the two right-hand corners, and
    // along the edge that faces the middle of the screen.
    const auto screen = platform::Widget::CurrentScreen(GetEngine());
    const int W = screen.width;
    const int H = screen.height;
    const int w = texture.Width();
    const int h = texture.Height();
    const int bw = borderWidth;
    const int lw = label_Widht;
    const int fs = label_FontSize;
    int x = 0;
    int y = 0;
    int lx = 0;
    int ly = 0;
    switch (pos) {
        case 0:  // top
            x = W / 2 - w / 2;
            y = 0;
            lx = x + w - lw;
            ly = y + h - bw - fs;
            break;
        case 1:  // bottom
            x = W / 2 - w / 2;
            y = H - h;
            lx = x + w - lw;
            ly = y + bw;
            break;
        case 2:  // top-left
            x = 0;
            y = 0;
            lx = x + w - lw;
            ly = y + h - bw - 12;
            break;
        case 3:  // top-right
            x = W - w;
            y = 0;
            lx = x + bw;
            ly = y + h - bw - fs;
            break;
        case 4:  // bottom-left, above the bottom inset
            x = 0;
            // LastSafeArea.y is 0 unless ConformY is set, and then this matches the plain bottom
            // edge.
            y = H - h - static_cast<int>(LastSafeArea.y);
            lx = x + w - lw;
            ly = y + bw;
            break;
        case 5:  // bottom-right
            x = W - w;
            y = H - h;
            lx = x + bw;
            ly = y + bw;
            break;
        case 6:  // centre
            x = W / 2 - w / 2;
            y = H / 2 - h / 2;
            lx = x + w - lw;
            ly = y + h - bw - fs;
            break;
        // An unknown position puts both background and label at 0, 0.
        default:
            break;
    }
    // For these three positions ly comes out as in the switch; the real change is lx, which moves
    // left by a further bw + fs.
    if (type == BannerAdTypes::BANNER && HasSmartbanner() && (pos == 0 || pos == 1 || pos == 6)) {
        lx = x + w - (bw + lw + fs);
        ly = pos == 1 ? y + bw : y + h - (fs + bw);
    }
    // An adaptive texture is built as wide as the screen, so x is normally 0 already. It matters
    // when kMaxSide has cut the texture narrower: DrawKind stretches it over the full width, which
    // has to start at the left edge.
    if (type == BannerAdTypes::ADAPTIVE)
        x = 0;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(lx),
            static_cast<float>(ly)};
}

// --- Safe area ------------------------------------------------------------------------------

void BannerBgManager::OnCreate() {
    // Fills LastSafeArea before the first frame; OnFrame then follows rotation and resizing.
    TrackSafeArea();
}

void BannerBgManager::OnFrame() {
    TrackSafeArea();
}

void BannerBgManager::TrackSafeArea() {
    const auto screen = platform::Widget::CurrentScreen(GetEngine());
    platform::Rect area = screen.safeArea;
    if (area == LastSafeArea && screen.width == LastScreenWidth &&
        screen.height == LastScreenHeight && screen.orientation == LastOrientation)
        return;
    LastScreenWidth = screen.width;
    LastScreenHeight = screen.height;
    LastOrientation = screen.orientation;
    // An axis that does not conform gets the whole screen extent. With a height of 1920 and a safe
    // area of y = 60, height 1800, ConformY off stores y = 0, height 1920.
    if (!ConformX) {
        area.x = 0.0f;
        area.width = static_cast<float>(screen.width);
    }
    if (!ConformY) {
        area.y = 0.0f;
        area.height = static_cast<float>(screen.height);
    }
    LastSafeArea = area;
    if (Logging)
        LogInfo(fmt::format(
            "New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
            Object().Name(), area.x, area.y, area.width, area.height, screen.width, screen.height));
}

// --- Drawing --------------------------------------------------------------------------------

void BannerBgManager::OnInterfacePass() {
    auto* controller = LiveAdController();
    // Backgrounds switched off is a normal state and returns silently; a missing controller goes
    // on to the warning below.
    if (controller && !controller->showBannerBackground)
        return;
    auto* ui = GetEngine().GetSystem<platform::UiSystem>();
    auto* safeArea = ScreenSafeArea.Get();
    if (!controller || !safeArea || !ui) {
        // Every pass would say the same: once is enough.
        if (!skipLogged_)
            LogWarning(std::string("BannerBgManager: no ") +
                       (!controller ? "ad controller"
                        : !safeArea ? "safe-area provider (ScreenSafeArea)"
                                    : "interface") +
                       "; banner backgrounds are not drawn");
        skipLogged_ = true;
        return;
    }
    // Rearmed once everything is present, so that a later loss is logged again.
    skipLogged_ = false;
    showBannerBg = bannerWidht > 0.0f && bannerHeight > 0.0f;
    showAdaptiveBg = adaptiveBannerWidht > 0.0f && adaptiveBannerHeight > 0.0f;
    showNativeBg = nativeWidht > 0.0f && nativeHeight > 0.0f;
    // Must be read before the DrawKind calls, which use its width to shift the standard banner.
    SafeAreaRect = safeArea->GetSafeArea();
    // Without a density every size in dp is nothing: there is no frame to draw.
    if (!(ui->GetScreen().dpi > 0.0f))
        return;
    if (showBannerBg)
        DrawKind(*ui, {BannerAdTypes::BANNER, showBannerBg, bannerWidht, bannerHeight,
                       bannerTexture, BannerColor, bannerBorderColor, bannerPos});
    if (showAdaptiveBg)
        DrawKind(*ui, {BannerAdTypes::ADAPTIVE, showAdaptiveBg, adaptiveBannerWidht,
                       adaptiveBannerHeight, adaptiveTexture, adaptiveColor, adaptiveBorderColor,
                       adaptivePos});
    if (showNativeBg)
        DrawKind(*ui, {BannerAdTypes::NATIVE, showNativeBg, nativeWidht, nativeHeight,
                       nativeTexture, nativeColor, nativeBorderColor, nativePos});
}

std::shared_ptr<platform::Texture> BannerBgManager::BuildTexture(platform::UiSystem& ui,
                                                                 Kind kind) {
    const bool adaptive = kind.type == BannerAdTypes::ADAPTIVE;
    // The padding is written back to the manager's sizes, so this may run only once per size set.
    // A 320 by 50 standard banner becomes 350 by 70; an adaptive one 60 high on a 1080 wide screen
    // becomes 1080 by 90.
    if (adaptive) {
        kind.width = static_cast<float>(ui.GetScreen().width);
        kind.height += 30.0f;
    } else {
        kind.width += 30.0f;
        kind.height += 20.0f;
    }
    // Only the texture's sides are limited; the stored width and height keep their full values.
    const int w = std::clamp(static_cast<int>(kind.width), 0, platform::Texture::kMaxSide);
    const int h = std::clamp(static_cast<int>(kind.height), 0, platform::Texture::kMaxSide);
    auto texture = ui.CreateTexture(w, h);
    texture->Fill(kind.fill);
    for (int y = 0; y < h; ++y) {
        const bool nearTopOrBottom = y < borderWidth || y >= h - borderWidth;
        for (int x = 0; x < w; ++x) {
            // Adaptive strips get side borders one pixel wide whatever borderWidth is. For the
            // others, a width of 350 and a borderWidth of 4 colour columns 0 to 3 and 346 to 349.
            const bool nearSide =
                adaptive ? (x == 0 || x == w - 1) : (x < borderWidth || x >= w - borderWidth);
            if (nearTopOrBottom || nearSide)
                texture->SetPixel(x, y, kind.border);
        }
    }
    texture->Apply();
    return texture;
}

void BannerBgManager::DrawKind(platform::UiSystem& ui, Kind kind) {
    // Used without a null check, so this may be called only after OnInterfacePass has found a live
    // controller.
    auto* controller = LiveAdController();
    // Colours, border and position are fixed at this point and reused on later passes; a change to
    // any of them shows only after the texture has been dropped.
    if (!kind.texture) {
        kind.texture = BuildTexture(ui, kind);
        const int position = kind.type == BannerAdTypes::BANNER ? controller->banner_Position
                             : kind.type == BannerAdTypes::ADAPTIVE
                                 ? controller->adaptiveBannerPosition
                                 : controller->nativebannerPosition;
        // Takes the finished texture because its size includes the padding that the view's size
        // lacks.
        kind.pos = GetBannerPosition(position, *kind.texture, false, kind.type);
    }
    const auto& texture = *kind.texture;
    const float textureWidth = static_cast<float>(texture.Width());
    const float textureHeight = static_cast<float>(texture.Height());
    // Local copies: the shift below is added anew on each pass and would pile up if it were
    // written to kind.pos.
    float x = kind.pos.posX;
    float labelX = kind.pos.labelX;
    platform::Rect rect{x, kind.pos.posY, textureWidth, textureHeight};
    if (kind.type == BannerAdTypes::BANNER) {
        // The standard banner keeps to the safe width's right edge, as the SDK lays it out.
        const float shift = ScreenWidth() - SafeAreaRect.width;
        // With a 2400 wide screen and a safe width of 2280, background and label both move right
        // by 120.
        x += shift;
        labelX += shift;
        rect.x = x;
    } else if (kind.type == BannerAdTypes::ADAPTIVE) {
        // Uses the stored height, not the texture's, so a strip cut by kMaxSide is stretched back
        // to its full size.
        rect.width = ScreenWidth();
        rect.height = kind.height;
    }
    // The background goes first so that the label lies on top of it.
    ui.DrawGuiTexture(rect, kind.texture);
    ui.DrawGuiLabel({labelX, kind.pos.labelY, static_cast<float>(label_Widht),
                     static_cast<float>(label_Height)},
                    "AD", adLabelColor, label_FontSize, true);
}

}  // namespace ads
