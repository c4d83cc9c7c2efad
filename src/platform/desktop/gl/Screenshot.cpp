#include "platform/desktop/gl/Screenshot.h"

#include "engine/core/Log.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace platform {

namespace {

// stb's encoder tries five row filters on every row and keeps the best guess, which costs
// more than the compression itself. Our frames are mostly flat colour, where no filter at all
// compresses as well or better, and its lowest effort level loses a few per cent of size.
constexpr int kPngFilterNone = 0;
constexpr int kPngCompressionLevel = 1;

bool IsOpaque(const Screenshot::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace

engine::Color Screenshot::Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::Black();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Screenshot::Image Screenshot::Capture(int width, int height) {
    Image image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.rgba.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom; images start at the top.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* top = &image.rgba[static_cast<std::size_t>(y) * stride];
        std::uint8_t* bottom = &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * stride];
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    // The frame is opaque even where the framebuffer kept no alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::SavePng(const Image& image, const std::filesystem::path& path) {
    if (image.width <= 0 || image.height <= 0) {
        engine::Log::Error("screenshot '{}': there is no image to write", path.string());
        return false;
    }
    stbi_write_force_png_filter = kPngFilterNone;
    stbi_write_png_compression_level = kPngCompressionLevel;
    // Encoded in memory and written by us: stb's own file writer never checks the writes or the
    // close, so a full disk or /dev/full would pass for a written picture.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    int encoded = 0;
    if (IsOpaque(image)) {
        // A quarter less to compress: the alpha channel says nothing.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
        for (std::size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) std::memcpy(&rgb[o], &image.rgba[i], 3);
        encoded = stbi_write_png_to_func(append, &png, image.width, image.height, 3, rgb.data(), image.width * 3);
    } else {
        encoded = stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    }
    if (!encoded) {
        engine::Log::Error("screenshot '{}' could not be encoded", path.string());
        return false;
    }
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        engine::Log::Error("screenshot '{}' could not be written: {}", path.string(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
