/*
 * Puts together the carousel and the connectivity overlay as object trees and hands the parts to
 * the components that drive them. BuildHouseAdsScene fills the Hads settings and default lists,
 * then MakeCarousel stores the canvases, buttons and dots in the same component, whose methods the
 * buttons call back. AddInternetChecker builds its tree under an inactive root and activates it
 * last, because InternetCheckerController::Awake uses the overlay and its manager at once.
 */
#include "Assets/Scenes/HouseAdsScene.h"

#include <string>

#include "Assets/Packages/HouseAds/Hads.h"
#include "Assets/Packages/HouseAds/HadsBtnEffect.h"
#include "Assets/Packages/InternetChecker/InternetCheckerController.h"
#include "Assets/Packages/InternetChecker/InternetCheckerManager.h"
#include "Assets/Packages/InternetChecker/LocalizationInternet.h"
#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Procedural/Canvas.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using qe::Procedural::IconId;
using namespace Widgets;

// --- Settings of the house-ads scene (canvas units on the 1920 x 1080 reference) --------------------

// This game's identifier in the maker's list, so it never promotes itself.
constexpr const char* kBundleIdentifierLast = "minigolfqarvel";
// Sets the length of the default lists, the number of dots and the width of their row together.
constexpr int kMaxAds = 5;
constexpr qe::Vector2 kPicture{1120, 630};
constexpr float kSideButton = 150;
constexpr float kCloseButton = 116;
constexpr qe::Vector2 kPlayButton{420, 130};
constexpr float kDot = 26;
constexpr float kDotSpacing = 48;
// The play button's defaults, for entries whose list line leaves them out.
constexpr const char* kPlayColour = "5DBB63";
constexpr const char* kPlayText = "Play";
constexpr const char* kPlayTextColour = "FFFFFF";
constexpr int kPlayPadding = 40;
constexpr float kPulseGrowth = 0.12f;
constexpr float kPulseShrink = 0.12f;

// The connectivity overlay: above everything, a turning ring of dots, the message after a while.
constexpr int kOverlayOrder = 100;
// Negative turns clockwise. LoadingDots moves its eight dots in steps of 45 degrees, so about five
// times a second, and the brightest dot leads.
constexpr float kLoadingTurn = -240;  // degrees per second
constexpr float kProblemAfterSeconds = 4;
constexpr qe::Color kOverlayFill = qe::Color::Hex(0x102027, 0.85f);

// The radius of 30 in a 64-pixel image leaves a margin of 2 pixels, so the circle's edge is not
// cut off.
std::shared_ptr<qe::Sprite> DotSprite(qe::Color colour) {
    qe::Image image = qe::Procedural::NewImage(64, 64);
    qe::Procedural::FillCircle(
        image, {32, 32}, 30,
        {static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
         static_cast<std::uint8_t>(colour.b * 255), 255});
    return qe::Sprite::Make(qe::Texture::Make(std::move(image)));
}

// Returns its argument, so a part can be made, hidden and stored in one expression.
qe::SceneObject* Hidden(qe::SceneObject* o) {
    o->SetActive(false);
    return o;
}

// The click handlers hold hads by reference, so the component must live as long as the buttons
// made here.
void MakeCarousel(qe::Scene& scene, Hads& hads) {
    qe::SceneObject* world = MakeCanvas(scene, "CanvasWorld", 0);
    MakeMenuBackdrop(scene, world);
    hads.canvasWorldObj = world;

    qe::SceneObject* canvas = MakeCanvas(scene, "Canvas", 1);
    hads.canvasObj = canvas;
    qe::SceneObject* frame = Pinned(scene, "Picture", canvas, kCenter, {0, 80}, kPicture);
    Fill(Pinned(scene, "Shadow", frame, kCenter, {0, -8}, kPicture), kShadow, 24);
    Fill(Stretched(scene, "Face", frame), kPanel, 24);
    qe::SceneObject* quad = Stretched(scene, "QTex", frame);
    hads.qTex = quad->AddComponent<qe::UIImage>();
    // A picture of another shape than 1120 by 630 is fitted without distortion, and the panel
    // behind shows beside it.
    hads.qTex->preserveAspect = true;

    // The arrows, the close and play buttons and the dots start hidden; hads gets their objects
    // and so can show them.
    hads.buttonLeftObj =
        Hidden(MakeRoundButton(scene, "ButtonLeft", canvas, {0, 0.5f}, {120, 40}, kSideButton, kWhite,
                               IconId::ArrowLeft, kText, [&hads] { hads.ButtonLeft(); })
                   .root);
    hads.buttonRightObj =
        Hidden(MakeRoundButton(scene, "ButtonRight", canvas, {1, 0.5f}, {-120, 40}, kSideButton, kWhite,
                               IconId::ArrowRight, kText, [&hads] { hads.ButtonRight(); })
                   .root);
    hads.buttonCloseObj =
        Hidden(MakeRoundButton(scene, "ButtonClose", canvas, kTopRight, {-36, -36}, kCloseButton, kWhite,
                               IconId::Close, kText, [&hads] { hads.ButtonClose(); })
                   .root);

    // The play button: a pill whose colour, caption, padding, outline and pulse the list may set.
    qe::SceneObject* play = Hidden(Pinned(scene, "ButtonPlay", canvas, kBottom, {0, 40}, kPlayButton));
    hads.buttonPlayObj = play;
    // A corner radius of half the height, 65 of 130, gives the pill its round ends.
    hads.buttonPlayImage = Fill(play, qe::Color::Hex(0x5DBB63), kPlayButton.y * 0.5f, true);
    play->AddComponent<qe::Button>()->onClick.AddListener([&hads] { hads.ButtonOpenURL(); });
    hads.buttonPlayLayout = play->AddComponent<qe::HorizontalLayoutGroup>();
    hads.buttonPlayLayout->childControlWidth = true;
    hads.buttonPlayLayout->childControlHeight = true;
    hads.buttonPlayEffect = play->AddComponent<HadsBtnEffect>();
    hads.buttonPlayEffect->speed1 = kPulseGrowth;
    hads.buttonPlayEffect->speed2 = kPulseShrink;
    qe::Text* caption =
        Label(scene, "ButtonPlayText", play, kCenter, {0, 0}, kPlayButton, kPlayText, 60, true, kWhite);
    hads.buttonPlayText = caption;
    hads.buttonPlayTextObj = caption->gameObject;
    hads.buttonPlayTextOutline = caption->gameObject->AddComponent<qe::Outline>();

    // Page dots under the picture, one per entry.
    qe::SceneObject* dots =
        Hidden(Pinned(scene, "RadioButtons", canvas, kBottom, {0, 196}, {kMaxAds * kDotSpacing, kDot}));
    hads.radioButtonParentObj = dots;
    // These two sprites serve all the dots, so marking another page needs only a swap of sprite
    // pointers.
    hads.radioBtnChecked = DotSprite(kWhite);
    hads.radioBtnUnchecked = DotSprite(kDisabled);
    for (int i = 0; i < kMaxAds; ++i) {
        // Centres the row on its parent: five dots 48 apart lie at -96, -48, 0, 48 and 96.
        const float x = (static_cast<float>(i) - (kMaxAds - 1) * 0.5f) * kDotSpacing;
        qe::SceneObject* dot =
            Hidden(Pinned(scene, "Dot" + std::to_string(i + 1), dots, kCenter, {x, 0}, {kDot, kDot}));
        dot->AddComponent<qe::UIImage>()->sprite = i == 0 ? hads.radioBtnChecked : hads.radioBtnUnchecked;
        hads.radioButtons.push_back(dot);
    }
}

}  // namespace

