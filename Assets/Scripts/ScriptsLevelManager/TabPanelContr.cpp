/*
 * Marks the menu's selected tab and shows its panel, both worked out from the shared
 * tmpModeEndless and tmpLevelStartNumber instead of any state of its own. UpdateTabPanel runs both
 * halves, so it has to be called after those fields change. Endless mode is tested first and wins
 * over whatever start number is still stored. Entries that are null or beyond a list's end are
 * skipped.
 */
#include "Assets/Scripts/ScriptsLevelManager/TabPanelContr.h"

#include <cstddef>

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

constexpr int kEndlessTab = 2;

template <typename T>
T* At(const std::vector<T*>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void Tint(qe::Graphic* g, qe::Color c) {
    if (g) g->color = c;
}

}  // namespace

// Start number 0 selects tab 0 and 100 selects tab 1. With any other number outside endless mode
// the tabs keep their present look, while UpdatePanel hides every panel.
void TabPanelContr::UpdateTab() {
    if (GlobalStaticVariables::tmpModeEndless) {
        SetGolfClubObjsActive(kEndlessTab);
    } else if (GlobalStaticVariables::tmpLevelStartNumber == 0) {
        SetGolfClubObjsActive(0);
    } else if (GlobalStaticVariables::tmpLevelStartNumber == 100) {
        SetGolfClubObjsActive(1);
    }
}

void TabPanelContr::SetGolfClubObjsActive(int golfClubObjidx) {
    // Every tab goes back to its unselected look before one is highlighted, so the previous
    // selection need not be remembered. The length of golfClubObjs sets how many tabs are reset,
    // so it needs an entry, even a null one, for each tab.
    for (size_t i = 0; i < golfClubObjs.size(); ++i) {
        if (qe::SceneObject* marker = golfClubObjs[i]) marker->SetActive(false);
        Tint(At(btnImages, i), color1);
        Tint(At(flagObjs, i), color3);
        Tint(At(btnTexts, i), color3);
        Tint(infinityImage, color3);
    }
    if (golfClubObjidx < 0) return;
    const auto k = static_cast<size_t>(golfClubObjidx);
    if (qe::SceneObject* marker = At(golfClubObjs, k)) marker->SetActive(true);
    Tint(At(btnImages, k), color2);
    Tint(At(flagObjs, k), color1);
    Tint(At(btnTexts, k), color1);
    if (golfClubObjidx == kEndlessTab) Tint(infinityImage, color1);
}

void TabPanelContr::UpdatePanel() {
    for (qe::SceneObject* panel : panelObjs) {
        if (panel) panel->SetActive(false);
    }
    qe::SceneObject* show = nullptr;
    if (GlobalStaticVariables::tmpModeEndless) {
        show = At(panelObjs, 1);
    } else if (GlobalStaticVariables::tmpLevelStartNumber == 0 ||
               GlobalStaticVariables::tmpLevelStartNumber == 100) {
        show = At(panelObjs, 0);
    }
    if (show) show->SetActive(true);
}

void TabPanelContr::UpdateTabPanel() {
    UpdateTab();
    UpdatePanel();
}

}  // namespace qarvel
