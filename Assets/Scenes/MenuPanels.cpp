/*
 * Builds three full-screen panels (settings, age choice and advertising consent) on one canvas,
 * each of them hidden at first. Each panel's builder puts a controller component on the panel
 * object, hands it the widgets it works with, and gives the buttons callbacks that hold a plain
 * pointer to that controller. A press therefore goes from the button straight to a method of the
 * controller on the same panel. The consent panel is built last so that it lies on top, and only
 * then is it given to the settings and age controllers, which both refer to it.
 */
#include "Assets/Scenes/MenuPanels.h"

#include <string>

#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationAge.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelConsent.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelGenderAndAge.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelSettings.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using namespace Widgets;
using qe::Procedural::IconId;

// --- Settings of the panels (canvas units on the 1920 x 1080 reference) ----------------------------

// Above the menu and its alternative buttons.
constexpr int kCanvasOrder = 20;
constexpr float kCloseButton = 130;
constexpr float kBadge = 140;

// Settings: the sound row and the consent button.
constexpr qe::Vector2 kSettingsCard{940, 560};
constexpr float kSoundIcon = 110;
constexpr qe::Vector2 kSliderSize{560, 120};  // the whole height takes presses: a thumb's reach
constexpr float kTrackHeight = 22;
constexpr float kHandle = 84;
constexpr qe::Vector2 kConsentButton{640, 140};

// Age: pages of fifteen ages, 1 to 90; the first page is exactly the ages without consent.
constexpr int kAgePageItems = 15;
constexpr int kMaxAgePage = 6;
constexpr int kAgeColumns = 5;
constexpr qe::Vector2 kAgeCard{1400, 760};
constexpr qe::Vector2 kAgeButton{170, 130};
constexpr float kAgeGap = 22;
constexpr float kAgePageButton = 140;

// Consent: a question and two choices.
constexpr qe::Vector2 kConsentCard{1160, 680};
constexpr qe::Vector2 kChoiceButton{470, 150};
// Measured from centre to centre: 520 less a button's width of 470 leaves a gap of 50 between the
// two choices.
constexpr float kChoiceSpacing = 520;
constexpr float kRadio = 64;

// Returns its argument, so a creation call can be wrapped and the object switched off in the same
// expression.
qe::SceneObject* Hidden(qe::SceneObject* o) {
    o->SetActive(false);
    return o;
}

// A panel over the whole screen: a dimmed backdrop that takes every press, and a card on it.
qe::SceneObject* ModalCard(qe::Scene& scene, const std::string& name, qe::SceneObject* canvas,
                           qe::Vector2 size, qe::SceneObject** panelOut) {
    // The panel is switched off before a builder adds its controller, so the controller's
    // references can be filled in before the panel is first shown. The caller gets two objects:
    // the card to place widgets on, and through panelOut the panel that carries the controller.
    qe::SceneObject* panel = Hidden(Stretched(scene, name, canvas));
    Fill(panel, kBackdrop, 0, true);
    *panelOut = panel;
    qe::SceneObject* card = Card(scene, "Card", panel, {0, 0}, size);
    // Solid, so the menu beneath does not show through the question.
    for (qe::SceneObject* part : card->Children()) {
        // The part is found by name among the card's direct children, so the name here has to
        // match the one the Card helper gives its face.
        if (part->name == "Face") part->GetComponent<qe::UIImage>()->color = kWhite;
    }
    return card;
}

// A round badge over a card's top edge.
void Badge(qe::Scene& scene, qe::SceneObject* card, IconId id, qe::Color colour) {
    qe::SceneObject* badge = Pinned(scene, "Badge", card, kTop, {0, kBadge * 0.5f}, {kBadge, kBadge});
    // Children made later are drawn over earlier ones, so the order is shadow, face, icon. The
    // shadow is as large as the face and 6 units lower, which leaves just a thin rim of it in
    // view. A corner radius of half the side makes both of them circles.
    Fill(Pinned(scene, "Shadow", badge, kCenter, {0, -6}, {kBadge, kBadge}), kShadow, kBadge * 0.5f);
    Fill(Stretched(scene, "Face", badge), colour, kBadge * 0.5f);
    Icon(scene, "Icon", badge, id, kBadge * 0.55f, kWhite);
}

