#pragma once
// The course menu: the three tabs (pack 1, pack 2, endless), the selected pack's courses page by page
// with padlocks and stars, the star totals and the endless count, and the button that starts a course.
// What it remembers (pack, pages, last course) lives in the run's shared fields, so leaving the menu
// and coming back keeps it for the rest of the run.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class SceneObject;
class Text;
class UIImage;
}  // namespace qe

namespace qarvel {

class ButtonsChanger;
class LevelContr;
class TabPanelContr;

class LevelManager : public qe::Component {
public:
    static constexpr float kClickVolume = 0.55f;

    LevelContr* levelContrReference = nullptr;
    TabPanelContr* tabPanelContrReference = nullptr;
    ButtonsChanger* buttonsChangerReference = nullptr;

    // The menu's copy of the progress string, read once at creation.
    std::string levelsPrefs;

    // Per slot of a page: the button, its number, padlock, star holder (children 1..3 are the stars)
    // and image.
    std::vector<qe::SceneObject*> levelSelectButtonObjs;
    std::vector<qe::Text*> levelSelectButtonTexts;
    std::vector<qe::SceneObject*> levelSelectButtonPadlockImgs;
    std::vector<qe::SceneObject*> levelSelectButtonStars;
    std::vector<qe::UIImage*> levelSelectButtonsImages;
    qe::Color levelSelectButtonImgNormalColor{1, 1, 1, 1};
    qe::Color levelSelectButtonImgHighlightColor{1, 1, 1, 1};

    int maxLevelSelectButtons = 100;
    const int itemsPerPage = 9;
    // Per slot: the course position its button starts, -1 for an empty slot.
    std::vector<int> loadLevelListIdx;

    qe::SceneObject* buttonPrev = nullptr;
    qe::SceneObject* buttonNext = nullptr;
    qe::Text* allStarsText = nullptr;
    qe::Text* levelPack1StarsCollectedText = nullptr;
    qe::Text* levelPack2StarsCollectedText = nullptr;
    qe::Text* starsEndlessCounterText = nullptr;
    // "page/pages" under the course list; may be absent.
    qe::Text* pageText = nullptr;
    qe::SceneObject* panelSettingsObj = nullptr;
    qe::SceneObject* panelAgeObj = nullptr;

    void Awake() override;

    // Button handlers.
    void LoadLevel(int idx);
    void ButtonPrevPage();
    void ButtonNextPage();
    void ButtonPlayPack1();
    void ButtonPlayPack2();
    void ButtonPlayEndless();
    void ButtonSettings();

    int GetStars(int levelStartNumber, int levelEndNumber) const;
    // The first open, never finished course of the pack that starts there, or -1.
    int GetActualLevelPackLastNotPlayedLevelPos(int levelStartNumber) const;
    // Chooses the page to show and shows it.
    void UpdatePage();
    // Fills the course list with page `page` (clamped to 1..NumPages) of the selected pack.
    void ChangePage(int page);
    int NumPages() const;
    // The remembered page of the selected pack: pack 1's, pack 2's, or 0 with neither selected.
    int GetLvlPackButtonPrevNextLastPageIdx() const;
    void SetLvlPackButtonPrevNextLastPageIdx(int newValue);
    void UpdateLvlPackButtonPrevNextLastPageIdx(int increaseDecrease);

    void ClickSound();

private:
    void SelectPack(int start, int end);
    void ShowTabs();
    int Slots() const;
};

}  // namespace qarvel
