#include "Assets/Scenes/MainSceneUI.h"

#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/GameManager.h"
#include "Assets/Scripts/ScriptsMain/InstructionSwipe.h"
#include "Assets/Scripts/ScriptsMain/LevelOutcome.h"
#include "Assets/Scripts/ScriptsMain/SwipeHintPlacement.h"
#include "Assets/Sounds/GameSounds.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using qe::Procedural::IconId;
using namespace Widgets;

// --- Settings of the in-level interface (canvas units on the 1920 x 1080 reference) ----------------

// Above the strength label and the course label, which live on the scene's own canvas.
constexpr int kCanvasOrder = 10;

// The top corners: round white buttons with dark icons, clear of the screen edge.
constexpr qe::Vector2 kCornerInset{36, -36};
constexpr float kTopButton = 116;
constexpr float kTopButtonGap = 28;
constexpr qe::Vector2 kTopRightSize{460, 116};

// The pause card: home, restart and resume in a row.
constexpr qe::Vector2 kPauseCard{820, 340};
// While play is interrupted a medium-rectangle banner may show at the top right and an adaptive one
// along the bottom: the two cards sit at the left, clear of both on 20:9, 16:9 and 4:3 screens.
constexpr float kCardLeftMargin = 30;
constexpr float kPauseButton = 170;
constexpr float kPauseResumeButton = 196;
constexpr float kPauseButtonSpacing = 250;

// The course-completed card: solid, so the course behind never shows through; its rows captioned.
// Low enough that the badge over its top edge clears the course label on a 20:9 screen.
constexpr qe::Vector2 kCompleteCard{980, 600};
constexpr qe::Vector2 kCompleteCardOffset{0, 80};
constexpr float kCompleteBadge = 150;
constexpr qe::Vector2 kStarsOffset{0, 0};
constexpr float kStarSide = 190;
constexpr float kStarMiddle = 236;
constexpr float kStarSpacing = 250;
constexpr float kStarMiddleLift = 34;
// The row captions: the stars of this round over the big stars, "Best" inside the small stars' pill.
constexpr float kCaptionSize = 40;
constexpr qe::Vector2 kRoundCaptionOffset{0, 188};
constexpr float kBestRowY = -150;
constexpr qe::Vector2 kRoundCaptionBox{600, 60};
constexpr qe::Vector2 kBestPill{460, 84};
constexpr qe::Vector2 kBestCaptionBox{150, 70};
constexpr float kBestCaptionX = -140;
constexpr float kBestStar = 58;
constexpr float kBestStarSpacing = 72;
constexpr float kBestStarsX = 20;
constexpr qe::Vector2 kCounterPill{380, 96};
constexpr float kCompleteButton = 170;
constexpr float kCompleteNextButton = 196;
constexpr float kCompleteButtonSpacing = 150;

// The swipe hint, under the middle of the screen where that covers nothing of the course.
constexpr qe::Vector2 kHintOffset{0, -240};
constexpr qe::Vector2 kHintSize{560, 170};
constexpr qe::Color kHintFill = qe::Color::Hex(0x102027, 0.45f);

qe::SceneObject* Hidden(qe::SceneObject* o) {
    o->SetActive(false);
    return o;
}

// A dimmed backdrop over the whole screen; it takes the presses meant for what lies behind it.
qe::SceneObject* Backdrop(qe::Scene& scene, const char* name, qe::SceneObject* parent) {
    qe::SceneObject* o = Stretched(scene, name, parent);
    Fill(o, kBackdrop, 0, true);
    return o;
}

struct TopLeft {
    qe::SceneObject* group;
    qe::CanvasGroup* fade;
    RoundButton menu, help;
    qe::SceneObject* menuIcon;
    qe::SceneObject* skipIcon;
};