// A wide rounded button with a caption (and an icon at its left when given).
qe::Button* WideButton(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                       qe::Vector2 size, qe::Color fill, const std::string& caption, qe::Color textColour,
                       qe::SceneObject** rootOut = nullptr) {
    qe::SceneObject* root = Pinned(scene, name, parent, kCenter, offset, size);
    Fill(Pinned(scene, "Shadow", root, kCenter, {0, -6}, size), kShadow, size.y * 0.5f);
    qe::SceneObject* face = Stretched(scene, "Face", root);
    // The face takes the presses and carries the button; the root only holds the shadow and the
    // face together.
    Fill(face, fill, size.y * 0.5f, true);
    auto* button = face->AddComponent<qe::Button>();
    Label(scene, "Caption", face, kCenter, {0, 0}, {size.x - 60, size.y * 0.7f}, caption, size.y * 0.36f,
          true, textColour);
    // The root is handed out rather than the face, so a caller that switches it off hides the
    // shadow as well.
    if (rootOut) *rootOut = root;
    return button;
}

qe::SceneObject* BuildSettings(qe::Scene& scene, qe::SceneObject* canvas) {
    qe::SceneObject* panel = nullptr;
    qe::SceneObject* card = ModalCard(scene, "PanelSettings", canvas, kSettingsCard, &panel);
    Badge(scene, card, IconId::Settings, kSecondary);
    auto* settings = panel->AddComponent<PanelSettings>();

    // Sound: the icon, then the slider 0..10 in whole steps.
    settings->sliderButtonSoundImg =
        Icon(scene, "SliderButtonSoundImg", card, IconId::SoundOn, kSoundIcon, kText, {-330, 90});
    qe::SceneObject* sliderObject = Pinned(scene, "SliderSoundVolume", card, kCenter, {70, 90}, kSliderSize);
    // Fully transparent, yet it takes presses, so the slider answers over its full height of 120
    // and not just on the 22 units of the visible track.
    Fill(sliderObject, qe::Color{1, 1, 1, 0}, 0, true);
    Fill(Pinned(scene, "Track", sliderObject, kCenter, {0, 0}, {kSliderSize.x, kTrackHeight}), kStarSlot,
         kTrackHeight * 0.5f);
    qe::SceneObject* fillArea =
        Pinned(scene, "FillArea", sliderObject, kCenter, {0, 0}, {kSliderSize.x, kTrackHeight});
    qe::SceneObject* fillObject = scene.CreateObject("Fill", fillArea);
    auto* fillRect = fillObject->AddComponent<qe::RectTransform>();
    fillRect->Stretch();
    Fill(fillObject, kPrimary, kTrackHeight * 0.5f);
    // The slide area is inset by the handle's radius, so the handle stays on the track at both ends.
    qe::SceneObject* slideArea =
        Pinned(scene, "HandleArea", sliderObject, kCenter, {0, 0}, {kSliderSize.x - kHandle, kSliderSize.y});
    qe::SceneObject* handleObject = scene.CreateObject("Handle", slideArea);
    auto* handleRect = handleObject->AddComponent<qe::RectTransform>();
    // Both anchors are the same point, so sizeDelta is the handle's whole size. The area is 560 -
    // 84 = 476 wide: at value 0 the handle's centre is 42 in from the track's left end, and its
    // edge just meets that end.
    handleRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    handleRect->sizeDelta = {kHandle, kHandle};
    Fill(handleObject, kWhite, kHandle * 0.5f, true);
    auto* rim = handleObject->AddComponent<qe::Outline>();
    rim->effectColor = kDisabled;
    rim->effectDistance = {3, -3};
    auto* slider = sliderObject->AddComponent<qe::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = handleObject->GetComponent<qe::UIImage>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Added after the range and the whole steps are set, so neither of those calls can reach the
    // controller through it. The new value is not passed on.
    slider->onValueChanged.AddListener([settings](float) { settings->SliderCurrentSoundVolume(); });
    settings->sliderSoundVolume = slider;

    // The way to the consent question, for players older than 15.
    qe::SceneObject* consentRoot = nullptr;
    WideButton(scene, "ButtonConsent", card, {0, -110}, kConsentButton, kPill, "Personalised ads", kText,
               &consentRoot)
        ->onClick.AddListener([settings] { settings->ButtonConsent(); });
    settings->buttonConsentObj = consentRoot;

    // The offset of 130 * 0.3 = 39 units, both right and up, makes the button overhang the card's
    // corner.
    MakeRoundButton(scene, "ButtonClose", card, kTopRight, {kCloseButton * 0.3f, kCloseButton * 0.3f},
                    kCloseButton, kNeutral, IconId::Close, kWhite,
                    [settings] { settings->ButtonClosePanel(); });
    return panel;
}

