/*
 * Assembles widgets as small trees of game objects: a rect is made under a parent, given an image,
 * a label or a control, and the object or its main component is returned for the caller to wire
 * up. CreateRect gives fixed sizes and CreateFullScreen follows the parent; the other widgets are
 * built on these two. Both kinds of button share ButtonFace and differ only in the component added
 * last. New objects go into the parent's own scene.
 */
#include "engine/ui/UiFactory.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"

namespace sf::ui {

GameObject& UiFactory::CreateCanvas(Scene& scene, std::string_view name, int sortOrder) {
    // A second canvas in the same scene finds the event system made with the first and adds none.
    if (!scene.Find<EventSystem>(true)) scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& root = scene.CreateGameObject(std::string(name));
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    return root;
}

GameObject& UiFactory::CreateRect(GameObject& parent, std::string_view name, Vec2 size) {
    GameObject& o = parent.scene().CreateGameObject(std::string(name), &parent.transform());
    RectTransform::Of(o).SetSizeDelta(size);
    return o;
}

GameObject& UiFactory::CreateFullScreen(GameObject& parent, std::string_view name) {
    GameObject& o = parent.scene().CreateGameObject(std::string(name), &parent.transform());
    RectTransform& rect = RectTransform::Of(o);
    // With the anchors at the parent's opposite corners the size delta counts from the parent's
    // size, so zero means exactly as large, and the rect follows when the parent is resized.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return o;
}

GameObject& UiFactory::CreatePanel(GameObject& parent, std::string_view name, Vec2 size, const Color& color) {
    GameObject& o = CreateRect(parent, name, size);
    Image& face = o.AddComponent<Image>();
    face.sprite = SpriteKit::Get("panel");
    // Sliced drawing stretches the middle of the sprite and leaves its corners alone, so panels of
    // different sizes keep the same rounding.
    face.type = Image::Type::Sliced;
    face.color = color;
    return o;
}

Image& UiFactory::CreateImage(GameObject& parent, std::string_view name, std::string_view sprite, Vec2 size,
                              const Color& color) {
    GameObject& o = CreateRect(parent, name, size);
    Image& image = o.AddComponent<Image>();
    image.sprite = SpriteKit::Get(sprite);
    image.color = color;
    return image;
}

Text& UiFactory::CreateLabel(GameObject& parent, std::string_view name, std::string_view text, float fontSize, Vec2 size) {
    GameObject& o = CreateRect(parent, name, size);
    Text& label = o.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    label.SetText(text);
    return label;
}

namespace {

// A rounded face with one label line that shrinks to fit, however long the translation.
GameObject& ButtonFace(GameObject& parent, std::string_view name, std::string_view label, Vec2 size,
                       const Color& color) {
    GameObject& o = UiFactory::CreateRect(parent, name, size);
    Image& face = o.AddComponent<Image>();
    face.sprite = SpriteKit::Get("button");
    face.type = Image::Type::Sliced;
    face.color = color;
    // A button of 480 by 160 gets a label box 432 wide and a font of 72 that may shrink to 32.
    Text& text = UiFactory::CreateLabel(o, "Label", label, size.y * 0.45f, size - Vec2(size.y * 0.3f, 0.0f));
    text.SetWordWrap(false);
    text.SetAutoSize(true, size.y * 0.2f, size.y * 0.45f);
    return o;
}

} // namespace

Button& UiFactory::CreateButton(GameObject& parent, std::string_view name, std::string_view label, Vec2 size,
                                const Color& color) {
    return ButtonFace(parent, name, label, size, color).AddComponent<Button>();
}

RepeatButton& UiFactory::CreateRepeatButton(GameObject& parent, std::string_view name, std::string_view label,
                                            Vec2 size, const Color& color) {
    return ButtonFace(parent, name, label, size, color).AddComponent<RepeatButton>();
}

Image& UiFactory::CreateFillBar(GameObject& parent, std::string_view name, Vec2 size, const Color& fill,
                                const Color& track) {
    GameObject& bar = CreatePanel(parent, name, size, track);
    // The fill is centred and 16 units smaller each way, which leaves 8 units of track showing on
    // every side: a bar of 400 by 60 holds a fill of 384 by 44.
    Image& image = CreateImage(bar, "Fill", "panel", size - Vec2(16.0f), fill);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    return image;
}

Slider& UiFactory::CreateSlider(GameObject& parent, std::string_view name, Vec2 size, const Color& fill) {
    GameObject& track = CreatePanel(parent, name, size, Color(0.0f, 0.0f, 0.0f, 0.45f));
    GameObject& area = CreateFullScreen(track, "Fill Area");
    // On a stretched rect a negative delta is an inset, here 8 units a side whatever the track's
    // size. The margin sits on this area and not on the fill, so moving the fill's own rect leaves
    // it intact.
    RectTransform::Of(area).SetSizeDelta({-16.0f, -16.0f});
    GameObject& fillObject = CreateFullScreen(area, "Fill");
    Image& fillImage = fillObject.AddComponent<Image>();
    fillImage.sprite = SpriteKit::Get("panel");
    fillImage.type = Image::Type::Sliced;
    fillImage.color = fill;
    // The fill lies over the track; letting pointers through leaves them to the track, which
    // carries the Slider.
    fillImage.raycastTarget = false;
    Slider& slider = track.AddComponent<Slider>();
    slider.fillRect = RectTransform::Of(fillObject);
    return slider;
}

Joystick& UiFactory::CreateJoystick(GameObject& parent, std::string_view name, float diameter) {
    Image& pad = CreateImage(parent, name, "circle", Vec2(diameter), Color(0.0f, 0.0f, 0.0f, 0.3f));
    // Neither rim nor knob takes pointers, so a touch on them reaches the pad, where the Joystick
    // sits.
    CreateImage(pad.gameObject(), "Rim", "ring", Vec2(diameter), Color(1.0f, 1.0f, 1.0f, 0.6f)).raycastTarget = false;
    Image& knob = CreateImage(pad.gameObject(), "Knob", "circle", Vec2(diameter * 0.4f), Color(1.0f, 1.0f, 1.0f, 0.9f));
    knob.raycastTarget = false;
    Joystick& stick = pad.gameObject().AddComponent<Joystick>();
    stick.handle = RectTransform::Of(knob.gameObject());
    // In shares of the diameter, the knob's radius is 0.2 and its travel 0.6 of the pad's 0.5,
    // which is 0.3; together they make 0.5. A knob of another size needs another range.
    stick.handleRange = 0.6f; // the knob's rim stops at the pad's
    return stick;
}

} // namespace sf::ui
