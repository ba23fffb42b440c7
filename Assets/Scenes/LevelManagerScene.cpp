#include "Assets/Scenes/LevelManagerScene.h"

#include <functional>
#include <string>
#include <utility>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/MenuPanels.h"
#include "Assets/Scenes/PromptPanels.h"
#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationQarvelGames.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationRateUs.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShare.h"
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsLevelManager/ButtonsChanger.h"
#include "Assets/Scripts/ScriptsLevelManager/ButtonsChangerText.h"
#include "Assets/Scripts/ScriptsLevelManager/LevelContr.h"
#include "Assets/Scripts/ScriptsLevelManager/LevelManager.h"
#include "Assets/Scripts/ScriptsLevelManager/TabPanelContr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using namespace Widgets;
using qe::Procedural::IconId;

// --- Settings of the menu (canvas units on the 1920 x 1080 reference) ------------------------------
// Every control is at least 130 units across: about 9 mm on a 20:9 phone held sideways.

constexpr qe::Vector2 kCornerInset{36, -36};
constexpr float kSettingsButton = 130;
constexpr qe::Vector2 kAllStars{250, 100};

// The tabs along the top: a flag and the pack's range (or the infinity sign), and its stars below.
// Narrow enough that the tabs clear both corners on a 4:3 tablet.
constexpr qe::Vector2 kTab{310, 150};
constexpr float kTabSpacing = 330;
constexpr float kTabTop = -30;
constexpr qe::Vector2 kTabMarker{140, 14};
constexpr qe::Vector2 kTabStars{210, 52};
// color1: a resting tab's face, a chosen tab's flag and caption; color2: a chosen tab's face;
// color3: a resting tab's flag and caption.
constexpr qe::Color kTabColor1 = kWhite;
constexpr qe::Color kTabColor2 = kPrimary;
constexpr qe::Color kTabColor3 = kText;

// The course list: three rows of three, the page buttons either side, the page under it.
constexpr int kColumns = 3;
constexpr int kItemsPerPage = 9;
constexpr qe::Vector2 kCourseButton{250, 150};
constexpr float kCourseGap = 22;
// High enough that the page label clears the adaptive banner along the bottom (up to ~190 units on a
// tablet).
constexpr float kListY = -10;
constexpr float kCourseNumberSize = 66;
constexpr float kCourseStar = 46;
constexpr float kCourseStarSpacing = 54;
constexpr float kPadlock = 58;
constexpr float kPageButton = 150;
constexpr float kPageButtonGap = 44;
// Every shown course on white; the one played last on pale green, the colour of "where you are".
constexpr qe::Color kCourseNormal = kPanel;
constexpr qe::Color kCourseHighlight = qe::Color::Hex(0xC8EBC9);
// A locked course is veiled, so locked and open read apart at a glance.
constexpr qe::Color kLockedVeil = qe::Color::Hex(0x90A4AE, 0.45f);

// The endless panel.
constexpr qe::Vector2 kEndlessCard{720, 470};
constexpr float kEndlessPlay = 210;

// The alternative buttons, bottom right, above the adaptive banner.
constexpr qe::Vector2 kAltInset{-36, 210};
constexpr qe::Vector2 kAltPill{420, 150};
constexpr float kAltButton = 130;
constexpr bool kShuffleAlternatives = true;

qe::Vector2 CourseSlotOffset(int slot) {
    const int row = slot / kColumns, column = slot % kColumns;
    return {(static_cast<float>(column) - 1) * (kCourseButton.x + kCourseGap),
            kListY - (static_cast<float>(row) - 1) * (kCourseButton.y + kCourseGap)};
}

struct Tab {
    qe::UIImage* face;
    qe::UIImage* flag;
    qe::Text* caption;
    qe::SceneObject* marker;
    qe::Text* stars;
};

Tab MakeTab(qe::Scene& scene, qe::SceneObject* canvas, const std::string& name, float x, const char* caption,
            std::function<void()> onClick) {
    Tab t{};
    qe::SceneObject* root = Pinned(scene, name, canvas, kTop, {x, kTabTop}, kTab);
    Fill(Pinned(scene, "Shadow", root, kCenter, {0, -8}, kTab), kShadow, 40);
    qe::SceneObject* face = Stretched(scene, "Face", root);
    t.face = Fill(face, kTabColor1, 40, true);
    face->AddComponent<qe::Button>()->onClick.AddListener(std::move(onClick));
    t.flag = Icon(scene, "Flag", face, IconId::Flag, 62, kTabColor3, {-104, 26});
    if (caption) {
        t.caption =
            Label(scene, "Caption", face, kCenter, {32, 26}, {200, 66}, caption, 50, true, kTabColor3);
    }
    // The tab's stars, on a pill that reads on both faces.
    t.stars = StarCount(scene, "Stars", face, {0, -38}, kTabStars, "0");
    t.marker = Pinned(scene, "Marker", root, kBottom, {0, -kTabMarker.y - 14}, kTabMarker);
    Fill(t.marker, kPrimary, kTabMarker.y * 0.5f);
    return t;
}

