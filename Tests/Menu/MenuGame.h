#pragma once
// The course menu, headless, opened the way a run reaches it, with helpers to read what it shows.
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsLevelManager/LevelManager.h"
#include "Engine/UI/UIImage.h"
#include "Tests/Outcome/OutcomeGame.h"

namespace qarvel::menutest {

using outcometest::OutcomeGame;
using outcometest::Prog;

struct MenuGame : OutcomeGame {
    // The menu on this progress; `answered`: the age question was answered on an earlier visit.
    void Open(const std::string& progress, bool answered = true) {
        Boot();
        Prefs().SetString(PrefsKeys::LvlsPrefs, progress);
        if (answered) Prefs().SetInt(PrefsKeys::PanelGenderAndAge, 1);
        game.Load("LevelManager");
        game.RunFrames(1);
    }
    LevelManager& Menu() { return *game.Find<LevelManager>(); }

    bool Visible(const std::string& name) { return Shown(Obj(name)); }
    std::string TextOf(qe::Text* t) { return t ? t->text : "<none>"; }

    // The numbers on the shown course buttons, in slot order.
    std::vector<std::string> Courses() {
        std::vector<std::string> out;
        for (int slot = 1; slot <= 9; ++slot) {
            qe::SceneObject* button = Obj("LevelSelectButton" + std::to_string(slot));
            if (Shown(button)) out.push_back(Child(button, "Number")->GetComponent<qe::Text>()->text);
        }
        return out;
    }
    // What slot `slot` (from 1) shows: "lock", or the stars won as a count ("0".."3").
    std::string SlotState(int slot) {
        qe::SceneObject* button = Obj("LevelSelectButton" + std::to_string(slot));
        if (Shown(Child(button, "Padlock"))) return Shown(Child(button, "Stars")) ? "both" : "lock";
        if (!Shown(Child(button, "Stars"))) return "none";
        int stars = 0;
        for (int i = 1; i <= 3; ++i)
            stars += Shown(Child(button, "Star" + std::to_string(i))) ? 1 : 0;
        return std::to_string(stars);
    }
    std::string Page() { return TextOf(Menu().pageText); }
    // The tab whose marker shows: 0 pack 1, 1 pack 2, 2 endless; -1 for none or more than one.
    int SelectedTab() {
        int selected = -1, count = 0;
        const char* tabs[] = {"TabPack1", "TabPack2", "TabEndless"};
        for (int i = 0; i < 3; ++i) {
            if (Shown(Child(Obj(tabs[i]), "Marker"))) {
                selected = i;
                ++count;
            }
        }
        return count == 1 ? selected : -1;
    }
};

}  // namespace qarvel::menutest
