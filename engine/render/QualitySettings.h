#pragma once
// The engine's quality levels, lowest first: "Very Low" draws no shadows and no multisampling,
// "Low" hard shadows, "Medium" soft shadows, "High" soft shadows with 4x multisampling.
// The level set is kept in the engine's RenderContext; readable without a GPU.

#include <span>
#include <string_view>

namespace sf {

struct QualityLevel {
    std::string_view name;
    bool shadows = false;
    int shadowMapSize = 0;       // texels per side
    bool softShadows = false;    // filtered over several taps rather than one
    float shadowDistance = 0.0f; // scene units from the camera that receive shadows
    int msaaSamples = 1;         // 1: none
};

class QualitySettings {
public:
    [[nodiscard]] static std::span<const QualityLevel> levels() noexcept;
    [[nodiscard]] static int count() noexcept { return static_cast<int>(levels().size()); }
    [[nodiscard]] static int GetQualityLevel() noexcept;
    // Out of range is clamped (and logged).
    static void SetQualityLevel(int level);
    [[nodiscard]] static const QualityLevel& current() noexcept;
    [[nodiscard]] static std::string_view name(int level) noexcept; // empty out of range
};

} // namespace sf
