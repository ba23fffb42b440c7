/*
 * Builds both pack-completed scenes with one routine, told apart only by the position of the
 * pack's first course. The controller is created early so that the home button can refer to it,
 * but it sleeps until the prompt panels, built last, have been handed to it. In between come the
 * card, its badge and stars, the localized title and the star count. The count is read from the
 * saved progress once, while the scene is built.
 */
#include "Assets/Scenes/PackCompletedScene.h"

#include <string>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/PromptPanels.h"
#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsCanvasUI/ColorChange.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted1.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationPackageCompleted2.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsPackCompleted/PackCompletedController.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {
using namespace Widgets;
using qe::Procedural::IconId;

constexpr qe::Vector2 kCard{900, 640};
constexpr float kBadge = 160;
constexpr float kBigStar = 170;
constexpr float kBigStarMiddle = 210;
constexpr float kBigStarSpacing = 210;
constexpr float kHomeButton = 190;
// Gives both the end of the range that is summed and the maximum shown: 100 courses at three stars
// each make "/300".
constexpr int kCoursesPerPack = 100;
// The share and rate prompts.
constexpr int kPromptsOrder = 20;

void Build(qe::Scene& scene, int firstPosition) {
    AddSoundManager(scene);
    AddAdManager(scene);
    qe::SceneObject* canvas = MakeCanvas(scene, "Canvas", 0);
    MakeMenuBackdrop(scene, canvas);

    qe::SceneObject* controllerObject = scene.CreateObject("PackCompletedController");
    // Held inactive until the panels are set: the controller shows them as it wakes.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<PackCompletedController>();

    qe::SceneObject* card = Card(scene, "Card", canvas, {0, 20}, kCard);
    // Pinned by its top middle and raised by half its size, 80 units, so its centre lies on the
    // card's top edge.
    qe::SceneObject* badge = Pinned(scene, "Badge", card, kTop, {0, kBadge * 0.5f}, {kBadge, kBadge});
    Fill(Pinned(scene, "Shadow", badge, kCenter, {0, -6}, {kBadge, kBadge}), kShadow, kBadge * 0.5f);
    // The badge glows through the game's colours while the player takes in the moment.
    auto* glow = badge->AddComponent<ColorChange>();
    glow->imagePanelColoring = Fill(Stretched(scene, "Face", badge), kPrimary, kBadge * 0.5f);
    glow->colors = {kPrimary, kStar, kSecondary};
    Icon(scene, "Check", badge, IconId::Check, kBadge * 0.55f, kWhite);

    // Three gold stars: the pack is done.
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        // For i = 0, 1, 2 the x offsets are -210, 0 and 210; the middle star is larger and sits 20
        // units higher.
        Icon(scene, "BigStar" + std::to_string(i + 1), card, IconId::Star, middle ? kBigStarMiddle : kBigStar,
             kStar, {(static_cast<float>(i) - 1) * kBigStarSpacing, middle ? 110.0f : 90.0f});
    }

    // The title a localized label fills later, and the pack's stars.
    const int last = firstPosition + kCoursesPerPack;
    qe::Text* title = Label(scene, "Title", card, kCenter, {0, -55}, {800, 110}, "", 76, true, kText);
    // Position 0 picks the first pack's label; every other value gets the second pack's.
    if (firstPosition == 0)
        title->gameObject->AddComponent<LocalizationPackageCompleted1>()->m_text = title;
    else
        title->gameObject->AddComponent<LocalizationPackageCompleted2>()->m_text = title;
    const std::string progress = scene.engine().prefs().GetString(PrefsKeys::LvlsPrefs, "");
    // Positions count from 0 while courses count from 1, so pack 2 passes 100 and 200 here for
    // courses 101 to 200.
    const int stars = ProgressString::StarSum(progress, firstPosition, last);
    StarCount(scene, "PackStars", card, {0, -160}, {360, 84},
              std::to_string(stars) + "/" + std::to_string(kCoursesPerPack * 3));

    // Lowered by half its diameter, 95 units, so it straddles the card's bottom edge. The handler
    // keeps a bare pointer, so the controller must live as long as the button.
    MakeRoundButton(scene, "ButtonHome", card, kBottom, {0, -kHomeButton * 0.5f}, kHomeButton, kPrimary,
                    IconId::Home, kWhite, [controller] { controller->ButtonGoToHomeScene(); });

    // The prompts open over the scene, the rate prompt on top.
    PromptPanels prompts = BuildPromptPanels(scene, AddExternalLinks(scene), kPromptsOrder);
    controller->panelShareObj = prompts.share;
    controller->panelRateAppObj = prompts.rate;
    controllerObject->SetActive(true);
}

}  // namespace

void BuildPack1CompletedScene(qe::Scene& scene) {
    Build(scene, 0);
}

void BuildPack2CompletedScene(qe::Scene& scene) {
    // Must equal kCoursesPerPack, where pack 1 ends, or the two ranges would overlap or leave a
    // gap.
    Build(scene, 100);
}

}  // namespace qarvel
