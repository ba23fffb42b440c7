/*
 * Builds a demo panel in code and ties its controls to one component. BuildUIDemoScene makes the
 * backdrop, the panel and the widgets with the small helpers above it. It stores the widgets that
 * change in UIDemoController as raw pointers, and the listeners of the slider and buttons call
 * back into that controller. The controller keeps the star count and the progress of the fade-in,
 * and writes the results straight to the widgets.
 */
#include "Assets/Scenes/UIDemoScene.h"

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Text/Unicode.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using qe::Color;
using qe::SceneObject;
using qe::Vector2;
using Icon = qe::Procedural::IconId;

// The house palette.
// The panel white at 92% over the sky, laid on opaque so that its shadow does not show through.
constexpr Color kPanel = Color::Hex(0xF6FBFE);
constexpr Color kInk = Color::Hex(0x263238);
constexpr Color kPill = Color::Hex(0xECEFF1);
constexpr Color kTrack = Color::Hex(0xCFD8DC);
constexpr Color kGreen = Color::Hex(0x5DBB63);
constexpr Color kBlue = Color::Hex(0x42A5F5);
constexpr Color kDisabled = Color::Hex(0x90A4AE);
constexpr Color kRed = Color::Hex(0xE53935);
constexpr Color kStar = Color::Hex(0xFFC107);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kShadow = Color::Hex(0x000000, 0.18f);
constexpr Color kEarth = Color::Hex(0x7A5230);
constexpr Color kGrass = Color::Hex(0x5DBB63);

constexpr Vector2 kCentre{0.5f, 0.5f};
// Counted in unscaled time, so the fade keeps its length whatever the time scale is.
constexpr float kFadeSeconds = 0.15f;
constexpr float kPopFrom = 0.92f;  // the panel grows to full size as it fades in
constexpr int kMaxStars = 99;

// Right-to-left captions are shown with their characters reversed, as the game stores them.
std::string Reversed(const std::string& utf8) {
    // Reversed by code point, not by byte: an Arabic letter takes two bytes in UTF-8, and turning
    // those round would give invalid text.
    std::u32string s = qe::text::DecodeUtf8(utf8);
    std::reverse(s.begin(), s.end());
    return qe::text::EncodeUtf8(s);
}

// Makes an object of fixed size at one anchor of its parent and returns it, so that callers can
// chain the next component. The calls here pass kCentre, so their offsets count from the parent's
// centre.
SceneObject* Pinned(qe::Scene& scene, const std::string& name, SceneObject* parent, Vector2 anchor,
                    Vector2 offset, Vector2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<qe::RectTransform>()->Pin(anchor, offset, size);
    return o;
}

// Presses are ignored unless asked for, so shadows, tracks and pills do not take them from the
// controls. A radius of half the height gives round ends: 37 for the caption pills, which are 74
// high.
qe::UIImage* Fill(SceneObject* o, Color colour, float radius, bool catchPresses = false) {
    auto* image = o->AddComponent<qe::UIImage>();
    image->color = colour;
    image->cornerRadius = radius;
    image->raycastTarget = catchPresses;
    return image;
}

// The given size is the largest one: best fit may shrink a long text to half of it, so the title
// goes from 68 down to 34 at the least.
qe::Text* Caption(qe::Scene& scene, const std::string& name, SceneObject* parent, Vector2 offset,
                  Vector2 size, const std::string& text, float fontSize, bool bold, Color colour) {
    auto* label = Pinned(scene, name, parent, kCentre, offset, size)->AddComponent<qe::Text>();
    label->text = text;
    label->fontSize = label->maxSize = fontSize;
    label->minSize = fontSize * 0.5f;
    label->bestFit = true;
    label->bold = bold;
    label->color = colour;
    return label;
}

