#pragma once
// The age question, asked once, the first time the menu shows: pages of age buttons, the last age
// of the last page with a "+". An age over 15 goes on to the consent question; 15 or less is stored
// as no consent. Every answer is flushed at once.
#include <vector>

#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
class Text;
}  // namespace qe

namespace qarvel {

class PanelGenderAndAge : public qe::Component {
public:
    static constexpr int kConsentMinAge = 16;

    qe::SceneObject* panelConsentObj = nullptr;
    // The age buttons' labels of one page, in button order (agePageItems of them).
    std::vector<qe::Text*> ageTexts;
    int agePage = 1;
    int agePageItems = 15;
    int maxAgePage = 6;
    qe::SceneObject* previousObj = nullptr;
    qe::SceneObject* nextObj = nullptr;

    void OnEnable() override;

    void ButtonAgesPrevious();
    void ButtonAgesNext();
    // idx: the button's place on the page, from 1.
    void ButtonAge(int idx);
    int GetAge(int idx) const;
    void AgeSelectReset();
    void UpdateTextAges();
};

}  // namespace qarvel
