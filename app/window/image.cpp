/*
 * Saves RGB pixels as a PNG file and loads one back, turning failures into exceptions that carry
 * the file's path. Saving checks the picture, opens the file, streams the rows through libpng and
 * deletes the file if a step after opening fails. Loading uses libpng's simplified API, which
 * decodes the whole picture in one call.
 */
#include "app/window/image.hpp"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <png.h>

namespace app {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("'" + file.string() + "': " + why);
}

// libpng reports through longjmp; nothing here owns anything across a call that may jump but
// the file, closed by its holder after the jump lands back in the caller's frame.
void Write(const Image& image, std::FILE* f) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory");
    }
    // An error in the libpng calls below jumps back here, where the structs are freed and the
    // error becomes a C++ exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write it");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace

Rgb Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    // Rows are packed without padding: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 3 = 27.
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

void WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        Fail(file, "no picture to write");
    File f(std::fopen(file.c_str(), "wb"));
    if (!f)
        Fail(file, "cannot be made");
    try {
        Write(image, f.get());
    } catch (const std::runtime_error& e) {
        // Closed before the removal, since some platforms refuse to delete an open file.
        f.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        Fail(file, e.what());
    }
    // Closed by hand because buffered bytes may be written only now, so a full disk can first show
    // up as a failing fclose.
    if (std::fclose(f.release()) != 0) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        Fail(file, "cannot be written");
    }
}

Image ReadPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        Fail(file, png.message);
    // Asks for three 8-bit channels whatever the file holds, to match the layout of Image::rgb.
    png.format = PNG_FORMAT_RGB;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        Fail(file, png.message);
    }
    return image;
}

}  // namespace app
