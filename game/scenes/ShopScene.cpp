/*
 * Builds the shop from the weapon table, with the table index tying the parts together: weapon k
 * has camera k, row k and gun index 2k. The turntable comes first, because the cameras aim at it
 * and the weapon displays hang on it. The shop's manager, pictures and pager are made before the
 * rows, since each row is entered in all three. Button handlers look their target up at the time
 * of the tap and do nothing when it is gone.
 */
#include "game/scenes/ShopScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/feedback/FloatingText.h"
#include "game/scenes/GameCameras.h"
#include "game/scenes/VirtualCameraSettings.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopPager.h"
#include "game/ui/ShopPictures.h"
#include "game/ui/SkinSelector.h"
#include "game/weapons/GunSelector.h"
#include "game/weapons/WeaponTable.h"

#include <string>

namespace sf::game {
namespace {

using ui::UiFactory;

constexpr float kFarClip = 60.0f;
constexpr float kSway = 28.0f;       // degrees the stand turns either way, so the weapon shows its side
constexpr float kSwayTime = 2.4f;    // seconds one way
// A row is 276 high, so this step leaves a gap of 6 between neighbours.
constexpr float kRowStep = 282.0f; // canvas units between rows
constexpr float kFirstRowY = -150.0f;
constexpr float kActionY = 90.0f;   // the unlock and equip buttons, between the weapon and the rows
constexpr float kPictureSide = 230.0f;
constexpr int kRowsPerPage = 3;

using PanelWidgets::Label;
using PanelWidgets::Place;

// Pins an object to its parent's top left corner, whatever the screen's shape. Offsets run right
// and up, so a place on screen has a negative y: a 150-unit button centred at (115, -115) keeps 40
// units clear of both edges.
void AnchorTopLeft(GameObject& o, Vec2 at) {
    ui::RectTransform& rect = ui::RectTransform::Of(o);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition(at);
}

ui::Image& Decoration(GameObject& parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 at,
                      const Color& color = Colors::white) {
    ui::Image& image = UiFactory::CreateImage(parent, name, sprite, size, color);
    // Pictures lie on top of buttons; if they took raycasts, a tap on the picture would not reach
    // the button below.
    image.raycastTarget = false;
    Place(image.gameObject(), at);
    return image;
}

// The shop's buttons are all made through here, so that each one sounds when tapped.
ui::Button& TappedButton(GameObject& parent, std::string_view name, std::string_view text, Vec2 size,
                         const Color& color) {
    ui::Button& button = UiFactory::CreateButton(parent, name, text, size, color);
    PanelWidgets::SoundTaps(button);
    return button;
}

// The stand the shown weapon sways on, lit from the front and above.
Transform& Stand(Scene& scene) {
    const Palette& colours = Palette::Current();
    scene.System<RenderSettings>().ambientLight = Color(0.55f, 0.55f, 0.62f);
    DirectionalLight& light = scene.CreateGameObject("Directional Light").AddComponent<DirectionalLight>();
    light.SetDirection({-0.6f, -1.0f, 0.4f});
    GameObject& stand = scene.CreateGameObject("Stand");
    TemplateParts::Add(stand, "Base", PrimitiveType::Cylinder, {0.0f, -1.4f, 0.0f}, {3.0f, 0.2f, 3.0f},
                       colours.shopStand);
    // A sibling of the base under the stand, so the base stays still while whatever hangs on the
    // turntable sways.
    GameObject& turntable = scene.CreateGameObject("Turntable", &stand.transform());
    Transform& t = turntable.transform();
    // Starts at one end of the swing. The tween runs from here to +28 degrees and back, 4.8
    // seconds for the round trip; from 0 it would swing to one side only.
    t.SetLocalRotation(EulerToQuat({0.0f, -kSway, 0.0f}));
    Tweens::LocalRotate(t, {0.0f, kSway, 0.0f}, kSwayTime).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    return t;
}

// One camera per row, far enough back for that weapon's length; the first is live.
void Cameras(Scene& scene, const WeaponTable& table, Transform& stand) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.background = CameraBackground::Gradient;
    camera.backgroundColor = Palette::Current().shopBackdrop;
    camera.backgroundTopColor = Palette::Current().shopBackdropTop;
    camera.farClipPlane = kFarClip;
    // The main camera carries the brain, while the settings collected below describe the virtual
    // cameras it can switch between.
    cameraObject.AddComponent<CameraBrain>();
    std::vector<VirtualCameraSettings> cameras;
    for (const WeaponDef& weapon : table.weapons) {
        VirtualCameraSettings s;
        s.name = weapon.name + " Camera";
        // Far enough that the weapon spans most of the screen's width, seen from its right side.
        const float reach = std::max(weapon.length, 1.0f) * 3.5f + 1.0f;
        // For a weapon of length 2 the reach is 2 * 3.5 + 1 = 8, which puts the camera at (7.6,
        // 2.24, -1.6) from the turntable, aimed 1.68 below it. Anything shorter than 1 is treated
        // as 1 and gets a reach of 4.5, so the camera never comes too close.
        s.followOffset = Vec3(reach * 0.95f, reach * 0.28f, -reach * 0.2f);
        s.aimOffset = Vec3(0.0f, -0.21f * reach, 0.0f); // below the stand: the weapon sits high, over the rows
        s.fieldOfView = 50.0f;
        s.blendTime = 0.4f;
        cameras.push_back(s);
    }
    // The target passed in is the turntable. The offsets are in world axes, so the view holds
    // still while the weapon sways.
    GameCameras::Build(scene, cameras, kFarClip, stand);
}

// The parts of one version tile that Row has to wire up. The scene objects own them; these
// pointers are only borrowed, and Version fills all four before returning, so Row uses them
// unchecked.
struct VersionRefs {
    ui::Button* button = nullptr;
    ui::Image* picture = nullptr;
    GameObject* locked = nullptr;
    GameObject* equipped = nullptr;
};

// Makes one tile of a row, a square button with a picture, a lock and an equipped mark. Lock and
// mark start hidden and are handed to the row's selector through the result.
VersionRefs Version(GameObject& row, std::string_view name, float x, const Color& color) {
    VersionRefs refs;
    ui::Button& button = TappedButton(row, name, "", {SkinSelector::kUnselectedSize, SkinSelector::kUnselectedSize}, color);
    button.colors.disabled = Palette::Current().shopLocked; // a locked row reads as locked as a whole
    Place(button.gameObject(), {x, 0.0f});
    GameObject& o = button.gameObject();
    // Begins as a star; Row passes the image on to ShopPictures together with its weapon.
    ui::Image& picture = Decoration(o, "Picture", "star", {kPictureSide, kPictureSide}, {0.0f, 0.0f});
    picture.preserveAspect = true;
    refs.picture = &picture;
    refs.locked = &Decoration(o, "Locked", "lock", {110.0f, 110.0f}, {0.0f, 0.0f}).gameObject();
    refs.locked->SetActive(false);
    // An empty rect holds both the badge and the check, so a single SetActive shows or hides them
    // together.
    GameObject& equipped = UiFactory::CreateRect(o, "Equipped", {84.0f, 84.0f});
    Place(equipped, {105.0f, 105.0f});
    Decoration(equipped, "Badge", "circle", {84.0f, 84.0f}, {0.0f, 0.0f}, Palette::Current().shopEquipped);
    Decoration(equipped, "Check", "check", {56.0f, 56.0f}, {0.0f, 0.0f});
    equipped.SetActive(false);
    refs.equipped = &equipped;
    refs.button = &button;
    return refs;
}

// Builds the card for weapon k: its name on the left, then the plain and the skinned tile. The
// tiles are connected to a SkinSelector, which is returned for the shop and the pager to keep.
SkinSelector& Row(GameObject& list, size_t k, const WeaponTable& table, ShopPictures& pictures) {
    const Palette& colours = Palette::Current();
    const WeaponDef& plain = table.weapons[k];
    // When the skin list is shorter than the weapon list, the second tile is pictured with the
    // plain weapon instead of reading past the end.
    const WeaponDef& skin = k < table.skins.size() ? table.skins[k] : plain;
    GameObject& row = UiFactory::CreatePanel(list, plain.name, {1040.0f, 276.0f}, colours.shopCard);
    // The card is only a background and takes no taps of its own.
    row.GetComponent<ui::Image>()->raycastTarget = false;
    // The position restarts on each page: rows 0, 1 and 2 sit at -150, -432 and -714, and row 3 is
    // back at -150. Rows of different pages therefore share places, and the pager has to show one
    // page at a time.
    Place(row, {0.0f, kFirstRowY - kRowStep * static_cast<float>(k % kRowsPerPage)});
    SkinSelector& selector = row.AddComponent<SkinSelector>();
    // Counts in twos because a row covers two versions: row 0 has 0, row 1 has 2, row 2 has 4. The
    // camera index counts rows, so the two must not be mixed up.
    selector.gunIndex = static_cast<int>(2 * k);
    selector.vcamIndex = static_cast<int>(k);
    ui::Text& name = Label(row, "Gun Type", plain.name, 60.0f, {380.0f, 200.0f}, {-310.0f, 0.0f});
    name.SetAutoSize(true, 36.0f, 60.0f);
    selector.gunTypeText = name;

    // Despite the names, the tiles stand side by side: "up" is the plain version at x 60, "down"
    // the skinned one at x 370.
    const VersionRefs up = Version(row, "Plain", 60.0f, colours.shopSlot);
    const VersionRefs down = Version(row, "Skin", 370.0f, colours.shopSlotSkin);
    selector.upButton = *up.button;
    selector.downButton = *down.button;
    selector.upButtonLockedImage = *up.locked;
    selector.downButtonLockedImage = *down.locked;
    selector.upButtoncontent = {up.picture->gameObject()};
    selector.downButtoncontent = {down.picture->gameObject()};
    selector.upButtonEquippedObject = *up.equipped;
    selector.downButtonEquippedObject = *down.equipped;
    // Only the skinned tile gets a video badge. The selector holds the whole badge, so back and
    // symbol are switched together.
    GameObject& badge = UiFactory::CreateRect(down.button->gameObject(), "Video Badge", {96.0f, 96.0f});
    Place(badge, {-95.0f, -95.0f});
    Decoration(badge, "Back", "circle", {96.0f, 96.0f}, {0.0f, 0.0f}, colours.buttonVideo);
    Decoration(badge, "Video", "video", {64.0f, 64.0f}, {0.0f, 0.0f});
    selector.rewardedVideoVisualContent = badge;
    pictures.Add(plain, *up.picture);
    pictures.Add(skin, *down.picture);

    // The handlers keep a Ref instead of the bare reference, so a tap after the selector is gone
    // finds null. They pass 0 for the plain version and 1 for the skin.
    const Ref<SkinSelector> ref(selector);
    up.button->onClick.Subscribe([ref] {
        if (SkinSelector* s = ref.Get()) s->SelectSkin(0);
    });
    down.button->onClick.Subscribe([ref] {
        if (SkinSelector* s = ref.Get()) s->SelectSkin(1);
    });
    return selector;
}

// Creates the unlock and equip buttons at the same spot and gives both to the shop manager. They
// cover each other, so only one should be active at a time.
void ActionButtons(GameObject& canvas, ShopManager& shop) {
    const Palette& colours = Palette::Current();
    ui::Button& unlock = TappedButton(canvas, "Claim Skin", "", {560.0f, 160.0f}, colours.buttonVideo);
    Place(unlock.gameObject(), {0.0f, kActionY});
    Decoration(unlock.gameObject(), "Video", "video", {96.0f, 96.0f}, {-190.0f, 0.0f});
    Label(unlock.gameObject(), "Text", "UNLOCK", 76.0f, {380.0f, 140.0f}, {50.0f, 0.0f});
    unlock.onClick.Subscribe([] {
        if (ShopManager* s = ShopManager::Instance()) s->UnlockLockedGun();
    });
    shop.claimRVButton = unlock;
    ui::Button& equip = TappedButton(canvas, "Equip", "EQUIP", {560.0f, 160.0f}, colours.buttonAction);
    Place(equip.gameObject(), {0.0f, kActionY});
    equip.onClick.Subscribe([] {
        if (ShopManager* s = ShopManager::Instance()) s->EquipSelectedGun();
    });
    shop.equipButton = equip;
}

void Pages(GameObject& canvas, ShopPager& pager) {
    const Color& quiet = Palette::Current().buttonQuiet;
    // Follows from the row constants: -150 - 3 * 282 + 90 = -906, below the third row at -714.
    // Changing the rows per page or the step moves the page controls along.
    const float y = kFirstRowY - kRowStep * static_cast<float>(kRowsPerPage) + 90.0f; // under the last row
    ui::Button& back = TappedButton(canvas, "Previous Page", "", {150.0f, 100.0f}, quiet);
    Place(back.gameObject(), {-300.0f, y});
    // The same chevron as on the next button, turned half a circle to point the other way.
    Decoration(back.gameObject(), "Arrow", "chevron", {72.0f, 72.0f}, {0.0f, 0.0f}).transform().SetLocalRotation(
        EulerToQuat({0.0f, 0.0f, 180.0f}));
    ui::Button& next = TappedButton(canvas, "Next Page", "", {150.0f, 100.0f}, quiet);
    Place(next.gameObject(), {300.0f, y});
    Decoration(next.gameObject(), "Arrow", "chevron", {72.0f, 72.0f}, {0.0f, 0.0f});
    // A first text only; the pager holds the label so that it can write the real page numbers.
    pager.pageText = Label(canvas, "Page", "1 / 1", 56.0f, {300.0f, 100.0f}, {0.0f, y});
    const Ref<ShopPager> ref(pager);
    back.onClick.Subscribe([ref] {
        if (ShopPager* p = ref.Get()) p->Previous();
    });
    next.onClick.Subscribe([ref] {
        if (ShopPager* p = ref.Get()) p->Next();
    });
}

void Header(GameObject& canvas) {
    ui::Button& back = TappedButton(canvas, "Back", "", {150.0f, 150.0f}, Palette::Current().buttonQuiet);
    AnchorTopLeft(back.gameObject(), {115.0f, -115.0f});
    Decoration(back.gameObject(), "Arrow", "chevron", {80.0f, 80.0f}, {0.0f, 0.0f}).transform().SetLocalRotation(
        EulerToQuat({0.0f, 0.0f, 180.0f}));
    // Loads by name, so the text must match the name the game scene is registered under.
    back.onClick.Subscribe([] { SceneManager::LoadScene("Game"); });
    ui::Text& title = UiFactory::CreateLabel(canvas, "Title", "SHOP", 110.0f, {600.0f, 150.0f});
    title.raycastTarget = false;
    title.color = Palette::Current().gold;
    ui::RectTransform& rect = ui::RectTransform::Of(title.gameObject());
    // Anchored to the middle of the top edge, so the title stays level with the back button on any
    // screen height.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -115.0f});
}

} // namespace