TopLeft MakeTopLeft(qe::Scene& scene, qe::SceneObject* canvas, GameManager* gm, ExternalLinks* links) {
    TopLeft t{};
    t.group = Pinned(scene, "UIAnchorTopLeft", canvas, kTopLeft, kCornerInset,
                     {kTopButton * 2 + kTopButtonGap, kTopButton});
    t.fade = t.group->AddComponent<qe::CanvasGroup>();
    t.menu = MakeRoundButton(scene, "ButtonMenu", t.group, kTopLeft, {0, 0}, kTopButton, kWhite,
                             IconId::Pause, kText, [gm] { gm->ButtonPause(); });
    t.menuIcon = t.menu.icon;
    t.menuIcon->name = "ImgBtnMenu";
    // The skip icon shares the button; the training run shows it instead of the pause icon.
    t.skipIcon = Hidden(
        Icon(scene, "ImgBtnSkip", t.menu.icon->Parent(), IconId::Skip, kTopButton * 0.5f, kText)->gameObject);
    t.help = MakeRoundButton(scene, "ButtonHelp", t.group, kTopLeft, {kTopButton + kTopButtonGap, 0},
                             kTopButton, kWhite, IconId::Help, kText, [links] {
                                 if (links) links->ButtonHelp();
                             });
    return t;
}

// A card's place at the left edge of the screen, raised by offset.y.
qe::SceneObject* LeftSlot(qe::Scene& scene, qe::SceneObject* panel, qe::Vector2 size,
                          qe::Vector2 offset = {}) {
    return Pinned(scene, "CardSlot", panel, {0, 0.5f}, {kCardLeftMargin + offset.x, offset.y}, size);
}

qe::SceneObject* MakePausePanel(qe::Scene& scene, qe::SceneObject* canvas, GameManager* gm) {
    qe::SceneObject* panel = Hidden(Stretched(scene, "PauseMenuPanel", canvas));
    Backdrop(scene, "Backdrop", panel);
    qe::SceneObject* card = Card(scene, "PauseCard", LeftSlot(scene, panel, kPauseCard), {0, 0}, kPauseCard);
    MakeRoundButton(scene, "ButtonHome", card, kCenter, {-kPauseButtonSpacing, 0}, kPauseButton, kNeutral,
                    IconId::Home, kWhite, [gm] { gm->ButtonGoToHome(); });
    MakeRoundButton(scene, "ButtonRestart", card, kCenter, {0, 0}, kPauseButton, kSecondary, IconId::Restart,
                    kWhite, [gm] { gm->ButtonRestart(); });
    MakeRoundButton(scene, "ButtonPlay", card, kCenter, {kPauseButtonSpacing, 0}, kPauseResumeButton,
                    kPrimary, IconId::Play, kWhite, [gm] { gm->ButtonPlay(); });
    return panel;
}

struct CompletePanel {
    qe::SceneObject* panel;
    qe::CanvasGroup* fade;
    qe::SceneObject* starsNormal;
    StarSlot stars[3];
    qe::SceneObject* best;
    qe::SceneObject* bestStars[3];
    qe::SceneObject* starEndlessMode;
    StarSlot endlessStar;
    qe::Text* endlessCounter;
};

