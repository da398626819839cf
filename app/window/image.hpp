#pragma once
// Pixels read back from the window, and their PNG files (written with libpng).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, three bytes a pixel

    // Black outside the image.
    Rgb At(int x, int y) const;
};

// Throws std::runtime_error naming the file when it cannot be written; a file half written is
// removed.
void WritePng(const Image& image, const std::filesystem::path& file);
// Throws std::runtime_error when the file is missing or not a PNG.
Image ReadPng(const std::filesystem::path& file);

}  // namespace app