struct CourseSlot {
    qe::SceneObject* root;
    qe::UIImage* face;
    qe::Text* number;
    qe::SceneObject* padlock;
    qe::SceneObject* stars;
};

CourseSlot MakeCourseSlot(qe::Scene& scene, qe::SceneObject* parent, LevelManager* menu, int slot) {
    CourseSlot c{};
    c.root = Pinned(scene, "LevelSelectButton" + std::to_string(slot + 1), parent, kCenter,
                    CourseSlotOffset(slot), kCourseButton);
    Fill(Pinned(scene, "Shadow", c.root, kCenter, {0, -7}, kCourseButton), kShadow, 32);
    qe::SceneObject* face = Stretched(scene, "Face", c.root);
    c.face = Fill(face, kCourseNormal, 32, true);
    face->AddComponent<qe::Button>()->onClick.AddListener([menu, slot] { menu->LoadLevel(slot); });
    c.number = Label(scene, "Number", face, kCenter, {0, 24}, {220, 84}, "", kCourseNumberSize, true, kText);

    // The star holder: its first child the empty outlines, then the three stars.
    c.stars = Pinned(scene, "Stars", face, kCenter, {0, -38}, {kCourseStarSpacing * 3, kCourseStar});
    qe::SceneObject* outlines = Stretched(scene, "Outlines", c.stars);
    for (int i = 0; i < 3; ++i) {
        Icon(scene, "Outline", outlines, IconId::StarOutline, kCourseStar, kStarSlot,
             {(static_cast<float>(i) - 1) * kCourseStarSpacing, 0});
    }
    for (int i = 0; i < 3; ++i) {
        Icon(scene, "Star" + std::to_string(i + 1), c.stars, IconId::Star, kCourseStar * 0.86f, kStar,
             {(static_cast<float>(i) - 1) * kCourseStarSpacing, 0});
    }

    c.padlock = Stretched(scene, "Padlock", face);
    Fill(c.padlock, kLockedVeil, 32);
    Icon(scene, "Icon", c.padlock, IconId::Padlock, kPadlock, kText, {0, -38});
    return c;
}

// One alternative: a round button and its caption on the shared pill. `caption` puts a localized label
// on the caption, or null keeps the fixed English `fixedCaption`.
qe::SceneObject* MakeAlternative(qe::Scene& scene, qe::SceneObject* pill, const std::string& name,
                                 IconId icon, qe::Color colour, std::function<void()> onClick,
                                 const std::function<void(qe::Text*)>& caption,
                                 const char* fixedCaption = "") {
    qe::SceneObject* holder = Stretched(scene, name, pill);
    MakeRoundButton(scene, "Button", holder, {0, 0.5f}, {10, 0}, kAltButton, colour, icon, kWhite,
                    std::move(onClick));
    qe::Text* label = Label(scene, "Caption", holder, {1, 0.5f}, {-20, 0},
                            {kAltPill.x - kAltButton - 50, 110}, "", 44, true, kText);
    if (caption) {
        caption(label);
    } else {
        auto* fixed = holder->AddComponent<ButtonsChangerText>();
        fixed->m_text = label;
        fixed->m_textStr = fixedCaption;
    }
    holder->SetActive(false);
    return holder;
}

}  // namespace

