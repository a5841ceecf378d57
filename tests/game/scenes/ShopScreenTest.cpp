// The shop as the player sees it on a 540 x 960 phone, drawn offscreen: the equipped weapon turns
// on its stand between its name and the equip button, each row of the first page shows its two
// versions pictured from their models, and a locked row is a dim silhouette beside a lit one.
// The picture is written to the test's own folder (shop.png) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Image.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ShopScene.h"
#include "game/ui/ShopManager.h"
#include "game/ui/SkinSelector.h"
#include "game/weapons/GunSelector.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenScreenTest.h"

namespace sf::game::test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ShopScreenTest : public OffscreenScreenTest<GameTest, kWidth, kHeight> {
protected:
    void SetUp() override {
        OffscreenScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
        script.ScreenSize(AtFrame(0), kWidth, kHeight);
        Input::SetSource(&script);
        SceneRenderer::SetMain(renderer.get());
    }
    void TearDown() override {
        if (!context) return;
        SceneRenderer::SetMain(nullptr);
        Input::SetSource(nullptr);
        OffscreenScreenTest::TearDown();
        Camera::SetScreenSize(540, 960);
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            Frame();
        }
    }
    // Mean brightness (0..255) of the pixels under `rect`, row 0 at the top.
    static float Brightness(const Image& picture, const ui::RectTransform& rect) {
        const std::array<Vec3, 4> corners = rect.GetWorldCorners();
        const int x0 = static_cast<int>(corners[0].x), x1 = static_cast<int>(corners[2].x);
        const int y0 = kHeight - static_cast<int>(corners[2].y), y1 = kHeight - static_cast<int>(corners[0].y);
        double sum = 0;
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x) {
                const std::uint8_t* p = picture.At(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++count;
            }
        return count > 0 ? static_cast<float>(sum / count) : 0.0f;
    }
    // Screen height (from the top) of a rect's centre and of its top edge.
    static float CentreY(const ui::RectTransform& rect) {
        const std::array<Vec3, 4> corners = rect.GetWorldCorners();
        return static_cast<float>(kHeight) - 0.5f * (corners[0].y + corners[1].y);
    }
    static float TopY(const ui::RectTransform& rect) {
        return static_cast<float>(kHeight) - rect.GetWorldCorners()[1].y;
    }

    ScriptedInput script;
};

TEST_F(ShopScreenTest, TheWeaponTheRowsAndTheLocksReadAtAGlance) {
    Prefs::SetInt("FillableCurrentWeaponIndex", 1); // rows 0 and 1 reached, row 2 locked
    Prefs::SetString("WeaponSelectionData", R"({"weaponFlags":[0,1],"isSkinUnlockedFlags":[0,1]})");
    SceneManager::Register("Shop", ShopScene::Build);
    SceneManager::LoadScene("Shop");
    SceneManager::EndFrame();
    Run(90); // a picture a frame, then the stand turns a while
    ShopManager& shop = *ShopManager::Instance();
    shop.skinSelectors[1]->SelectSkin(0); // the plain Revolver, its skin equipped: the equip button shows
    Run(30);
    const Image full = Draw();
    const std::string folder = ::testing::TempDir() + "/ShopScreenTest";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Screenshot::SavePng(full, folder + "/shop.png"));

    for (int row = 0; row < 3; ++row) {
        const SkinSelector& r = *shop.skinSelectors[static_cast<size_t>(row)];
        for (const Ref<GameObject>& content : {r.upButtoncontent.front(), r.downButtoncontent.front()})
            EXPECT_TRUE(content->GetComponent<ui::Image>()->sprite.image) << "row " << row << " pictured from its model";
    }
    const float lit = Brightness(full, ui::RectTransform::Of(shop.skinSelectors[0]->upButton->gameObject()));
    const float dim = Brightness(full, ui::RectTransform::Of(shop.skinSelectors[2]->upButton->gameObject()));
    EXPECT_LT(dim, lit * 0.7f) << "the locked row stands out as locked";

    // The shown weapon: hiding it must change the screen between its name and the equip button.
    GunSelector& display = *GunSelector::Instance();
    const float nameY = CentreY(ui::RectTransform::Of(display.gunNameDisplayText->gameObject()));
    ASSERT_TRUE(shop.equipButton->gameObject().activeSelf());
    const float buttonY = TopY(ui::RectTransform::Of(shop.equipButton->gameObject()));
    GameObject& shown = *display.guns[2];
    ASSERT_TRUE(shown.activeSelf()) << "the plain Revolver is inspected";
    shown.SetActive(false);
    const Image without = Draw();
    shown.SetActive(true);
    int changedRows = 0, changedBetween = 0;
    for (int y = 0; y < kHeight; ++y) {
        bool changed = false;
        for (int x = 0; x < kWidth && !changed; ++x) {
            const std::uint8_t* p = full.At(x, y);
            const std::uint8_t* q = without.At(x, y);
            changed = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
        changedRows += changed ? 1 : 0;
        changedBetween += changed && static_cast<float>(y) > nameY && static_cast<float>(y) < buttonY ? 1 : 0;
    }
    EXPECT_GT(changedRows, kHeight / 10) << "the weapon is drawn large enough to read";
    EXPECT_EQ(changedBetween, changedRows) << "the weapon stays between its name and the button";
}

} // namespace
} // namespace sf::game::test
