/*
 * Owns the SDL window, its GL context and the ImGui context, and joins them to the engine in both
 * directions. HandleEvents turns window events into input keys, look deltas and taps; Draw paints
 * the world, then the interface, then the ads into the back buffer, which Capture can read before
 * Present swaps it. Both HandleEvents and Draw first refresh the viewport, since taps, look speed
 * and drawing depend on it. The renderers need a living GL context, so the constructor builds them
 * last and Close frees them first.
 */
#include "app/window/game_window.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/window/ad_stand_in.hpp"
#include "app/window/gl.hpp"
#include "app/window/interface_renderer.hpp"
#include "app/window/key_map.hpp"
#include "app/window/world_renderer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {

constexpr const char* kTitle =
    "Checkpoint - WASD walk, right mouse look, E Q F act, click taps, Esc pauses";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Escape walks back one step: out of an open panel, or into the pause panel.
constexpr const char* kPauseControls[] = {
    "HUD/SettingsPanel/Back",
    "HUD/PausePanel/Resume",
    "HUD/PauseButton",
};

// A control can be found by path while it is hidden or already destroyed; such a control must not
// take the Escape key.
bool Drawable(const platform::SceneObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyed();
}

}  // namespace

// The destructor does not run when a constructor throws, so each failure below undoes the earlier
// steps itself before throwing.
GameWindow::GameWindow(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(SDL_GetError());
    // Without a display SDL falls back to drawing off screen, where nobody would see the game;
    // that only counts when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Any non-empty value counts as asking, whichever driver it names.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        SDL_Quit();
        throw NoDisplay("no display for a window (only the " + std::string(driver) + " driver)");
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The message is copied first because SDL_Quit can clear SDL's error text.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw NoDisplay(why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The frame loop paces itself (to the wall clock, or not at all for --unpaced).
    SDL_GL_SetSwapInterval(0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // From here on Close has an ImGui context to destroy.
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    // The order matters: the interface renderer comes after the ImGui context, and the ad drawing
    // borrows the interface's font. A throw from any step leaves a half-built window, which Close
    // can take apart.
    try {
        interface_ = std::make_unique<InterfaceRenderer>(kRegularFont, kBoldFont);
        ImGui_ImplSDL2_InitForOpenGL(window_, context_);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        world_ = std::make_unique<WorldRenderer>();
        ads_ = std::make_unique<AdStandIn>(interface_->Font());
    } catch (...) {
        Close();
        throw;
    }
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

GameWindow::~GameWindow() {
    Close();
}

// Undoes the constructor in reverse and copes with any part not being there. The ads go before the
// interface whose font they borrow, and GL objects go while the context still exists.
void GameWindow::Close() {
    ads_.reset();
    world_.reset();
    if (imgui_) {
        // These pointers are set by the backends' own init calls, so a backend the constructor did
        // not reach is not shut down.
        if (ImGui::GetIO().BackendRendererUserData)
            ImGui_ImplOpenGL3_Shutdown();
        if (ImGui::GetIO().BackendPlatformUserData)
            ImGui_ImplSDL2_Shutdown();
        interface_.reset();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    if (context_)
        SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    // SDL_Quit runs together with the window's destruction, so a second call finds window_ null
    // and does not quit SDL again.
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
    }
}

std::uint32_t GameWindow::WindowId() const {
    return SDL_GetWindowID(window_);
}

float GameWindow::PixelRatio() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window 1280 wide with a drawable 2560 wide gives 2. A width of zero gives 1 instead of a
    // division by zero.
    return w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
}

void GameWindow::UpdateViewport(const platform::Engine& engine) {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Without an interface system the default screen shape stands in, so the viewport still
    // follows the window's size.
    if (const auto* ui = engine.GetSystem<platform::UiSystem>())
        viewport_ = Viewport(drawableWidth_, drawableHeight_, ui->GetScreen());
    else
        viewport_ = Viewport(drawableWidth_, drawableHeight_, platform::Screen{});
}

bool GameWindow::HandleEvents(platform::Engine& engine) {
    UpdateViewport(engine);
    SDL_Event event;
    bool open = true;
    // A quit event does not end the loop: the events queued behind it are still taken. The cursor
    // changes once, after the whole batch.
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT)
            open = false;
        else
            HandleEvent(engine, event);
    }
    ApplyCursor(engine);
    return open;
}

