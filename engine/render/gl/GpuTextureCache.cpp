/*
 * Keeps one GL texture per image address and hands out its name. Each request stamps the entry
 * with the frame and compares the stored version, pixel pointer, size and channel count with the
 * image, uploading only on a difference; eviction later reads those stamps. A current GL context
 * is needed throughout, destruction included.
 */
#include "engine/render/gl/GpuTextureCache.h"

namespace sf {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [image, entry] : textures)
        glDeleteTextures(1, &entry.texture);
    if (white) glDeleteTextures(1, &white);
}

GLuint GpuTextureCache::Acquire(const Image& image, std::uint64_t frame) {
    // Checked before the map is touched, so a rejected image leaves no entry. A 4 x 2 RGBA image
    // needs at least 32 bytes here, or the upload would read past its pixels.
    if (!image.IsValid() || (image.channels != 1 && image.channels != 4) ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                  static_cast<size_t>(image.channels))
        return 0;
    Entry& e = textures[&image];
    e.lastUsedFrame = frame;
    const bool same = e.texture && e.version == image.version && e.storage == image.pixels.data() &&
                      e.width == image.width && e.height == image.height && e.channels == image.channels;
    if (same) return e.texture;
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // Rows are packed: a 3-pixel one-channel row is 3 bytes, which the default alignment of 4
    // would read as 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = image.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = image.version;
    e.storage = image.pixels.data();
    e.width = image.width;
    e.height = image.height;
    e.channels = image.channels;
    return e.texture;
}

void GpuTextureCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = textures.begin(); it != textures.end();) {
        // With frames = 60, an image last used in frame 100 stays through 160 and goes at 161. The
        // subtraction is unsigned, so frame must not be behind a stored stamp.
        if (frame - it->second.lastUsedFrame > frames) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GpuTextureCache::White() {
    if (white) return white;
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white;
}

} // namespace sf
