/*
 * Turns a list of draw items in layout space into Dear ImGui draw commands in window pixels,
 * clipped to the viewport's area. Each item goes by its kind to a rectangle, text, line or texture
 * path, and its geometry passes through the viewport on the way. Runtime textures are copied into
 * GL textures held in a cache keyed by address: an entry is refilled when the texture's version
 * changes and dropped after a list that does not use it. Fonts are added at construction, so the
 * ImGui context must exist by then.
 */
#include "app/window/interface_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include <imgui.h>
#include <glm/gtc/constants.hpp>

#include "app/window/sprite_style.hpp"
#include "platform/ui/texture.hpp"

namespace app {

namespace {

// Glyphs are rasterised once at this size and scaled to each text's size.
constexpr float kAtlasFontPixels = 40.0f;

ImU32 ToImGui(const platform::Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 ToImGui(glm::vec2 p) {
    return {p.x, p.y};
}

// Turns `p` about the origin, counter-clockwise in the y-up layout space: (1, 0) at 90 degrees
// becomes (0, 1).
glm::vec2 Rotate(glm::vec2 p, float degrees) {
    const float a = glm::radians(degrees);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Returns null when `file` is not a regular file, so that the constructor can pick a fallback. The
// error_code overload keeps a failed lookup from throwing.
ImFont* AddFont(const std::filesystem::path& file) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    return io.Fonts->AddFontFromFileTTF(file.c_str(), kAtlasFontPixels, &config,
                                        io.Fonts->GetGlyphRangesDefault());
}

}  // namespace

InterfaceRenderer::InterfaceRenderer(const std::filesystem::path& regular,
                                     const std::filesystem::path& bold) {
    regular_ = AddFont(regular);
    if (!regular_)
        regular_ = ImGui::GetIO().Fonts->AddFontDefault();
    // A missing bold face falls back to whatever the regular one became, so DrawText has a font
    // for either choice.
    bold_ = AddFont(bold);
    if (!bold_)
        bold_ = regular_;
}

InterfaceRenderer::~InterfaceRenderer() {
    // The GL context that holds these textures must still be current here, so this object has to
    // go before the context does.
    for (auto& [key, uploaded] : textures_)
        glDeleteTextures(1, &uploaded.id);
}

void InterfaceRenderer::Draw(const platform::DrawList& list, const Viewport& viewport,
                             ImDrawList& out) {
    const platform::Rect& area = viewport.Area();
    out.PushClipRect(ImVec2(area.x, area.y), ImVec2(area.x + area.width, area.y + area.height));
    // Clears the marks that Upload sets, so that after the loop an unmarked entry is one this list
    // did not draw.
    for (auto& [key, uploaded] : textures_)
        uploaded.used = false;
    for (const platform::DrawItem& item : list) {
        switch (item.kind) {
            case platform::DrawKind::Rect:
                DrawRect(item, viewport, out);
                break;
            case platform::DrawKind::Text:
                DrawText(item, viewport, out);
                break;
            case platform::DrawKind::Line: {
                std::vector<ImVec2> points;
                points.reserve(item.points.size());
                for (glm::vec2 p : item.points)
                    points.push_back(ToImGui(viewport.ToWindow(p)));
                // The width is scaled like the points, but not below one window pixel: 2 at scale
                // 0.25 would be 0.5 and is drawn as 1.
                out.AddPolyline(points.data(), static_cast<int>(points.size()), ToImGui(item.color),
                                0, std::max(1.0f, item.width * viewport.Scale()));
                break;
            }
            case platform::DrawKind::Texture:
                DrawTexture(item, viewport, out);
                break;
        }
    }
    out.PopClipRect();
    // Textures the game no longer draws are let go.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Textures used by this list must stay, because `out` holds only their GL names and they
        // are read later, when ImGui's draw data is rendered.
        if (it->second.used) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

void InterfaceRenderer::DrawRect(const platform::DrawItem& item, const Viewport& viewport,
                                 ImDrawList& out) {
    platform::Rect shown = item.rect;
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // A layout rectangle starts at its lower-left corner, so shrinking its size keeps the left or
    // bottom edge in place: a bar 200 wide at 0.25 shows its left 50.
    if (item.fillMethod == platform::FillMethod::Horizontal)
        shown.width *= fill;
    else if (item.fillMethod == platform::FillMethod::Vertical)
        shown.height *= fill;
    const ImU32 colour = ToImGui(item.color);
    if (item.fillMethod == platform::FillMethod::Radial360 && fill < 1.0f) {
        // A pie from the top, clockwise, as a countdown ring fills.
        const platform::Rect r = viewport.ToWindow(shown);
        const ImVec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // Window y points down, so -pi/2 is the top and growing angles run clockwise; a fill of
        // 0.25 ends at angle 0, on the right.
        const float start = -glm::half_pi<float>();
        out.PathLineTo(centre);
        out.PathArcTo(centre, std::min(r.width, r.height) * 0.5f, start,
                      start + glm::two_pi<float>() * fill);
        out.PathFillConvex(colour);
        return;
    }
    // DrawSprite paints upright rectangles, so it takes unrotated items only; a turned one goes on
    // to the quad below, in the item's colour alone.
    if (!item.sprite.empty() && item.rotationDegrees == 0.0f) {
        DrawSprite(item, viewport.ToWindow(shown), viewport.Scale(), out);
        return;
    }
    // The corners in layout space, turned about the pivot, then in window pixels.
    const glm::vec2 corners[4] = {{shown.x, shown.y + shown.height},
                                  {shown.x + shown.width, shown.y + shown.height},
                                  {shown.x + shown.width, shown.y},
                                  {shown.x, shown.y}};
    ImVec2 window[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = corners[i];
        if (item.rotationDegrees != 0.0f)
            p = item.pivot + Rotate(p - item.pivot, item.rotationDegrees);
        window[i] = ToImGui(viewport.ToWindow(p));
    }
    out.AddQuadFilled(window[0], window[1], window[2], window[3], colour);
}

void InterfaceRenderer::DrawSprite(const platform::DrawItem& item, const platform::Rect& r,
                                   float scale, ImDrawList& out) {
    const SpriteStyle style = StyleOfSprite(item.sprite);
    const ImVec2 min(r.x, r.y);
    const ImVec2 max(r.x + r.width, r.y + r.height);
    // Capped at half the shorter side: a radius of 130 on a 200 x 200 rectangle at scale 1 becomes
    // 100, which makes a disc.
    const float radius = std::min(style.cornerRadius * scale, std::min(r.width, r.height) * 0.5f);
    const ImU32 top = ToImGui(style.fill * item.color);
    const ImU32 bottom = ToImGui(style.fillBottom * item.color);
    // ImGui's multicolour rectangle takes no corner radius, so this smooth fade serves square
    // corners only.
    if (top != bottom && radius <= 0.0f)
        out.AddRectFilledMultiColor(min, max, top, top, bottom, bottom);
    else if (top != bottom) {
        // A rounded fade: the bottom colour, with the top colour over its upper half.
        out.AddRectFilled(min, max, bottom, radius);
        out.AddRectFilled(min, ImVec2(max.x, r.y + r.height * 0.5f), top, radius,
                          ImDrawFlags_RoundCornersTop);
    } else
        out.AddRectFilled(min, max, top, radius);
    if (style.border.a > 0.0f && style.borderWidth > 0.0f)
        out.AddRect(min, max, ToImGui(style.border * item.color), radius, 0,
                    std::max(1.0f, style.borderWidth * scale));
}

void InterfaceRenderer::DrawText(const platform::DrawItem& item, const Viewport& viewport,
                                 ImDrawList& out) {
    ImFont* font = item.bold ? bold_ : regular_;
    const platform::Rect r = viewport.ToWindow(item.rect);
    const float size = std::max(1.0f, static_cast<float>(item.fontSize) * viewport.Scale());
    const char* begin = item.text.data();
    const char* end = begin + item.text.size();
    const float wrap = std::max(r.width, size);
    // Measured with the same font, size and wrap width that AddText gets below, so the offsets fit
    // the text as it is laid out.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const int alignment = static_cast<int>(item.alignment);
    // Alignment values count along rows of three: 5 gives column 2 and row 1, which is right and
    // middle.
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // upper, middle, lower
    // Column 0, 1 or 2 shifts the text by none, half or all of the spare width: 60 of text in 100
    // moves by 0, 20 or 40.
    const float x = r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column);
    const float y = r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row);
    out.AddText(font, size, ImVec2(x, y), ToImGui(item.color), begin, end, wrap);
}

void InterfaceRenderer::DrawTexture(const platform::DrawItem& item, const Viewport& viewport,
                                    ImDrawList& out) {
    if (!item.texture || item.texture->Width() <= 0 || item.texture->Height() <= 0)
        return;
    const GLuint id = Upload(item.texture);
    const platform::Rect r = viewport.ToWindow(item.rect);
    out.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)), ImVec2(r.x, r.y),
                 ImVec2(r.x + r.width, r.y + r.height), ImVec2(0, 0), ImVec2(1, 1),
                 ToImGui(item.color));
}

// Returns the GL texture for `texture`, filling it only when needed. Looking up a new address adds
// an entry whose id of 0 means that no GL texture exists yet; an unchanged version returns before
// any pixel is read.
GLuint InterfaceRenderer::Upload(const std::shared_ptr<const platform::Texture>& texture) {
    UploadedTexture& uploaded = textures_[texture.get()];
    uploaded.used = true;
    if (uploaded.id != 0 && uploaded.version == texture->Version())
        return uploaded.id;
    if (uploaded.id == 0) {
        glGenTextures(1, &uploaded.id);
        glBindTexture(GL_TEXTURE_2D, uploaded.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    uploaded.texture = texture;
    uploaded.version = texture->Version();
    const int w = texture->Width();
    const int h = texture->Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto byte = [](float v) {
        // Clamped first because a value above 1 would not fit in a byte; 0.5 becomes 127.5 and
        // rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const platform::Color c = texture->GetPixel(x, y);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    glBindTexture(GL_TEXTURE_2D, uploaded.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // This call sets the size as well as the contents, so a texture that changed dimensions along
    // with its version keeps its GL name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return uploaded.id;
}

}  // namespace app