CompletePanel MakeCompletePanel(qe::Scene& scene, qe::SceneObject* canvas, GameManager* gm) {
    CompletePanel c{};
    c.panel = Hidden(Stretched(scene, "LevelCompletePanel", canvas));
    c.fade = c.panel->AddComponent<qe::CanvasGroup>();
    c.fade->alpha = 0;
    c.fade->interactable = false;
    Backdrop(scene, "Backdrop", c.panel);
    qe::SceneObject* card =
        Card(scene, "CompleteCard", LeftSlot(scene, c.panel, kCompleteCard, kCompleteCardOffset), {0, 0},
             kCompleteCard, 44, kPanelSolid);

    // The flag badge over the card's top edge: the course is done.
    qe::SceneObject* badge =
        Pinned(scene, "Badge", card, kTop, {0, kCompleteBadge * 0.5f}, {kCompleteBadge, kCompleteBadge});
    Fill(Pinned(scene, "Shadow", badge, kCenter, {0, -6}, {kCompleteBadge, kCompleteBadge}), kShadow,
         kCompleteBadge * 0.5f);
    Fill(Stretched(scene, "Face", badge), kPrimary, kCompleteBadge * 0.5f);
    Icon(scene, "Icon", badge, IconId::Flag, kCompleteBadge * 0.5f, kWhite);

    // Pack courses: three stars, the middle one larger and raised.
    c.starsNormal =
        Hidden(Pinned(scene, "StarsNormalMode", card, kCenter, kStarsOffset, {kCompleteCard.x, 300}));
    const qe::Vector2 starAt[3] = {{-kStarSpacing, 0}, {0, kStarMiddleLift}, {kStarSpacing, 0}};
    const float starSize[3] = {kStarSide, kStarMiddle, kStarSide};
    for (int i = 0; i < 3; ++i) {
        c.stars[i] =
            MakeStarSlot(scene, "StarSlot" + std::to_string(i + 1), c.starsNormal, starAt[i], starSize[i]);
    }

    // Captions: the row of big stars is this round's; the pill of small stars the best so far.
    Label(scene, "CaptionThisRound", c.starsNormal, kCenter, kRoundCaptionOffset, kRoundCaptionBox,
          "This round", kCaptionSize, true, kText);

    // The best result so far, when this attempt scored less.
    c.best = Hidden(Pinned(scene, "BestStars", c.starsNormal, kCenter, {0, kBestRowY}, kBestPill));
    Fill(c.best, kPill, kBestPill.y * 0.5f);
    Label(scene, "CaptionBest", c.best, kCenter, {kBestCaptionX, 0}, kBestCaptionBox, "Best", kCaptionSize,
          true, kText);
    for (int i = 0; i < 3; ++i) {
        const float x = kBestStarsX + static_cast<float>(i) * kBestStarSpacing;
        qe::SceneObject* slot = Icon(scene, "BestSlot" + std::to_string(i + 1), c.best, IconId::Star,
                                     kBestStar, kStarSlot, {x, 0})
                                    ->gameObject;
        c.bestStars[i] = Hidden(Icon(scene, "BestStar", slot, IconId::Star, kBestStar, kStar)->gameObject);
    }

    // Endless mode: one star and the count of every endless course finished.
    c.starEndlessMode =
        Hidden(Pinned(scene, "StarEndlessMode", card, kCenter, kStarsOffset, {kCompleteCard.x, 300}));
    c.endlessStar =
        MakeStarSlot(scene, "EndlessStarSlot", c.starEndlessMode, {0, kStarMiddleLift}, kStarMiddle);
    qe::SceneObject* counter =
        Pinned(scene, "EndlessCounter", c.starEndlessMode, kCenter, {0, kBestRowY}, kCounterPill);
    Fill(counter, kPill, kCounterPill.y * 0.5f);
    Icon(scene, "CounterStar", counter, IconId::Star, 60, kStar, {-kCounterPill.x * 0.5f + 58, 0});
    Icon(scene, "CounterInfinity", counter, IconId::Infinity, 56, kText, {kCounterPill.x * 0.5f - 58, 0});
    c.endlessCounter =
        Label(scene, "StarsEndlessCounterText", counter, kCenter, {0, 0}, {200, 80}, "0", 54, true, kText);

    // Restart and next sit across the card's bottom edge.
    MakeRoundButton(scene, "ButtonRestart", card, kBottom, {-kCompleteButtonSpacing, -kCompleteButton * 0.5f},
                    kCompleteButton, kSecondary, IconId::Restart, kWhite, [gm] { gm->ButtonRestart(); });
    MakeRoundButton(scene, "ButtonNext", card, kBottom, {kCompleteButtonSpacing, -kCompleteNextButton * 0.5f},
                    kCompleteNextButton, kPrimary, IconId::Next, kWhite, [gm] { gm->ButtonNextLevel(); });
    return c;
}

qe::SceneObject* MakeSwipeHint(qe::Scene& scene, qe::SceneObject* canvas) {
    qe::SceneObject* hint =
        Hidden(Pinned(scene, "InstructionSwipe", canvas, kCenter, kHintOffset, kHintSize));
    Fill(hint, kHintFill, kHintSize.y * 0.5f);
    // Press anywhere and pull back: a finger's touch, the way it is dragged, and the trail it leaves.
    Fill(Pinned(scene, "TouchRing", hint, kCenter, {165, 0}, {124, 124}), qe::Color::Hex(0xFFFFFF, 0.3f), 62);
    Fill(Pinned(scene, "Touch", hint, kCenter, {165, 0}, {80, 80}), kWhite, 40);
    for (int i = 0; i < 3; ++i) {
        Fill(Pinned(scene, "Trail", hint, kCenter, {70 - 42 * static_cast<float>(i), 0}, {18, 18}),
             qe::Color::Hex(0xFFFFFF, 0.75f - 0.2f * static_cast<float>(i)), 9);
    }
    Icon(scene, "Pull", hint, IconId::ArrowLeft, 110, kWhite, {-150, 0});
    hint->AddComponent<InstructionSwipe>();
    return hint;
}

}  // namespace

