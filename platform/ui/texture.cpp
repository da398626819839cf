/*
 * Stores a picture as one row-major array of colors and checks the bounds on each pixel access.
 */
#include "platform/ui/texture.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
int CheckedSide(int side, const char* which) {
    if (side < 0 || side > Texture::kMaxSide)
        throw std::invalid_argument(std::string("texture ") + which + " " + std::to_string(side) +
                                    " is outside 0.." + std::to_string(Texture::kMaxSide));
    return side;
}
}  // namespace

// The sides are declared before pixels_, so both are checked before their product sizes the array;
// a negative side would otherwise become a huge size_t.
Texture::Texture(int width, int height)
    : width_(CheckedSide(width, "width")),
      height_(CheckedSide(height, "height")),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kClear) {}

void Texture::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Texture::SetPixel(int x, int y, Color color) {
    // Without the check, x = width_ would land on the next row's first pixel.
    if (Inside(x, y))
        pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

Color Texture::GetPixel(int x, int y) const {
    return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kClear;
}

}  // namespace platform