void BuildLevelManagerScene(qe::Scene& scene) {
    AddSoundManager(scene);
    AddAdManager(scene);
    qe::SceneObject* canvas = MakeCanvas(scene, "Canvas", 0);
    MakeMenuBackdrop(scene, canvas);

    qe::SceneObject* menuObject = scene.CreateObject("LevelManager");
    // Held inactive until every reference is set: the menu reads them as it wakes.
    menuObject->SetActive(false);
    auto* levelContr = menuObject->AddComponent<LevelContr>();
    auto* tabs = menuObject->AddComponent<TabPanelContr>();
    auto* changer = menuObject->AddComponent<ButtonsChanger>();
    auto* menu = menuObject->AddComponent<LevelManager>();
    menu->levelContrReference = levelContr;
    menu->tabPanelContrReference = tabs;
    menu->buttonsChangerReference = changer;

    // Corners: settings at the top left, all the stars at the top right.
    MakeRoundButton(scene, "ButtonSettings", canvas, kTopLeft, kCornerInset, kSettingsButton, kWhite,
                    IconId::Settings, kText, [menu] { menu->ButtonSettings(); });
    qe::SceneObject* allStars =
        Pinned(scene, "AllStars", canvas, kTopRight, {kCornerInset.x * -1, kCornerInset.y}, kAllStars);
    menu->allStarsText = StarCount(scene, "AllStarsText", allStars, {0, 0}, kAllStars, "0");

    // Tabs.
    Tab pack1 =
        MakeTab(scene, canvas, "TabPack1", -kTabSpacing, "1\u2013100", [menu] { menu->ButtonPlayPack1(); });
    Tab pack2 = MakeTab(scene, canvas, "TabPack2", 0, "101\u2013200", [menu] { menu->ButtonPlayPack2(); });
    Tab endless =
        MakeTab(scene, canvas, "TabEndless", kTabSpacing, nullptr, [menu] { menu->ButtonPlayEndless(); });
    qe::UIImage* infinity = Icon(scene, "Infinity", endless.flag->gameObject->Parent(), IconId::Infinity, 84,
                                 kTabColor3, {30, 26});
    menu->levelPack1StarsCollectedText = pack1.stars;
    menu->levelPack2StarsCollectedText = pack2.stars;
    menu->starsEndlessCounterText = endless.stars;
    for (const Tab& t : {pack1, pack2, endless}) {
        tabs->golfClubObjs.push_back(t.marker);
        tabs->btnImages.push_back(t.face);
        tabs->flagObjs.push_back(t.flag);
        tabs->btnTexts.push_back(t.caption);
    }
    tabs->infinityImage = infinity;
    tabs->color1 = kTabColor1;
    tabs->color2 = kTabColor2;
    tabs->color3 = kTabColor3;

    // The pack panel: the course list and its page buttons.
    qe::SceneObject* packPanel = Stretched(scene, "PanelPack", canvas);
    for (int slot = 0; slot < kItemsPerPage; ++slot) {
        CourseSlot c = MakeCourseSlot(scene, packPanel, menu, slot);
        menu->levelSelectButtonObjs.push_back(c.root);
        menu->levelSelectButtonTexts.push_back(c.number);
        menu->levelSelectButtonPadlockImgs.push_back(c.padlock);
        menu->levelSelectButtonStars.push_back(c.stars);
        menu->levelSelectButtonsImages.push_back(c.face);
    }
    menu->levelSelectButtonImgNormalColor = kCourseNormal;
    menu->levelSelectButtonImgHighlightColor = kCourseHighlight;
    const float pageX = (kCourseButton.x * kColumns + kCourseGap * (kColumns - 1)) * 0.5f + kPageButtonGap +
                        kPageButton * 0.5f;
    menu->buttonPrev = MakeRoundButton(scene, "ButtonPrev", packPanel, kCenter, {-pageX, kListY}, kPageButton,
                                       kWhite, IconId::ArrowLeft, kText, [menu] { menu->ButtonPrevPage(); })
                           .root;
    menu->buttonNext = MakeRoundButton(scene, "ButtonNext", packPanel, kCenter, {pageX, kListY}, kPageButton,
                                       kWhite, IconId::ArrowRight, kText, [menu] { menu->ButtonNextPage(); })
                           .root;
    const float listBottom = kListY - (kCourseButton.y * 1.5f + kCourseGap);
    menu->pageText =
        Label(scene, "PageText", packPanel, kCenter, {0, listBottom - 30}, {300, 56}, "", 42, true, kText);

    // The endless panel: a fresh course every time.
    qe::SceneObject* endlessPanel = Stretched(scene, "PanelEndless", canvas);
    qe::SceneObject* endlessCard = Card(scene, "EndlessCard", endlessPanel, {0, kListY}, kEndlessCard);
    Icon(scene, "Infinity", endlessCard, IconId::Infinity, 150, kText, {0, 120});
    MakeRoundButton(scene, "ButtonPlayEndless", endlessCard, kCenter, {0, -70}, kEndlessPlay, kPrimary,
                    IconId::Play, kWhite, [menu] { menu->LoadLevel(0); });
    tabs->panelObjs = {packPanel, endlessPanel};

    // The outbound links and the two prompts: the rate button goes straight to the store, the share
    // button opens the share prompt with its ways to share. Above the menu panels.
    constexpr int kPromptsOrder = 25;
    ExternalLinks* links = AddExternalLinks(scene);
    const PromptPanels prompts = BuildPromptPanels(scene, links, kPromptsOrder);

    // The alternative buttons: one at a time, the next on every tab.
    qe::SceneObject* altPill = Pinned(scene, "ButtonsChanger", canvas, {1, 0}, kAltInset, kAltPill);
    Fill(altPill, kPanel, kAltPill.y * 0.5f, true);
    changer->buttonsBackgrObjs = altPill;
    changer->shuffleList = kShuffleAlternatives;
    changer->buttonsChangerObjs = {
        MakeAlternative(
            scene, altPill, "AltRate", IconId::Rate, kStar, [links] { links->ButtonRateAppSaveData(); },
            [](qe::Text* t) { t->gameObject->AddComponent<LocalizationRateUs>()->shareText = t; }),
        MakeAlternative(
            scene, altPill, "AltShare", IconId::Share, kSecondary,
            [prompts] { prompts.share->SetActive(true); },
            [](qe::Text* t) { t->gameObject->AddComponent<LocalizationShare>()->shareText = t; }),
        MakeAlternative(
            scene, altPill, "AltMore", IconId::Globe, kPrimary, [links] { links->ButtonMore(); },
            [](qe::Text* t) { t->gameObject->AddComponent<LocalizationQarvelGames>()->m_text = t; }),
        MakeAlternative(
            scene, altPill, "AltHelp", IconId::Video, kNeutral, [links] { links->ButtonHelp(); }, nullptr,
            "Help"),
    };

    MenuPanels panels = BuildMenuPanels(scene);
    menu->panelSettingsObj = panels.settings;
    menu->panelAgeObj = panels.age;

    menuObject->SetActive(true);
}

}  // namespace qarvel