void ShopScene::Build(Scene& scene) {
    const WeaponTable& table = WeaponTable::Load(Application::contentFolder());
    Transform& turntable = Stand(scene);
    Cameras(scene, table, turntable);
    scene.CreateGameObject("Audio").AddComponent<AudioManager>();

    GameObject& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    Header(canvas);
    // The displays are built on the turntable, which makes the shown weapon sway with it.
    GunSelector::Create(canvas).BuildDisplays(table, turntable);

    GameObject& shopObject = scene.CreateGameObject("Shop");
    ShopManager& shop = shopObject.AddComponent<ShopManager>();
    ShopPictures& pictures = shopObject.AddComponent<ShopPictures>();
    ShopPager& pager = shopObject.AddComponent<ShopPager>();
    // Must be the same number Row uses for its positions; otherwise rows on one page would overlap
    // or leave gaps.
    pager.rowsPerPage = kRowsPerPage;
    GameObject& list = UiFactory::CreateFullScreen(canvas, "Rows");
    for (size_t k = 0; k < table.weapons.size(); ++k) {
        SkinSelector& row = Row(list, k, table, pictures);
        // Selectors and pager rows are added in table order, so position k in either list belongs
        // to weapon k.
        shop.skinSelectors.emplace_back(row);
        pager.rows.emplace_back(row.gameObject());
    }
    ActionButtons(canvas, shop);
    Pages(canvas, pager);
    FloatingText::Create(UiFactory::CreateCanvas(scene, "Notices Canvas", 10));
}

} // namespace sf::game