qe::SceneObject* BuildAge(qe::Scene& scene, qe::SceneObject* canvas) {
    qe::SceneObject* panel = nullptr;
    qe::SceneObject* card = ModalCard(scene, "PanelGenderAndAge", canvas, kAgeCard, &panel);
    auto* age = panel->AddComponent<PanelGenderAndAge>();
    // The controller gets the same page size that the loop below uses, so the number of age
    // buttons and the page size change together.
    age->agePageItems = kAgePageItems;
    age->maxAgePage = kMaxAgePage;

    // The caption a localized label fills later.
    qe::Text* title = Label(scene, "TextAge", card, kTop, {0, -80}, {800, 100}, "", 72, true, kText);
    title->gameObject->AddComponent<LocalizationAge>()->ageText = title;

    // Division rounded up, so a part-filled last row still counts: 15 items give 19 / 5 = 3 rows,
    // and 16 would give 4.
    const int rows = (kAgePageItems + kAgeColumns - 1) / kAgeColumns;
    // Half the grid's height: three rows of 130 and two gaps of 22 make 434, so the top is 217
    // above the grid's centre.
    const float gridTop =
        (static_cast<float>(rows) * kAgeButton.y + static_cast<float>(rows - 1) * kAgeGap) * 0.5f;
    // Half the width, to the left: five columns of 170 and four gaps of 22 make 938, so the left
    // edge is at -469.
    const float gridLeft =
        -(static_cast<float>(kAgeColumns) * kAgeButton.x + static_cast<float>(kAgeColumns - 1) * kAgeGap) *
        0.5f;
    for (int i = 0; i < kAgePageItems; ++i) {
        const int row = i / kAgeColumns, column = i % kAgeColumns;
        // Button centres, filled row by row from the top left. The first is at x = -469 + 85 =
        // -384 and y = -60 + 217 - 65 = 92; each column adds 192 and each row takes off 152. The
        // -60 lowers the whole grid to leave room for the title.
        const qe::Vector2 at{
            gridLeft + kAgeButton.x * 0.5f + static_cast<float>(column) * (kAgeButton.x + kAgeGap),
            -60 + gridTop - kAgeButton.y * 0.5f - static_cast<float>(row) * (kAgeButton.y + kAgeGap)};
        qe::SceneObject* root =
            Pinned(scene, "ButtonAge" + std::to_string(i + 1), card, kCenter, at, kAgeButton);
        qe::SceneObject* face = Stretched(scene, "Face", root);
        Fill(face, kPill, 30, true);
        auto* button = face->AddComponent<qe::Button>();
        // The button's place on the page, from 1 to 15, not an age: it stays the same whichever
        // page is showing. Its label is entry idx - 1 of ageTexts, so the labels must be added in
        // this order.
        const int idx = i + 1;
        button->onClick.AddListener([age, idx] { age->ButtonAge(idx); });
        age->ageTexts.push_back(Label(scene, "TextAge", face, kCenter, {0, 0},
                                      {kAgeButton.x - 20, kAgeButton.y - 30}, "", 60, true, kText));
    }

    // 700 - 70 - 40 = 590, which keeps the page buttons 40 inside the card's edges. Their inner
    // edges are at 520, clear of the grid's edge at 469.
    const float pageX = kAgeCard.x * 0.5f - kAgePageButton * 0.5f - 40;
    RoundButton previous =
        MakeRoundButton(scene, "ButtonAgesPrevious", card, kCenter, {-pageX, -60}, kAgePageButton, kSecondary,
                        IconId::ArrowLeft, kWhite, [age] { age->ButtonAgesPrevious(); });
    RoundButton next =
        MakeRoundButton(scene, "ButtonAgesNext", card, kCenter, {pageX, -60}, kAgePageButton, kSecondary,
                        IconId::ArrowRight, kWhite, [age] { age->ButtonAgesNext(); });
    age->previousObj = previous.root;
    age->nextObj = next.root;
    return panel;
}

