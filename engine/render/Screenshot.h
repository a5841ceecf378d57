#pragma once
// Reading the window's picture back, and saving and loading pictures as PNG files.

#include "engine/core/Image.h"

#include <string>

namespace sf {

class Screenshot {
public:
    // The current GL context's window framebuffer, width x height pixels from the lower left,
    // into `out` as RGBA with row 0 at the top. False without a context or a picture.
    [[nodiscard]] static bool Capture(int width, int height, Image& out);
    // False (logged) when the image is not valid or the file cannot be written.
    [[nodiscard]] static bool SavePng(const Image& image, const std::string& path);
    // A PNG file as RGBA, row 0 at the top. False when it cannot be read as one.
    [[nodiscard]] static bool LoadPng(const std::string& path, Image& out);
};

} // namespace sf
