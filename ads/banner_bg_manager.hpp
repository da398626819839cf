#pragma once
// The banner background: a coloured frame with an "AD" label drawn around each banner's area. The
// ad controller attaches one to its own scene object when showBannerBackground is on and sets the
// size of a kind whenever it requests, shows, hides or destroys that kind; every interface pass
// draws the kinds whose size is not zero. A texture is built on the first pass after each size
// change, and the one it replaces is released. Main thread only.
//
// Sizes are in screen pixels; positions in GUI space (origin top-left, y down).

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/rect.hpp"
#include "platform/engine/screen_orientation.hpp"

namespace platform {
class BannerView;
class SafeAreaHelper;
class Texture;
class UiSystem;
}  // namespace platform

namespace ads {

enum class BannerAdTypes : std::int32_t;

// Where a background and its label are drawn: top-left corners in GUI-space pixels.
struct BannerPositionValues {
    float posX = 0.0f;
    float posY = 0.0f;
    float labelX = 0.0f;
    float labelY = 0.0f;

    bool operator==(const BannerPositionValues&) const = default;
};

class BannerBgManager : public platform::Behaviour {
  public:
    BannerBgManager();

    // Reports the screen's safe rectangle; the drawing pass is skipped without it.
    platform::Ref<platform::SafeAreaHelper> ScreenSafeArea;
    platform::Rect SafeAreaRect;

    std::shared_ptr<platform::Texture> bannerTexture;
    std::shared_ptr<platform::Texture> adaptiveTexture;
    std::shared_ptr<platform::Texture> nativeTexture;

    platform::Color BannerColor = platform::Color::FromBytes(32, 32, 32);
    platform::Color bannerBorderColor = platform::Color::FromBytes(250, 200, 40);
    platform::Color adaptiveColor = platform::Color::FromBytes(32, 32, 32);
    platform::Color adaptiveBorderColor = platform::Color::FromBytes(250, 200, 40);
    platform::Color nativeColor = platform::Color::FromBytes(24, 24, 48);
    platform::Color nativeBorderColor = platform::Color::FromBytes(250, 200, 40);
    platform::Color adLabelColor = platform::Color::FromBytes(250, 200, 40);

    // Set at every drawing pass: the kind's width and height are both above 0.
    bool showBannerBg = false;
    bool showAdaptiveBg = false;
    bool showNativeBg = false;

    float bannerWidht = 0.0f;
    float bannerHeight = 0.0f;
    float adaptiveBannerWidht = 0.0f;
    float adaptiveBannerHeight = 0.0f;
    float nativeWidht = 0.0f;
    float nativeHeight = 0.0f;
    float defaultBannerWidht = 0.0f;
    float defaultBannerHeight = 0.0f;
    float defaultAdaptiveWidht = 0.0f;
    float defaultAdaptiveHeight = 0.0f;
    float defaultNativeWidht = 0.0f;
    float defaultNativeHeight = 0.0f;

    int borderWidth = 3;
    int label_Widht = 20;
    int label_Height = 20;
    int label_FontSize = 12;

    BannerPositionValues bannerPos;
    BannerPositionValues adaptivePos;
    BannerPositionValues nativePos;

    platform::Rect LastSafeArea;
    int LastScreenWidth = 0;
    int LastScreenHeight = 0;
    platform::ScreenOrientation LastOrientation = platform::ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    // --- Sizes, set by the ad controller ------------------------------------------------------
    // Standard: the screen's width with the controller's HasSmartbanner, else 290 dp, by 30 dp.
    void SetDefaultBannerSize();
    // Forgets the texture; the view's size in pixels, or the default when either side is 0.
    void SetBannerSize(const platform::BannerView& view);
    void DestroyBannerBG();
    // Adaptive: the screen's width by 20 dp.
    void SetDefaultAdaptiveBannerSize();
    void SetAdaptivBannerSize(const platform::BannerView& view);
    void DestroyAdaptiveBannerBG();
    // Native: the screen's width with HasSmartbanner, else 270 dp, by 230 dp.
    void SetDefaultNativeSize();
    void SetNativeSize(const platform::BannerView& view);
    void DestroyNativeG();

    // Where a background of `texture`'s size goes for the anchor `pos` (0 top ... 6 centre). Only
    // the form without the safe-area adjustment is built; the other gives the same answer.
    BannerPositionValues GetBannerPosition(int pos, const platform::Texture& texture,
                                           bool applySafeArea, BannerAdTypes type) const;

    // Safe-area tracking when created and every frame; drawing in the interface pass.
    void OnCreate() override;
    void OnFrame() override;
    void OnInterfacePass() override;

  private:
    struct Kind;
    void TrackSafeArea();
    void DrawKind(platform::UiSystem& ui, Kind kind);
    std::shared_ptr<platform::Texture> BuildTexture(platform::UiSystem& ui, Kind kind);
    float Dp(float dp) const;
    float ScreenWidth() const;
    void Forget(std::shared_ptr<platform::Texture>& texture);
    bool skipLogged_ = false;
};

}  // namespace ads