qe::SceneObject* BuildConsent(qe::Scene& scene, qe::SceneObject* canvas) {
    qe::SceneObject* panel = nullptr;
    qe::SceneObject* card = ModalCard(scene, "PanelConsent", canvas, kConsentCard, &panel);
    Badge(scene, card, IconId::Check, kSecondary);
    auto* consent = panel->AddComponent<PanelConsent>();

    Label(scene, "Title", card, kTop, {0, -120}, {1000, 90}, "Personalised ads", 64, true, kText);
    qe::Text* question =
        Label(scene, "Question", card, kCenter, {0, 40}, {1000, 150},
              "May the ads you see be chosen by your interests? You can change this later in the "
              "settings.",
              42, false, kText);
    question->minSize = 24;

    struct Choice {
        const char* name;
        const char* caption;
        bool yes;
        float x;
    };
    const Choice choices[] = {{"ButtonConsentYes", "Yes", true, -kChoiceSpacing * 0.5f},
                              {"ButtonConsentNo", "No", false, kChoiceSpacing * 0.5f}};
    for (const Choice& c : choices) {
        qe::SceneObject* root = Pinned(scene, c.name, card, kCenter, {c.x, -170}, kChoiceButton);
        Fill(Pinned(scene, "Shadow", root, kCenter, {0, -6}, kChoiceButton), kShadow, kChoiceButton.y * 0.5f);
        qe::SceneObject* face = Stretched(scene, "Face", root);
        Fill(face, kPill, kChoiceButton.y * 0.5f, true);
        auto* button = face->AddComponent<qe::Button>();
        // The radio: a ring, and the tick inside it.
        qe::SceneObject* ring =
            Pinned(scene, "Radio", face, kCenter, {-kChoiceButton.x * 0.5f + 80, 0}, {kRadio, kRadio});
        Fill(ring, kWhite, kRadio * 0.5f);
        auto* outline = ring->AddComponent<qe::Outline>();
        outline->effectColor = kDisabled;
        outline->effectDistance = {4, -4};
        // Both ticks start hidden, so the builder shows neither answer as chosen. Each goes to its
        // own field of the controller at the end of the loop.
        qe::SceneObject* tick = Hidden(Icon(scene, c.yes ? "RadioButtonYes" : "RadioButtonNo", ring,
                                            IconId::Check, kRadio * 0.8f, kPrimary)
                                           ->gameObject);
        // The box is 290 wide and centred 40 to the right, so it starts at -105, past the radio's
        // right edge at -123.
        Label(scene, "Caption", face, kCenter, {40, 0}, {kChoiceButton.x - 180, 90}, c.caption, 56, true,
              kText);
        // A copy for the callbacks to capture by value: they outlive this function, while c refers
        // to an array that ends with it.
        const bool yes = c.yes;
        // Pressing down and clicking are reported separately: the press calls a method of its own
        // for each answer, while the click passes the answer as an argument.
        button->onPointerDown.AddListener([consent, yes] {
            if (yes) {
                consent->ButtonConsentYesPointerDown();
            } else {
                consent->ButtonConsentNoPointerDown();
            }
        });
        button->onClick.AddListener([consent, yes] { consent->ButtonConsent(yes); });
        (yes ? consent->radioButtonYesObj : consent->radioButtonNoObj) = tick;
    }
    return panel;
}

}  // namespace

MenuPanels BuildMenuPanels(qe::Scene& scene) {
    MenuPanels out;
    out.canvas = MakeCanvas(scene, "PanelsCanvas", kCanvasOrder);
    // Later panels lie on top: the consent question opens over the settings.
    out.settings = BuildSettings(scene, out.canvas);
    out.age = BuildAge(scene, out.canvas);
    out.consent = BuildConsent(scene, out.canvas);
    // Linked here because the consent panel does not exist yet while the other two are built. The
    // lookups rely on each builder having put its controller on the panel object it returns, not
    // on the card.
    out.age->GetComponent<PanelGenderAndAge>()->panelConsentObj = out.consent;
    out.settings->GetComponent<PanelSettings>()->panelConsentObj = out.consent;
    return out;
}

}  // namespace qarvel
