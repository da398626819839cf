#pragma once
// The window a person plays in: SDL2 with an OpenGL 3.3 core context, the world and the interface
// drawn into a viewport of the phone screen's shape, and the window's keyboard and mouse fed to
// the game exactly as the console and the autoplayer feed it: keys and the look delta into
// platform::Input, left clicks as taps through the hit test (platform::ClickAt). Main thread only.
//
// Controls: the keys the game reads (WASD and the arrows walk, E, Q, F, Space...), mouse look
// while the game locks the cursor or the right button is held, a left click taps at the pointer,
// Escape is the pause control (it taps the pause button, or the open panel's way back).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/window/image.hpp"
#include "app/window/viewport.hpp"
#include "app/window/window_options.hpp"

struct SDL_Window;
union SDL_Event;

namespace platform {
class Engine;
}

namespace app {

class AdStandIn;
class InterfaceRenderer;
class WorldRenderer;

// No display to open a window on.
class NoDisplay : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameWindow {
  public:
    // The text `checkpoint window` prints when it cannot open a window.
    static constexpr const char* kNoDisplayMessage =
        "no display: run `checkpoint play` for the headless game, or start an X server";

    // Throws NoDisplay when there is no display, std::runtime_error when the display offers no
    // OpenGL 3.3 core context.
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Between frames: takes the window's events and hands them to `engine`. False once the
    // person closed the window.
    bool HandleEvents(platform::Engine& engine);
    // Between frames: draws the world, the interface draw list and what the ad SDK shows.
    void Draw(platform::Engine& engine);
    // The picture Draw made, before Present.
    Image Capture() const;
    void Present();

    // Where the phone screen sat in the last Draw (or HandleEvents).
    const Viewport& GetViewport() const { return viewport_; }
    // The SDL window's id, for events pushed by tests.
    std::uint32_t WindowId() const;

  private:
    // Lets go of everything made so far; safe to call twice.
    void Close();
    void UpdateViewport(const platform::Engine& engine);
    void HandleEvent(platform::Engine& engine, const SDL_Event& event);
    // Taps the interface there; true when the tap met something of it (a control or a panel).
    bool TapAt(platform::Engine& engine, int windowX, int windowY);
    void PauseControl(platform::Engine& engine);
    void ApplyCursor(platform::Engine& engine);
    // Window coordinates (SDL's) in drawable pixels.
    float PixelRatio() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<InterfaceRenderer> interface_;
    std::unique_ptr<AdStandIn> ads_;
    Viewport viewport_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool looking_ = false;  // the right button is held
    bool relative_ = false;
};

}  // namespace app
