/*
 * Moves pictures between the window's framebuffer, an Image in memory and PNG files. A capture
 * reads the framebuffer as RGBA and then reverses the rows, so that pictures in memory start at
 * the top as PNG files do. Saving and loading therefore pass rows to and from stb in their
 * existing order.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

// The one place stb is compiled: its code trips our warnings, not our code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace sf {
namespace {

// GL rows start at the bottom; images start at the top.
void FlipRows(Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.channels);
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows in pairs through one spare row. With height 5 it swaps 0 with 4 and 1 with 3, and
    // the middle row stays where it is.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* top = image.At(0, y);
        std::uint8_t* bottom = image.At(0, image.height - 1 - y);
        std::copy_n(top, rowBytes, row.data());
        std::copy_n(bottom, rowBytes, top);
        std::copy_n(row.data(), rowBytes, bottom);
    }
}

} // namespace

bool Screenshot::Capture(int width, int height, Image& out) {
    if (width <= 0 || height <= 0) return false;
    out.width = width;
    out.height = height;
    out.channels = 4;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Framebuffer 0 is the window's own; whatever was bound for reading before is not restored.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // On this failure `out` already has its new size, but its version has not been raised.
    if (glGetError() != GL_NO_ERROR) return false;
    FlipRows(out);
    ++out.version;
    return true;
}

bool Screenshot::SavePng(const Image& image, const std::string& path) {
    if (!image.IsValid() || (image.channels != 1 && image.channels != 3 && image.channels != 4)) {
        Log::Error("Screenshot: no picture to save to " + path);
        return false;
    }
    const int stride = image.width * image.channels;
    if (!stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                        stride)) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

bool Screenshot::LoadPng(const std::string& path, Image& out) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` receives the file's
    // own count and is not needed.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    out = Image(width, height, 4);
    std::copy_n(pixels, out.pixels.size(), out.pixels.data());
    stbi_image_free(pixels);
    return true;
}

} // namespace sf
