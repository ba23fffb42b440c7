#pragma once
// The house-ads scene's controller: downloads the house-ads list and one picture per entry of the
// group it picks, then shows the carousel of the maker's other games. Whatever happens (first run, no
// network, a bad list, a slow download, a button) the scene hands over to nextSceneName.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Texture.h"

namespace qe {
class SceneObject;
class Text;
class UIImage;
class HorizontalLayoutGroup;
class Outline;
}  // namespace qe

namespace qarvel {

class HadsBtnEffect;

class Hads : public qe::Component {
public:
    std::string nextSceneName;
    std::string bundleIdentifierLastStr;
    int maxAds = 5;
    int actualItemIdx = 0;
    std::string ux;       // the house-ads list
    std::string imgPath;  // base address of the pictures
    std::string urlText;
    int dItems = 0;
    std::vector<std::shared_ptr<qe::Texture>> texs;
    std::vector<qe::SceneObject*> radioButtons;
    // Per entry; the scene's values are each entry's defaults.
    std::vector<std::string> imgNms, rgbCols, aImgURLPath, uLinks, pbSetActive, pbTextSetActive, pbTextAnim,
        pbTexts;
    std::vector<int> pbPadding;
    std::vector<std::string> pbOutline, pbTextColor;
    qe::UIImage* qTex = nullptr;
    bool showRadioButtons = true;
    qe::SceneObject* radioButtonParentObj = nullptr;
    std::shared_ptr<qe::Sprite> radioBtnChecked, radioBtnUnchecked;
    bool nextSceneIfProblem = true;
    qe::SceneObject* buttonLeftObj = nullptr;
    qe::SceneObject* buttonRightObj = nullptr;
    qe::SceneObject* buttonPlayObj = nullptr;
    qe::SceneObject* buttonPlayTextObj = nullptr;
    qe::Text* buttonPlayText = nullptr;
    qe::SceneObject* buttonCloseObj = nullptr;
    qe::SceneObject* canvasObj = nullptr;
    qe::SceneObject* canvasWorldObj = nullptr;
    // The play button's parts that UpdatePlayButton sets.
    qe::UIImage* buttonPlayImage = nullptr;
    qe::HorizontalLayoutGroup* buttonPlayLayout = nullptr;
    qe::Outline* buttonPlayTextOutline = nullptr;
    HadsBtnEffect* buttonPlayEffect = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ButtonLeft();
    void ButtonRight();
    void ButtonOpenURL();
    void ButtonClose();
    void NextScene();
    void NextSceneIfSomeProblem();

    qe::Routine gx();
    void UIFirstUpdate();
    void UpdatePlayButton();
    void UpdateRadioButtons();
    void HideObjects();
    // "RRGGBB" as an opaque colour; anything else keeps `fallback` (the list is outside input).
    static qe::Color HexToColor(const std::string& hex, qe::Color fallback = {1, 1, 1, 1});

private:
    void ShowPicture();
    const std::string& At(const std::vector<std::string>& values) const;
    bool leaving = false;
};

}  // namespace qarvel