void GameWindow::HandleEvent(platform::Engine& engine, const SDL_Event& event) {
    auto* input = engine.GetSystem<platform::Input>();
    // Without an input system taps and the look button are ignored too, not just the keys.
    if (!input)
        return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key is one Press and one Release.
            if (event.key.repeat != 0)
                break;
            const auto key = KeyFromScancode(event.key.keysym.scancode);
            if (!key)
                break;
            if (event.type == SDL_KEYDOWN) {
                input->Press(*key);
                if (*key == platform::Key::Escape)
                    PauseControl(engine);
            } else {
                input->Release(*key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A left click on the interface is a tap on it, not also the fire key.
            const bool tapped = down && event.button.button == SDL_BUTTON_LEFT &&
                                TapAt(engine, event.button.x, event.button.y);
            // `tapped` can be true just for a press, so the release goes to the input even when
            // its press was taken as a tap.
            if (const auto key = KeyFromMouseButton(event.button.button); key && !tapped)
                down ? input->Press(*key) : input->Release(*key);
            if (event.button.button == SDL_BUTTON_RIGHT)
                looking_ = down;
            break;
        }
        case SDL_MOUSEMOTION:
            if (relative_) {
                // In the phone screen's pixels, so that a turn takes the same sweep at every size.
                const float perPixel = PixelRatio() / viewport_.Scale();
                // SDL's y grows downwards, so it is negated to make an upward move positive. With
                // a pixel ratio of 1 and a scale of 0.5, 10 units of mouse travel count as 20.
                input->AddLookDelta(glm::vec2(static_cast<float>(event.motion.xrel),
                                              -static_cast<float>(event.motion.yrel)) *
                                    perPixel);
            }
            break;
        case SDL_WINDOWEVENT:
            // Key-ups that happen elsewhere never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Clearing looking_ as well lets ApplyCursor give the pointer back after this
                // batch.
                input->ReleaseAll();
                looking_ = false;
            }
            break;
        default:
            break;
    }
}

// Goes from window coordinates to drawable pixels to the interface's layout. A click outside the
// phone screen's area is no tap, so the caller passes it on as a key.
bool GameWindow::TapAt(platform::Engine& engine, int windowX, int windowY) {
    const float ratio = PixelRatio();
    glm::vec2 pixel(static_cast<float>(windowX) * ratio, static_cast<float>(windowY) * ratio);
    if (!viewport_.Contains(pixel))
        return false;
    return platform::ClickAt(engine, viewport_.ToLayout(pixel)).outcome !=
           platform::ClickOutcome::NothingHit;
}

// The first drawable control in the list's order takes the click and the rest are left alone, so
// one Escape goes back one step. When none is drawable, nothing happens.
void GameWindow::PauseControl(platform::Engine& engine) {
    for (const char* path : kPauseControls)
        if (auto* control = engine.FindByPath(path); control && Drawable(*control)) {
            platform::Click(engine, *control);
            return;
        }
}

void GameWindow::ApplyCursor(platform::Engine& /*engine*/) {
    // The game's cursor lock and visibility (set when the guide book closes) are the phone's
    // touch-pad notion. On the desktop the pointer stays free and shown, so that a left click
    // taps the control under it and the right button looks around, as the window's controls say.
    const bool relative = looking_;
    // The mode is switched on a change alone, and relative_ remembers what SDL was last told.
    if (relative != relative_) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        relative_ = relative;
    }
    if (!relative_)
        SDL_ShowCursor(SDL_ENABLE);
}

void GameWindow::Draw(platform::Engine& engine) {
    UpdateViewport(engine);
    // The clear covers the whole drawable, so the margins around the phone screen get the dark
    // colour too.
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    world_->Draw(engine, viewport_.Area(), drawableHeight_);

    // ImGui needs both backends' new-frame calls before its own, as they supply the display size
    // and input.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // One list takes both the interface and the ads, so the order of the two calls puts the ads on
    // top.
    ImDrawList& out = *ImGui::GetForegroundDrawList();
    if (auto* ui = engine.GetSystem<platform::UiSystem>())
        interface_->Draw(ui->LastDrawList(), viewport_, out);
    ads_->Draw(engine, viewport_, out);
    ImGui::Render();
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Must run before Present, because the back buffer's content is undefined after a swap.
Image GameWindow::Capture() const {
    Image image;
    image.width = drawableWidth_;
    image.height = drawableHeight_;
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> upsideDown(row * static_cast<std::size_t>(image.height));
    // GL pads rows to 4 bytes by default: a picture 5 wide has rows of 15 bytes, which would be
    // written 16 apart and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL counts rows from the bottom; pictures from the top.
    image.rgb.resize(upsideDown.size());
    // For a height of 3, row 0 of the picture comes from row 2 of the buffer, and row 2 from row
    // 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(upsideDown.begin() + static_cast<std::ptrdiff_t>(row * (image.height - 1 - y)),
                    row, image.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    return image;
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
