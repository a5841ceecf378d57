/*
 * Holds the fixed table of quality levels and turns the index stored in the current RenderContext
 * into a row of it. Setting a level only writes that index; users see the new row when they next
 * ask for it.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <array>
#include <string>

namespace sf {
namespace {

// Multisampling is by far the dearest item on a software rasteriser, so only the top level has it.
constexpr std::array<QualityLevel, 4> kLevels{{
    {"Very Low", false, 0, false, 0.0f, 1},
    {"Low", true, 1024, false, 40.0f, 1},
    {"Medium", true, 2048, true, 60.0f, 1},
    {"High", true, 2048, true, 60.0f, 4},
}};

} // namespace

std::span<const QualityLevel> QualitySettings::levels() noexcept {
    return kLevels;
}

int QualitySettings::GetQualityLevel() noexcept {
    return RenderContext::Current().qualityLevel;
}

// The stored index is kept inside the table, 7 becoming 3 and -1 becoming 0, because current()
// uses it without a check.
void QualitySettings::SetQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, count() - 1);
    if (clamped != level)
        Log::Warning("Quality level " + std::to_string(level) + " does not exist; using " +
                     std::to_string(clamped));
    RenderContext::Current().qualityLevel = clamped;
}

const QualityLevel& QualitySettings::current() noexcept {
    return kLevels[static_cast<size_t>(RenderContext::Current().qualityLevel)];
}

std::string_view QualitySettings::name(int level) noexcept {
    if (level < 0 || level >= count()) return {};
    return kLevels[static_cast<size_t>(level)].name;
}

} // namespace sf