qe::UIImage* IconImage(qe::Scene& scene, const std::string& name, SceneObject* parent, Icon id, float size,
                       Color colour, Vector2 offset = {}) {
    auto* image = Pinned(scene, name, parent, kCentre, offset, {size, size})->AddComponent<qe::UIImage>();
    image->icon = id;
    image->color = colour;
    // The icon lies on a button's face, which has to get the press itself.
    image->raycastTarget = false;
    return image;
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A round face with a soft shadow and a white icon; the face takes the presses. The face is white and
// the button's state colours give it its colour, so the disabled look is the house grey, opaque.
qe::Button* RoundButton(qe::Scene& scene, const std::string& name, SceneObject* parent, Vector2 offset,
                        float diameter, Color fill, Icon id) {
    SceneObject* root = Pinned(scene, name, parent, kCentre, offset, {diameter, diameter});
    Fill(Pinned(scene, "Shadow", root, kCentre, {0, -6}, {diameter, diameter}), kShadow, diameter * 0.5f);
    SceneObject* face = scene.CreateObject("Face", root);
    face->AddComponent<qe::RectTransform>()->Stretch();
    Fill(face, kWhite, diameter * 0.5f, true);
    IconImage(scene, "Icon", face, id, diameter * 0.5f, kWhite);
    // The button sits on the face, beside the image that catches the presses, so the returned
    // button's object is the face and not the root that carries the position.
    auto* button = face->AddComponent<qe::Button>();
    button->normalColor = fill;
    button->pressedColor = Darker(fill, 0.82f);
    button->disabledColor = kDisabled;
    return button;
}

// Everything the controls change, and the panel's entrance.
class UIDemoController : public qe::Component {
public:
    // BuildUIDemoScene fills these pointers. They are not owned here, and each use checks for
    // null, so a panel without one of the widgets still works.
    qe::CanvasGroup* panelGroup = nullptr;
    qe::Text* volumeText = nullptr;
    qe::UIImage* soundIcon = nullptr;
    qe::Text* starsText = nullptr;
    qe::Button* resetButton = nullptr;
    qe::Outline* titleOutline = nullptr;
    qe::Text* playText = nullptr;

    // Brings the counter and the Reset button in line with the zero count, so Reset starts out
    // disabled. The builder has to have set both pointers by then.
    void Start() override { ShowStars(); }

    // Runs the entrance once and returns early from then on. Half way, after 0.075 s, shown is
    // 0.5, so alpha is 0.5 and the scale is 0.92 + 0.08 * 0.5 = 0.96. The min makes the last step
    // land on exactly 1, however long the frame was.
    void Update() override {
        if (!panelGroup || shown >= 1) return;
        shown = std::min(1.0f, shown + engine().time.unscaledDeltaTime / kFadeSeconds);
        panelGroup->alpha = shown;
        const float s = kPopFrom + (1 - kPopFrom) * shown;
        panelGroup->transform().localScale = {s, s, 1};
    }

    // The slider moves in whole steps, so the cast drops nothing. At 0 the icon changes to
    // SoundOff, from 1 up it is SoundOn. There is no click here, unlike in the button handlers, so
    // a drag through several steps stays quiet.
    void VolumeChanged(float value) {
        const int v = static_cast<int>(value);
        if (volumeText) volumeText->text = std::to_string(v);
        if (soundIcon) soundIcon->icon = v > 0 ? Icon::SoundOn : Icon::SoundOff;
    }
    void AddStar() {
        Click();
        // At 99 a further press still clicks but leaves the count as it is.
        stars = std::min(kMaxStars, stars + 1);
        ShowStars();
    }
    void ResetStars() {
        Click();
        stars = 0;
        ShowStars();
    }
    // The builder leaves the outline disabled, so the first press shows it.
    void ToggleOutline() {
        Click();
        if (titleOutline) titleOutline->SetEnabled(!titleOutline->Enabled());
    }
    void TogglePlayText() {
        Click();
        // The label's own text is the state. The builder's first caption must stay exactly "Play
        // Now": with other wording, the first press would only bring up "Play Now" instead of
        // switching to the second caption.
        if (playText) playText->text = playText->text == "Play Now" ? "Let's Go Again!" : "Play Now";
    }

private:
    static void Click() { ClickSound(); }
    // The one place that turns the count into what is seen. Callers change stars first; Reset can
    // be pressed only while there is something to reset.
    void ShowStars() {
        if (starsText) starsText->text = std::to_string(stars);
        if (resetButton) resetButton->interactable = stars > 0;
    }
    // Stays within 0..kMaxStars.
    int stars = 0;
    // Progress of the entrance from 0 to 1; at 1 Update has nothing left to do.
    float shown = 0;
};

void BuildBackdrop(qe::Scene& scene, SceneObject* canvas) {
    SceneObject* ground = scene.CreateObject("Ground", canvas);
    auto* rt = ground->AddComponent<qe::RectTransform>();
    // Anchored to both bottom corners with a zero width delta, so the ground is as wide as the
    // canvas on any screen and 110 high.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 110};
    Fill(ground, kEarth, 0);
    SceneObject* grass = scene.CreateObject("Grass", ground);
    auto* band = grass->AddComponent<qe::RectTransform>();
    // Hung from the ground's top edge with its pivot at the top, so the grass covers the ground's
    // upper 24 units, from 86 to 110, and adds no height.
    band->SetAnchors({0, 1}, {1, 1});
    band->pivot = {0.5f, 1};
    band->sizeDelta = {0, 24};
    Fill(grass, kGrass, 0);
}

// Fills the left half of the panel. The pills are centred on x = -290 and 520 wide, so they run
// from -550 to -30 and stay clear of the divider at 0. Five rows at y = 150, 60, -30, -120 and
// -210 leave gaps of 90 - 74 = 16.
void BuildCaptions(qe::Scene& scene, SceneObject* panel) {
    const std::string captions[] = {
        "Share With Friends!", Reversed("شارك مع الاصدقاء"), "友達と分け合う",
        "แบ่งปันกับเพื่อน",         "Поделиться с друзьями",
    };
    float y = 150;
    for (const std::string& c : captions) {
        SceneObject* pill = Pinned(scene, "CaptionPill", panel, kCentre, {-290, y}, {520, 74});
        Fill(pill, kPill, 37);
        Caption(scene, "Caption", pill, {0, 0}, {480, 66}, c, 40, false, kInk);
        y -= 90;
    }
}

}  // namespace

