/*
 * Builds the designer's canvas once and afterwards updates it in place. Build lays out the
 * palette, tool bar and inspector and keeps references to the parts that change. Clicks leave
 * through the stored actions, so the panels never edit the document themselves. Refresh carries
 * data the other way, writing the model's selection, field values and the status line into the
 * kept parts. The open-error overlay is made on demand on the same canvas, so Build has to run
 * before ShowOpenError has anywhere to draw.
 */
#include "tools/designer/DesignerPanels.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tools/designer/LevelEditModel.h"

namespace sf::designer {
namespace {

using ui::RectTransform;
using ui::UiFactory;

const Color kPanel(0.1f, 0.12f, 0.2f, 0.97f);
const Color kTool(0.16f, 0.62f, 1.0f, 1.0f);
const Color kKind(0.26f, 0.3f, 0.45f, 1.0f);
const Color kArmed(1.0f, 0.68f, 0.1f, 1.0f);
const Color kSave(0.3f, 0.78f, 0.35f, 1.0f);

// Places `o` by its top-left corner at `at` from the top-left of its parent.
void TopLeft(GameObject& o, Vec2 at) {
    // Anchors and pivot both sit at the parent's top-left corner, where y grows upwards, so the
    // downward offset is negated: {14, 8} becomes an anchored position of (14, -8), 8 units below
    // the top edge.
    RectTransform& r = RectTransform::Of(o);
    r.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r.SetPivot({0.0f, 1.0f});
    r.SetAnchoredPosition({at.x, -at.y});
}

// Makes a panel that clings to the left or right edge of the canvas. Both x anchors are the same
// edge, so the width is fixed, while the y anchors run from 0 to 1 and stretch it from bottom to
// top. On a stretched axis the size delta is added to the parent's size, so a height of 0 means
// exactly as tall as the canvas.
GameObject& SidePanel(GameObject& canvas, const char* name, float width, bool right) {
    GameObject& panel = UiFactory::CreatePanel(canvas, name, {width, 0.0f}, kPanel);
    RectTransform& r = RectTransform::Of(panel);
    const float side = right ? 1.0f : 0.0f;
    r.SetAnchors({side, 0.0f}, {side, 1.0f});
    r.SetPivot({side, 0.5f});
    r.SetAnchoredPosition({0.0f, 0.0f});
    r.SetSizeDelta({width, 0.0f});
    return panel;
}

// Both `box` and `at` are in canvas units; `at` runs right and down from the parent's top-left
// corner, as in TopLeft. Text longer than the box is wide wraps.
ui::Text& Label(GameObject& parent, const char* name, const std::string& text, float size, Vec2 box, Vec2 at) {
    ui::Text& label = UiFactory::CreateLabel(parent, name, text, size, box);
    label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    label.SetWordWrap(true);
    TopLeft(label.gameObject(), at);
    return label;
}

// Drops the decimals when the value is within a millionth of a whole number, so float noise
// doesn't show: 30 gives "30", while 2.5 gives "2.50".
std::string Number(double value) {
    char text[32];
    if (std::abs(value - std::round(value)) < 1e-6) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Flags come first, then named choices, then plain numbers. A choice's index is its distance from
// the field's minimum: with min 2, a value of 3 shows choices[1]. A field without choices, or a
// value outside its list, falls through to the number.
std::string Shown(const FieldValue& f) {
    if (f.isFlag) return f.value != 0.0 ? "on" : "off";
    const double choice = f.value - f.min;
    if (choice >= 0 && choice < static_cast<double>(f.choices.size())) return f.choices[static_cast<size_t>(choice)];
    return Number(f.value);
}

void Recolour(ui::Button& button, const Color& color) {
    if (auto* face = button.GetComponent<ui::Image>()) face->color = color;
}

} // namespace

void DesignerPanels::Build(Scene& scene, DesignerActions designerActions) {
    // The click handlers capture `this` and look in `actions` when they run, not when they are
    // made. The panels object must therefore stay at the same address, and alive, for as long as
    // the buttons can be clicked.
    actions = std::move(designerActions);
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Designer Canvas");
    ui::Canvas& c = *canvas.GetComponent<ui::Canvas>();
    c.referenceResolution = {1280.0f, 800.0f};
    c.matchWidthOrHeight = 1.0f; // the side panels keep their height; a wider window widens the view
    canvasObject = canvas;
    BuildPalette(canvas);
    BuildToolBar(canvas);
    BuildInspector(canvas);
}

void DesignerPanels::BuildPalette(GameObject& canvas) {
    GameObject& panel = SidePanel(canvas, "Palette", kPaletteWidth, false);
    Label(panel, "Title", "<b>PALETTE</b>", 26.0f, {230.0f, 40.0f}, {14.0f, 8.0f});
    float y = 52.0f;
    for (ObjectKind kind : LevelObjects::PlaceableKinds()) {
        ui::Button& b = UiFactory::CreateButton(panel, LevelObjects::Name(kind), LevelObjects::Name(kind), {226.0f, 40.0f}, kKind);
        TopLeft(b.gameObject(), {12.0f, y});
        b.onClick.Subscribe([this, kind] { actions.arm(kind); });
        // Kept with its kind so that Refresh can find the armed entry and colour it.
        palette.emplace_back(kind, b);
        // Buttons are 40 high with a gap of 5, so entry n, counted from 0, starts at 52 + 45n.
        y += 45.0f;
    }
}

void DesignerPanels::BuildToolBar(GameObject& canvas) {
    GameObject& bar = UiFactory::CreatePanel(canvas, "Tool Bar", {0.0f, 110.0f}, kPanel);
    RectTransform& r = RectTransform::Of(bar);
    r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r.SetPivot({0.5f, 1.0f});
    // The bar is anchored to both sides, so this is what it gives up of the canvas width: the two
    // side panels and 8 units of gap at each end. On a canvas 1280 wide it comes to 1280 - 596 =
    // 684.
    r.SetSizeDelta({-(kPaletteWidth + kInspectorWidth + 16.0f), 110.0f});
    // The side panels differ in width, so the bar's centre moves by half the difference, (250 -
    // 330) / 2 = -40. At 1280 wide it then spans 258 to 942, 8 clear of the palette's edge at 250
    // and the inspector's at 950.
    r.SetAnchoredPosition({(kPaletteWidth - kInspectorWidth) * 0.5f, -6.0f});
    const char* tools[] = {"UNDO", "REDO", "ROTATE", "DELETE", "VIEW", "PLAY", "SAVE"};
    float x = 10.0f;
    for (const char* tool : tools) {
        // A std::string rather than the bare pointer, so the comparison with "SAVE" goes by
        // content and the handler owns its copy. The same text is the button's caption and the
        // command passed to actions.tool, so renaming a button renames its command too.
        const std::string name = tool;
        ui::Button& b = UiFactory::CreateButton(bar, name, name, {92.0f, 48.0f}, name == "SAVE" ? kSave : kTool);
        TopLeft(b.gameObject(), {x, 8.0f});
        b.onClick.Subscribe([this, name] { actions.tool(name); });
        // The seventh button starts at 10 + 6 * 97 = 592 and ends at 684, the full width of the
        // bar on a 1280 canvas; an eighth would run past it there.
        x += 97.0f;
    }
    ui::Text& line = Label(bar, "Status", "", 19.0f, {680.0f, 48.0f}, {12.0f, 60.0f});
    line.SetAutoSize(true, 12.0f, 19.0f);
    status = line;
}

void DesignerPanels::BuildInspector(GameObject& canvas) {
    GameObject& panel = SidePanel(canvas, "Inspector", kInspectorWidth, true);
    Label(panel, "Heading", "<b>INSPECTOR</b>", 26.0f, {300.0f, 40.0f}, {14.0f, 8.0f});
    title = Label(panel, "Object", "", 24.0f, {300.0f, 40.0f}, {14.0f, 52.0f});
    placement = Label(panel, "Placement", "", 18.0f, {300.0f, 60.0f}, {14.0f, 92.0f});
    float y = 160.0f;
    // The rows are made once, up to the limit, and Refresh shows as many as the object has fields.
    // Row i always stands for field i, which is why its buttons need to capture only the index.
    for (size_t i = 0; i < kFieldRows; ++i) {
        GameObject& row = UiFactory::CreateRect(panel, "Field", {310.0f, 50.0f});
        TopLeft(row, {10.0f, y});
        ui::Text& label = Label(row, "Value", "", 19.0f, {190.0f, 50.0f}, {4.0f, 0.0f});
        ui::Button& minus = UiFactory::CreateButton(row, "Minus", "-", {52.0f, 46.0f}, kKind);
        TopLeft(minus.gameObject(), {196.0f, 2.0f});
        ui::Button& plus = UiFactory::CreateButton(row, "Plus", "+", {52.0f, 46.0f}, kKind);
        TopLeft(plus.gameObject(), {254.0f, 2.0f});
        minus.onClick.Subscribe([this, i] { actions.stepField(i, -1); });
        plus.onClick.Subscribe([this, i] { actions.stepField(i, +1); });
        rows.push_back({row, label, minus, plus});
        y += 56.0f;
    }
    // Placed from the final y, so it and the key list move down if kFieldRows grows: five rows
    // leave y at 160 + 5 * 56 = 440, the button at 450 and the key list at 510.
    ui::Button& level = UiFactory::CreateButton(panel, "Level Settings", "LEVEL SETTINGS", {300.0f, 46.0f}, kTool);
    TopLeft(level.gameObject(), {14.0f, y + 10.0f});
    level.onClick.Subscribe([this] { actions.tool("LEVEL"); });
    Label(panel, "Keys",
          "Click the road to select, drag to move.\nPalette, then click: place.\n"
          "R / Shift+R turn  X delete\nCtrl+Z undo  Ctrl+Y redo\nCtrl+S save  P play  Tab view\nW / S scroll  Q / E zoom",
          16.0f, {310.0f, 190.0f}, {14.0f, y + 70.0f});
}

void DesignerPanels::Refresh(const LevelEditModel& model, std::optional<ObjectKind> armed, const std::string& line) {
    // An empty `armed` equals no kind, so disarming returns the palette to its plain colour.
    for (auto& [kind, button] : palette)
        if (ui::Button* b = button.Get()) Recolour(*b, armed == kind ? kArmed : kKind);
    // With nothing selected the inspector falls back to the level's own settings.
    const ObjectRef shown = model.selection().value_or(ObjectRef{ObjectKind::Level, 0});
    if (ui::Text* t = title.Get()) {
        std::string name = std::string("<b>") + LevelObjects::Name(shown.kind) + "</b>";
        // Indexes count from 0 but are shown from 1, so index 0 reads "#1".
        if (LevelObjects::IsPlaceable(shown.kind)) name += " #" + std::to_string(shown.index + 1);
        t->SetText(name);
    }
    if (ui::Text* p = placement.Get()) {
        std::string text;
        // The level itself has no place in the world, so its placement text is left empty, which
        // also clears that of the object shown before.
        if (shown.kind != ObjectKind::Level) {
            const Vec3 at = LevelObjects::Position(model.level(), shown);
            text = "x " + Number(at.x) + "   y " + Number(at.y) + "   z " + Number(at.z);
            if (LevelObjects::HasRotation(shown.kind))
                text += "\nturned " + Number(LevelObjects::Rotation(model.level(), shown).y) + " degrees";
        }
        p->SetText(text);
    }
    const std::vector<FieldValue> fields = LevelObjects::Fields(model.level(), shown);
    // Runs over the rows, not the fields, so a field beyond kFieldRows would not be shown. Unused
    // rows are hidden before the skip; otherwise they would keep the values of the previous
    // object.
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].row.Get();
        if (!row) continue;
        row->SetActive(i < fields.size());
        if (i >= fields.size()) continue;
        const FieldValue& f = fields[i];
        if (ui::Text* t = rows[i].label.Get()) t->SetText(f.name + "  <b>" + Shown(f) + "</b>");
    }
    if (ui::Text* s = status.Get()) s->SetText(line);
}

