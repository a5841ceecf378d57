#pragma once
// Images on the GPU. An image is known by its address; it is uploaded again when its version,
// size or pixel storage changed, and freed after going unused for a while. One-channel images
// become R8 textures: shaders read them as alpha (or as a glyph field).

#include "engine/core/Image.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <unordered_map>

namespace sf {

class GpuTextureCache {
public:
    GpuTextureCache() { textures.reserve(64); }
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The texture of a valid image, else 0.
    GLuint Acquire(const Image& image, std::uint64_t frame);
    void EvictUnused(std::uint64_t frame, std::uint64_t frames);

    // A 1 x 1 white texture, for draws without one.
    GLuint White();

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t version = 0;
        const void* storage = nullptr;
        int width = 0, height = 0, channels = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<const Image*, Entry> textures;
    GLuint white = 0;
};

} // namespace sf