// A second call also builds a full tree; its controller then finds the run's flag set in Awake and
// destroys the root.
qe::SceneObject* AddInternetChecker(qe::Scene& scene) {
    qe::SceneObject* root = scene.CreateObject("InternetChecker");
    // Held inactive while its values are set: in a running scene a new component wakes at once.
    root->SetActive(false);
    auto* controller = root->AddComponent<InternetCheckerController>();

    qe::SceneObject* overlay = MakeCanvas(scene, "InternetCheckerManagerObjs", kOverlayOrder);
    // Goes under the inactive root before the manager is added, so the manager's OnEnable, which
    // hides the banners, waits for the root's activation.
    overlay->SetParent(root, false);
    Fill(Stretched(scene, "Backdrop", overlay), kOverlayFill, 0, true);  // the overlay covers the game
    auto* manager = overlay->AddComponent<InternetCheckerManager>();
    manager->imgLoadingRotateSpeed = kLoadingTurn;
    manager->showInternetProblemAfterXSeconds = kProblemAfterSeconds;

    qe::SceneObject* loading = Pinned(scene, "ImgLoading", overlay, kCenter, {0, 60}, {140, 140});
    loading->AddComponent<LoadingDots>();
    // All eight start at the centre, and LoadingDots spreads them on its circle when it updates.
    // Opacity falls from 1 to 0.3 along the ring.
    for (int i = 0; i < 8; ++i) {
        const float fade = 1.0f - 0.1f * static_cast<float>(i);
        Fill(Pinned(scene, "Dot", loading, kCenter, {0, 0}, {26, 26}), qe::Color::Hex(0xFFFFFF, fade), 13);
    }
    manager->imgLoadingRectTransform = &loading->transform();

    qe::SceneObject* problem =
        Hidden(Pinned(scene, "InternetProblem", overlay, kCenter, {0, -110}, {900, 110}));
    Icon(scene, "Globe", problem, IconId::Globe, 80, kWhite, {-190, 0});
    qe::Text* message = Label(scene, "Text", problem, kCenter, {60, 0}, {560, 100}, "", 64, true, kWhite);
    // The label starts empty and LocalizationInternet fills it when the problem object first
    // shows. That object is inactive here, so txtText is set before OnEnable runs; on an active
    // one the lookup would run with no text to fill and not be repeated.
    message->gameObject->AddComponent<LocalizationInternet>()->txtText = message;
    manager->internetProblemObj = problem;

    controller->internetCheckerManagerObjs = overlay;
    controller->internetCheckerManagerReference = manager;
    // Awake runs here and starts the first probe, so both controller pointers have to be set
    // above.
    root->SetActive(true);
    return root;
}

void BuildHouseAdsScene(qe::Scene& scene) {
    AddSoundManager(scene);
    AddAdManager(scene);

    qe::SceneObject* object = scene.CreateObject("Hads");
    auto* hads = object->AddComponent<Hads>();
    hads->nextSceneName = SceneNames::Initialize;
    hads->bundleIdentifierLastStr = kBundleIdentifierLast;
    hads->maxAds = kMaxAds;
    hads->ux = runState.houseAdsListAddress;
    hads->imgPath = runState.houseAdsPictureBase;
    // One default per entry, so an index below maxAds is valid in each of the four lists.
    const auto n = static_cast<size_t>(kMaxAds);
    hads->rgbCols.assign(n, kPlayColour);
    hads->pbTexts.assign(n, kPlayText);
    hads->pbTextColor.assign(n, kPlayTextColour);
    hads->pbPadding.assign(n, kPlayPadding);
    MakeCarousel(scene, *hads);

    AddInternetChecker(scene);
}

}  // namespace qarvel
