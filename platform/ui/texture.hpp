#pragma once
// A picture made by code, pixel by pixel, for the immediate-mode pass to draw (UiSystem::DrawGui-
// Texture). Row 0 is the top row, as GUI space counts. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/ui/color.hpp"

namespace platform {

class Texture {
  public:
    static constexpr int kMaxSide = 16384;

    // Every pixel clear. Throws std::invalid_argument for a side below 0 or above kMaxSide.
    Texture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(Color color);
    // Pixels outside the texture are ignored (reading one gives clear).
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;

    // Marks the pixels as ready to show; a front end re-reads a texture whose version changed.
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace platform
