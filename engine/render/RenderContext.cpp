/*
 * Keeps one process-wide pointer to the attached settings, without owning them; Current() asserts
 * that Attach() came first.
 */
#include "engine/render/RenderContext.h"

#include <cassert>

namespace sf {
namespace {

RenderContext* current = nullptr;

} // namespace

RenderContext& RenderContext::Current() noexcept {
    assert(current && "make an Engine before rendering");
    return *current;
}

void RenderContext::Attach(RenderContext* context) noexcept { current = context; }

} // namespace sf