// Builds everything in one pass. The controller is made before the panel so that each widget can
// be handed to it as it appears. The listeners capture the controller's raw pointer, so it has to
// live as long as the buttons and the slider do.
void BuildUIDemoScene(qe::Scene& scene) {
    AddSoundManager(scene);  // the demo's click is a named sound
    AddAdManager(scene);
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<qe::Canvas>();
    BuildBackdrop(scene, canvas);

    SceneObject* controllerObject = scene.CreateObject("UIDemo");
    auto* demo = controllerObject->AddComponent<UIDemoController>();

    SceneObject* panel = Pinned(scene, "Panel", canvas, kCentre, {0, 40}, {1240, 660});
    demo->panelGroup = panel->AddComponent<qe::CanvasGroup>();
    // Hidden until the controller's first Update, otherwise the panel could show at full strength
    // for a frame before it fades in.
    demo->panelGroup->alpha = 0;
    Fill(Pinned(scene, "Shadow", panel, kCentre, {0, -10}, {1240, 660}), kShadow, 44);
    SceneObject* face = scene.CreateObject("Face", panel);
    face->AddComponent<qe::RectTransform>()->Stretch();
    Fill(face, kPanel, 44, true);

    qe::Text* title =
        Caption(scene, "Title", panel, {0, 250}, {1000, 100}, "Mini Golf Qarvel", 68, true, kInk);
    demo->titleOutline = title->gameObject->AddComponent<qe::Outline>();
    demo->titleOutline->effectColor = kStar;
    demo->titleOutline->effectDistance = {4, -4};
    demo->titleOutline->SetEnabled(false);
    Fill(Pinned(scene, "Divider", panel, kCentre, {0, -30}, {4, 440}), kTrack, 2);

    BuildCaptions(scene, panel);

    // Volume: icon, slider 0..10 in whole steps, value.
    const float right = 300;
    // The controls are laid out around x = 300, the middle of the right half. This row reaches
    // from 28, the icon's left edge, to 580, the right edge of the value, inside the panel's half
    // width of 620.
    demo->soundIcon = IconImage(scene, "SoundIcon", panel, Icon::SoundOn, 64, kInk, {right - 240, 150});
    SceneObject* sliderObject = Pinned(scene, "Slider", panel, kCentre, {right + 10, 150}, {340, 56});
    Fill(sliderObject, Color{1, 1, 1, 0}, 0, true);  // the whole height catches presses
    Fill(Pinned(scene, "Track", sliderObject, kCentre, {0, 0}, {340, 16}), kTrack, 8);
    SceneObject* fillArea = Pinned(scene, "FillArea", sliderObject, kCentre, {0, 0}, {340, 16});
    SceneObject* fillObject = scene.CreateObject("Fill", fillArea);
    auto* fillRect = fillObject->AddComponent<qe::RectTransform>();
    fillRect->Stretch();
    Fill(fillObject, kGreen, 8);
    // The slide area is inset by the handle's radius, so the handle stays on the track at both ends.
    SceneObject* slideArea = Pinned(scene, "HandleArea", sliderObject, kCentre, {0, 0}, {340 - 48, 56});
    // The area is 340 - 48 = 292 wide. At value 0 the handle's centre is at -146 and its left edge
    // at -170, just where the track begins.
    SceneObject* handleObject = scene.CreateObject("Handle", slideArea);
    auto* handleRect = handleObject->AddComponent<qe::RectTransform>();
    handleRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRect->sizeDelta = {48, 48};
    Fill(handleObject, kWhite, 24, true);
    // The grey rim sets the white handle off from the nearly white panel.
    auto* handleRim = handleObject->AddComponent<qe::Outline>();
    handleRim->effectColor = kDisabled;
    handleRim->effectDistance = {3, -3};
    auto* slider = sliderObject->AddComponent<qe::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = handleObject->GetComponent<qe::UIImage>();
    // The range and the whole steps are set before the value, so that 7 is taken on the 0..10
    // scale.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    demo->volumeText = Caption(scene, "Volume", panel, {right + 235, 150}, {90, 70}, "7", 44, true, kInk);
    slider->onValueChanged.AddListener([demo](float v) { demo->VolumeChanged(v); });
    // The label and the icon were created to match 7 already, so the panel is right whether or not
    // this call reaches the listener.
    slider->SetValue(7);

    // Stars: a counter and the buttons that change it.
    IconImage(scene, "StarIcon", panel, Icon::Star, 84, kStar, {right - 60, 40});
    demo->starsText = Caption(scene, "Stars", panel, {right + 40, 36}, {120, 90}, "0", 64, true, kInk);
    RoundButton(scene, "AddStar", panel, {right - 150, -80}, 116, kGreen, Icon::Star)
        ->onClick.AddListener([demo] { demo->AddStar(); });
    demo->resetButton = RoundButton(scene, "Reset", panel, {right, -80}, 116, kBlue, Icon::Restart);
    demo->resetButton->onClick.AddListener([demo] { demo->ResetStars(); });
    RoundButton(scene, "Outline", panel, {right + 150, -80}, 116, kStar, Icon::Check)
        ->onClick.AddListener([demo] { demo->ToggleOutline(); });

    // A caption button that is as wide as its text plus padding.
    SceneObject* play = Pinned(scene, "PlayButton", panel, kCentre, {right, -205}, {200, 88});
    Fill(play, kRed, 44, true);
    auto* row = play->AddComponent<qe::HorizontalLayoutGroup>();
    // The row sets the button's width to the caption plus 2 * 48, so a caption 210 wide gives a
    // button of 306. The 200 above is only the starting width.
    row->padding.left = row->padding.right = 48;
    row->childAlignment = qe::TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->fitWidthToContent = true;
    SceneObject* playLabel = scene.CreateObject("Label", play);
    playLabel->AddComponent<qe::RectTransform>();
    demo->playText = playLabel->AddComponent<qe::Text>();
    demo->playText->text = "Play Now";
    demo->playText->fontSize = 40;
    demo->playText->bold = true;
    demo->playText->color = kWhite;
    demo->playText->wrap = false;  // the button grows with its caption instead
    play->AddComponent<qe::Button>()->onClick.AddListener([demo] { demo->TogglePlayText(); });
}

}  // namespace qarvel
