/*
 * Turns the progress string, which holds one character per course, into a page of course buttons,
 * and a tap on a button into a scene change. Awake reads the string and draws the first page. The
 * pack buttons store a course range, UpdatePage picks a page within it, and ChangePage draws that
 * page and notes in loadLevelListIdx which course each slot stands for. LoadLevel later reads that
 * table. Range, mode and remembered pages live in GlobalStaticVariables.
 */
#include "Assets/Scripts/ScriptsLevelManager/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/LoadNextScene.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"
#include "Assets/Scripts/ScriptsLevelManager/ButtonsChanger.h"
#include "Assets/Scripts/ScriptsLevelManager/LevelContr.h"
#include "Assets/Scripts/ScriptsLevelManager/TabPanelContr.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

// Positions count from 0, so pack 2 starts at position 100, which is labelled 101. The end number
// also tells the page functions which pack is selected, so the two ends must differ.
constexpr int kPack1Start = 0, kPack1End = 100;
constexpr int kPack2Start = 100, kPack2End = 200;
constexpr int kAllCourses = 200;

// An index outside the list gives null, which the setters below skip, so the slot lists may differ
// in length.
template <typename T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

void SetActive(qe::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

void SetText(qe::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Child `i` of a star holder (1..3 are the stars), or null.
qe::SceneObject* StarChild(const qe::SceneObject* holder, int i) {
    if (!holder) return nullptr;
    const std::vector<qe::SceneObject*> children = holder->Children();
    return static_cast<size_t>(i) < children.size() ? children[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void LevelManager::Awake() {
    qe::PlayerPrefs& prefs = engine().prefs();
    if (!prefs.HasKey(PrefsKeys::LvlsPrefs)) {
        prefs.SetString(PrefsKeys::LvlsPrefs, GlobalStaticVariables::levelsPrefs);
    }
    // A string that lost its shape is read as the start-up scene would have put it right.
    levelsPrefs = ProgressString::Repaired(prefs.GetString(PrefsKeys::LvlsPrefs, ""));

    // The totals are computed from levelsPrefs, so they come after it is filled.
    SetText(allStarsText, std::to_string(GetStars(0, kAllCourses)));
    SetText(levelPack1StarsCollectedText, std::to_string(GetStars(kPack1Start, kPack1End)));
    SetText(levelPack2StarsCollectedText, std::to_string(GetStars(kPack2Start, kPack2End)));
    SetText(starsEndlessCounterText, std::to_string(prefs.GetInt(PrefsKeys::StarsEndlessCounter, 0)));

    // ChangePage writes into this table and Slots is capped by its length, so it is sized before
    // UpdatePage runs. -1 marks a slot without a course.
    loadLevelListIdx.assign(levelSelectButtonObjs.size(), -1);

    if (GlobalStaticVariables::tmpFirstGameStart) {
        // The first menu of a run opens where play goes on.
        if (GetActualLevelPackLastNotPlayedLevelPos(kPack1Start) != -1) {
            GlobalStaticVariables::tmpModeEndless = false;
            SelectPack(kPack1Start, kPack1End);
        } else if (GetActualLevelPackLastNotPlayedLevelPos(kPack2Start) != -1) {
            GlobalStaticVariables::tmpModeEndless = false;
            SelectPack(kPack2Start, kPack2End);
        } else {
            // Neither search found a '0'. The stored pack range is left as it was.
            GlobalStaticVariables::tmpModeEndless = true;
        }
    }

    UpdatePage();
    ShowTabs();
    if (buttonsChangerReference) buttonsChangerReference->ChangeButtonObject();

    // UpdatePage clears only the flag it acts on and is not the last call to read them: one left
    // set would steer the page when a pack button is pressed later.
    GlobalStaticVariables::tmpNextLevelUnlocked = false;
    GlobalStaticVariables::tmpButtonNext = false;

    if (AdManager::instance) AdManager::instance->HideAllBanners();
    // Until this key is stored, the age panel opens in place of the banner.
    if (prefs.HasKey(PrefsKeys::PanelGenderAndAge)) {
        if (AdManager::instance) AdManager::instance->ShowBannerAdaptiveAd();
    } else {
        SetActive(panelAgeObj, true);
    }
}

// --- buttons --------------------------------------------------------------------------------------

void LevelManager::LoadLevel(int idx) {
    ClickSound();
    // The course chosen first is the one that starts, however quickly a second tap follows.
    if (levelContrReference && levelContrReference->SceneChangePending()) return;
    // Endless play ignores idx. The -1 means that no course is highlighted when a page is next
    // drawn.
    if (GlobalStaticVariables::tmpModeEndless) {
        GlobalStaticVariables::tmpFirstGameStart = false;
        GlobalStaticVariables::tmpLastLevelPosition = -1;
    } else {
        // An empty slot or a locked course starts nothing.
        if (idx < 0 || static_cast<size_t>(idx) >= loadLevelListIdx.size()) return;
        const int position = loadLevelListIdx[static_cast<size_t>(idx)];
        if (position < 0 || position >= static_cast<int>(levelsPrefs.size())) return;
        if (levelsPrefs[static_cast<size_t>(position)] == '-') return;
        // Written only after the checks, so a tap on a locked course leaves the run state
        // unchanged.
        GlobalStaticVariables::tmpFirstGameStart = false;
        GlobalStaticVariables::tmpLastLevelPosition = position;
    }
    if (levelContrReference) levelContrReference->LoadNextScene(SceneNames::MainScene, kSceneChangeDelay);
}

void LevelManager::ButtonPrevPage() {
    ClickSound();
    // Pages count from 1. The new page is stored first because ChangePage draws the page it is
    // given but does not remember it.
    if (GetLvlPackButtonPrevNextLastPageIdx() > 1) {
        UpdateLvlPackButtonPrevNextLastPageIdx(-1);
        ChangePage(GetLvlPackButtonPrevNextLastPageIdx());
    }
}

void LevelManager::ButtonNextPage() {
    ClickSound();
    if (GetLvlPackButtonPrevNextLastPageIdx() < NumPages()) {
        UpdateLvlPackButtonPrevNextLastPageIdx(1);
        ChangePage(GetLvlPackButtonPrevNextLastPageIdx());
    }
}

void LevelManager::ButtonPlayPack1() {
    ClickSound();
    GlobalStaticVariables::tmpModeEndless = false;
    // UpdatePage reads the range stored here, so selecting the pack has to come first.
    SelectPack(kPack1Start, kPack1End);
    UpdatePage();
    ShowTabs();
    if (buttonsChangerReference) buttonsChangerReference->ChangeButtonObject();
}

void LevelManager::ButtonPlayPack2() {
    ClickSound();
    GlobalStaticVariables::tmpModeEndless = false;
    SelectPack(kPack2Start, kPack2End);
    UpdatePage();
    ShowTabs();
    if (buttonsChangerReference) buttonsChangerReference->ChangeButtonObject();
}

void LevelManager::ButtonPlayEndless() {
    ClickSound();
    // Only the mode changes: the pack range, the remembered page and the drawn slots stay as they
    // are.
    GlobalStaticVariables::tmpModeEndless = true;
    ShowTabs();
    if (buttonsChangerReference) buttonsChangerReference->ChangeButtonObject();
}

void LevelManager::ButtonSettings() {
    ClickSound();
    SetActive(panelSettingsObj, true);
}

// --- pages ----------------------------------------------------------------------------------------

int LevelManager::GetStars(int levelStartNumber, int levelEndNumber) const {
    return ProgressString::StarSum(levelsPrefs, levelStartNumber, levelEndNumber);
}

// Scans forward from the pack's start and returns the first position holding '0', or -1 if there
// is none. With a string beginning "320-" and start 0 it returns 2. The scan covers
// maxLevelSelectButtons positions, so a value above 100 would let a search of pack 1 run into pack
// 2.
int LevelManager::GetActualLevelPackLastNotPlayedLevelPos(int levelStartNumber) const {
    for (int i = 0; i < maxLevelSelectButtons; ++i) {
        const int position = levelStartNumber + i;
        if (position >= 0 && position < static_cast<int>(levelsPrefs.size()) &&
            levelsPrefs[static_cast<size_t>(position)] == '0') {
            return position;
        }
    }
    return -1;
}

// Chooses a target course and opens its page. A newly unlocked course comes first, then the course
// set by the next button, then the page remembered for the pack. Each flag is cleared as it is
// used, so it steers one call only.
void LevelManager::UpdatePage() {
    const int start = GlobalStaticVariables::tmpLevelStartNumber;
    int target = 0;
    if (GlobalStaticVariables::tmpNextLevelUnlocked) {
        GlobalStaticVariables::tmpNextLevelUnlocked = false;
        target = GetActualLevelPackLastNotPlayedLevelPos(start);
    } else if (GlobalStaticVariables::tmpButtonNext) {
        GlobalStaticVariables::tmpButtonNext = false;
        target = GlobalStaticVariables::tmpLastLevelPosition;
    } else {
        int* remembered = nullptr;
        int packStart = 0;
        if (GlobalStaticVariables::tmpLevelEndNumber == kPack1End) {
            remembered = &GlobalStaticVariables::tmpLvlPack1ButtonPrevNextLastPageIdx;
            packStart = kPack1Start;
        } else if (GlobalStaticVariables::tmpLevelEndNumber == kPack2End) {
            remembered = &GlobalStaticVariables::tmpLvlPack2ButtonPrevNextLastPageIdx;
            packStart = kPack2Start;
        }
        if (remembered) {
            // -1 means that no page has been remembered yet. It becomes 1 before the search, so
            // the pack still has a valid page when no '0' is found.
            if (*remembered != -1) {
                ChangePage(*remembered);
                return;
            }
            *remembered = 1;
            target = GetActualLevelPackLastNotPlayedLevelPos(packStart);
        }
    }

    // The page that holds the target; one before the pack (or none) keeps the page as it was.
    const int pages = NumPages();
    // Finds the first page start beyond the target; its index is the target's page number. With 20
    // per page, start 100 and target 125, the tests against 100 and 120 fail and 140 passes at i =
    // 2, which is page 2.
    int found = -1;
    for (int i = 0; i < pages; ++i) {
        if (target < start + itemsPerPage * i) {
            found = i;
            break;
        }
    }
    // No later page start was found, so the target is on the last page or past it. With five such
    // pages, target 199 fails even the test against 180 and gives page 5.
    if (found == -1) {
        SetLvlPackButtonPrevNextLastPageIdx(pages);
    } else if (found >= 1) {
        SetLvlPackButtonPrevNextLastPageIdx(found);
    }
    ChangePage(GetLvlPackButtonPrevNextLastPageIdx());
}

// Works in two passes: every slot is emptied, then the page's courses fill slots from the first
// on. Slots left over on a short last page therefore stay hidden: 100 courses at 30 per page put
// ten on page 4.
void LevelManager::ChangePage(int page) {
    SetActive(buttonPrev, false);
    SetActive(buttonNext, false);
    const int slots = Slots();
    for (int slot = 0; slot < slots; ++slot) {
        SetActive(At(levelSelectButtonObjs, slot), false);
        SetText(At(levelSelectButtonTexts, slot), "");
        SetActive(At(levelSelectButtonPadlockImgs, slot), false);
        qe::SceneObject* stars = At(levelSelectButtonStars, slot);
        SetActive(stars, false);
        for (int child = 1; child <= 3; ++child)
            SetActive(StarChild(stars, child), true);
        loadLevelListIdx[static_cast<size_t>(slot)] = -1;
    }

    const int pages = NumPages();
    // std::clamp needs an upper bound no lower than the lower one, so zero pages are treated as
    // one.
    const int p = std::clamp(page, 1, std::max(pages, 1));
    const int start = GlobalStaticVariables::tmpLevelStartNumber;
    int slot = 0;
    for (int k = itemsPerPage * (p - 1); k < itemsPerPage * p && k < maxLevelSelectButtons && slot < slots;
         ++k, ++slot) {
        const int q = start + k;
        // A position beyond the end of the string is drawn as locked.
        const char c =
            q >= 0 && q < static_cast<int>(levelsPrefs.size()) ? levelsPrefs[static_cast<size_t>(q)] : '-';
        qe::SceneObject* stars = At(levelSelectButtonStars, slot);
        if (c == '-') {
            SetActive(At(levelSelectButtonPadlockImgs, slot), true);
        } else {
            SetActive(stars, true);
        }
        // Locked courses are recorded too; LoadLevel turns them away by their '-'. With 20 per
        // page, slot 3 on page 2 of pack 2 holds 100 + 20 + 3 = 123 and is labelled 124.
        loadLevelListIdx[static_cast<size_t>(slot)] = q;
        SetText(At(levelSelectButtonTexts, slot), std::to_string(q + 1));
        if (qe::UIImage* image = At(levelSelectButtonsImages, slot)) {
            const bool last = GlobalStaticVariables::tmpLastLevelPosition != -1 &&
                              GlobalStaticVariables::tmpLastLevelPosition == q;
            // The first pass does not reset colours, so both cases write one; otherwise a
            // highlight would carry over to another page's course.
            image->color = last ? levelSelectButtonImgHighlightColor : levelSelectButtonImgNormalColor;
        }
        // With won = 2, children 1 and 2 are on and 3 is off. On a locked course the holder itself
        // stays hidden.
        const int won = ProgressString::Stars(c);
        for (int child = 1; child <= 3; ++child)
            SetActive(StarChild(stars, child), child <= won);
        SetActive(At(levelSelectButtonObjs, slot), true);
    }

    // With a single page p equals both 1 and pages, so neither arrow shows.
    SetActive(buttonPrev, p != 1);
    SetActive(buttonNext, p != pages);
    SetText(pageText, std::to_string(p) + "/" + std::to_string(pages));
}

// Rounds up so that a partly filled page counts: 100 / 30 is 3.33 and gives 4. itemsPerPage must
// be positive, as the infinite result of dividing by zero has no int value.
int LevelManager::NumPages() const {
    return static_cast<int>(
        std::ceil(static_cast<float>(maxLevelSelectButtons) / static_cast<float>(itemsPerPage)));
}

int LevelManager::GetLvlPackButtonPrevNextLastPageIdx() const {
    if (GlobalStaticVariables::tmpLevelEndNumber == kPack1End) {
        return GlobalStaticVariables::tmpLvlPack1ButtonPrevNextLastPageIdx;
    }
    if (GlobalStaticVariables::tmpLevelEndNumber == kPack2End) {
        return GlobalStaticVariables::tmpLvlPack2ButtonPrevNextLastPageIdx;
    }
    // The range belongs to neither pack; ChangePage raises this 0 to page 1.
    return 0;
}

// Does nothing when the range's end matches neither pack.
void LevelManager::SetLvlPackButtonPrevNextLastPageIdx(int newValue) {
    if (GlobalStaticVariables::tmpLevelEndNumber == kPack1End) {
        GlobalStaticVariables::tmpLvlPack1ButtonPrevNextLastPageIdx = newValue;
    } else if (GlobalStaticVariables::tmpLevelEndNumber == kPack2End) {
        GlobalStaticVariables::tmpLvlPack2ButtonPrevNextLastPageIdx = newValue;
    }
}

// Has no bounds check of its own; the page buttons test the limits before calling.
void LevelManager::UpdateLvlPackButtonPrevNextLastPageIdx(int increaseDecrease) {
    SetLvlPackButtonPrevNextLastPageIdx(GetLvlPackButtonPrevNextLastPageIdx() + increaseDecrease);
}

void LevelManager::ClickSound() {
    // Within the class this method hides the free ClickSound, so the volume comes from
    // kClickVolume.
    if (SoundManager::instance) SoundManager::instance->Play("click", kClickVolume, 1);
}

// Changes stored state only; the slots follow when UpdatePage runs.
void LevelManager::SelectPack(int start, int end) {
    GlobalStaticVariables::tmpLevelStartNumber = start;
    GlobalStaticVariables::tmpLevelEndNumber = end;
}

void LevelManager::ShowTabs() {
    if (tabPanelContrReference) tabPanelContrReference->UpdateTabPanel();
}

int LevelManager::Slots() const {
    // ChangePage writes loadLevelListIdx by slot without a check, so the shorter list sets the
    // limit.
    return std::min(static_cast<int>(levelSelectButtonObjs.size()),
                    static_cast<int>(loadLevelListIdx.size()));
}

}  // namespace qarvel
