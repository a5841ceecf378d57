#pragma once
// A new engine per test, with one canvas on a 1080 × 1920 screen (one canvas unit
// per pixel unless a test changes the screen), and helpers to build UI trees and read draw lists.

#include "engine/core/DrawList2D.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::ui::test {

class UiTest : public sf::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& root = scene().CreateGameObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        canvas->SetScreenSize({1080.0f, 1920.0f});
        canvas->UpdateLayout();
    }

    // A UI object under `parent` (the canvas when null) with its rect set.
    RectTransform& Element(const char* name, Vec2 size, Vec2 anchoredPosition = {0.0f, 0.0f},
                           Transform* parent = nullptr) {
        GameObject& o = scene().CreateGameObject(name, parent ? parent : &canvas->transform());
        RectTransform& rt = RectTransform::Of(o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    // One frame: input first, then the scene's hooks, as the frame loop runs them.
    static void Frame(float dt = 1.0f / 60.0f) {
        Input::BeginFrame();
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    static void PressAt(Vec2 pixel, int id = 1) {
        Input::events().PointerDown(id, pixel);
        Frame();
    }
    static void MoveTo(Vec2 pixel, int id = 1) {
        Input::events().PointerMove(id, pixel);
        Frame();
    }
    static void ReleaseAt(Vec2 pixel, int id = 1) {
        Input::events().PointerUp(id, pixel);
        Frame();
    }
    static void Tap(Vec2 pixel) {
        PressAt(pixel);
        ReleaseAt(pixel);
    }

    DrawList2D& Build() {
        Canvas::BuildAll(list);
        return list;
    }

    Canvas* canvas = nullptr;
    DrawList2D list;
};

// Area covered by a command's triangles, in square pixels.
inline float CoveredArea(const DrawList2D& list, const DrawCommand2D& command) {
    float area = 0.0f;
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 3) {
        const Vec2 a = list.vertices[list.indices[i]].position;
        const Vec2 b = list.vertices[list.indices[i + 1]].position;
        const Vec2 c = list.vertices[list.indices[i + 2]].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

inline float CoveredArea(const DrawList2D& list) {
    float area = 0.0f;
    for (const DrawCommand2D& c : list.commands)
        area += CoveredArea(list, c);
    return area;
}

} // namespace sf::ui::test
