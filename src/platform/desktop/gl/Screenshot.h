#pragma once
// Reading a rendered frame back from the GPU and writing it as a PNG (--screenshot, the
// rendering tests).

#include "engine/core/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class Screenshot {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows from the top, four bytes a pixel

        // The pixel at (x, y) counted from the top-left corner; black outside the image.
        engine::Color At(int x, int y) const;
    };

    // The bound framebuffer's (0, 0, width, height), turned the right way up.
    static Image Capture(int width, int height);
    // False (logged) when the file cannot be written.
    static bool SavePng(const Image& image, const std::filesystem::path& path);
};

}  // namespace platform