InLevelUI BuildInLevelUI(qe::Scene& scene, const InLevelUIRefs& refs) {
    InLevelUI out;
    qe::SceneObject* gmObject = scene.CreateObject("GameManager");
    // Held inactive until every reference is set: in a running scene a new component wakes at once.
    gmObject->SetActive(false);
    auto* gm = gmObject->AddComponent<GameManager>();
    out.gameManager = gm;

    qe::SceneObject* canvas = MakeCanvas(scene, "InLevelCanvas", kCanvasOrder);
    if (refs.canvas) {
        canvas->SetParent(refs.canvas, false);
    }
    out.canvas = canvas;

    TopLeft topLeft = MakeTopLeft(scene, canvas, gm, refs.externalLinks);
    out.topLeft = topLeft.group;
    out.topRight = Pinned(scene, "UIAnchorTopRight", canvas, kTopRight, {-kCornerInset.x, kCornerInset.y},
                          kTopRightSize);
    auto* topRightFade = out.topRight->AddComponent<qe::CanvasGroup>();
    // The top-right group only shows; it never takes a press from the course.
    topRightFade->blocksRaycasts = false;

    // The hint lies under the panels, which cover it when they open.
    out.swipeHint = MakeSwipeHint(scene, canvas);
    // It moves off the tee, the ball, the cup and the flag of the course it shows on.
    out.swipeHint->AddComponent<SwipeHintPlacement>()->gameController = refs.gameController;
    CompletePanel complete = MakeCompletePanel(scene, canvas, gm);
    out.levelComplete = complete.panel;
    out.pausePanel = MakePausePanel(scene, canvas, gm);

    gm->levelOutcomeReference = refs.levelOutcome;
    gm->arrowController = refs.arrowController;
    gm->adsHelperReference = refs.adsHelper;
    gm->adsPanelsHelperReference = refs.adsPanelsHelper;
    gm->gameController = refs.gameController;
    gm->countersEventsReference = refs.countersEvents;
    gm->buttonMenuObj = topLeft.menu.root;
    gm->buttonHelpObj = topLeft.help.root;
    gm->imgBtnMenuObj = topLeft.menuIcon;
    gm->imgBtnSkipObj = topLeft.skipIcon;
    gm->pauseMenuPanel = out.pausePanel;
    gm->canvasGroupUIAnchorTopLeft = topLeft.fade;
    gm->canvasGroupUIAnchorTopRight = topRightFade;
    gm->instructionSwipeObj = out.swipeHint;

    if (refs.ballController) {
        refs.ballController->gameManagerReference = gm;
    }
    if (LevelOutcome* outcome = refs.levelOutcome) {
        outcome->adsPanelsHelperReference = refs.adsPanelsHelper;
        outcome->canvasGroupLevelCompleted = complete.fade;
        outcome->levelCompleteObj = complete.panel;
        outcome->starsNormalModeObj = complete.starsNormal;
        outcome->star1Obj = complete.stars[0].star;
        outcome->star2Obj = complete.stars[1].star;
        outcome->star3Obj = complete.stars[2].star;
        outcome->bestStarsObj = complete.best;
        outcome->bestStar1Obj = complete.bestStars[0];
        outcome->bestStar2Obj = complete.bestStars[1];
        outcome->bestStar3Obj = complete.bestStars[2];
        outcome->starEndlessModeObj = complete.starEndlessMode;
        outcome->starEndless1Obj = complete.endlessStar.star;
        outcome->starsEndlessCounterText = complete.endlessCounter;
        outcome->clap = GameSound("clap", scene.engine().audio().SampleRate());
    }

    gmObject->SetActive(true);
    return out;
}

}  // namespace qarvel