void DesignerPanels::ShowOpenError(const std::string& detail) {
    GameObject* canvas = canvasObject.Get();
    if (!canvas) return;
    GameObject& shade = UiFactory::CreateFullScreen(*canvas, "Open Error");
    shade.AddComponent<ui::Image>().color = Color(0.02f, 0.03f, 0.08f, 0.85f);
    // Remembered so that the button's handler, which runs long after this returns, can find the
    // overlay to hide.
    errorPanel = shade;
    GameObject& box = UiFactory::CreatePanel(shade, "Panel", {760.0f, 460.0f}, Color(0.13f, 0.16f, 0.3f, 1.0f));
    auto place = [](GameObject& o, float y) { RectTransform::Of(o).SetAnchoredPosition({0.0f, y}); };
    ui::Text& heading = UiFactory::CreateLabel(box, "Title", "LEVEL COULD NOT LOAD", 56.0f, {700.0f, 90.0f});
    heading.SetWordWrap(false);
    heading.SetAutoSize(true, 28.0f, 56.0f);
    place(heading.gameObject(), 160.0f);
    place(UiFactory::CreateLabel(box, "Message", "Its level file is missing or damaged.\nNothing is written until you save.", 30.0f,
                                 {700.0f, 90.0f}).gameObject(), 70.0f);
    ui::Text& where = UiFactory::CreateLabel(box, "Detail", detail, 22.0f, {700.0f, 120.0f});
    where.SetWordWrap(true);
    where.color = Color(1.0f, 0.85f, 0.5f, 1.0f);
    place(where.gameObject(), -40.0f);
    ui::Button& fresh = UiFactory::CreateButton(box, "New Level", "START A NEW LEVEL", {420.0f, 80.0f}, kSave);
    place(fresh.gameObject(), -160.0f);
    // Hiding the overlay is enough to start afresh: when LevelEditModel::Open fails it has already
    // put a new level in place of the document.
    fresh.onClick.Subscribe([this] {
        if (GameObject* panel = errorPanel.Get()) panel->SetActive(false);
    });
}

} // namespace sf::designer
