#pragma once
// The menu's three tabs (0 pack 1, 1 pack 2, 2 endless): the selected one stands out in colour and
// carries its marker, and the panel that belongs to it (the course list or the endless panel) shows.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class Graphic;
class SceneObject;
class Text;
class UIImage;
}  // namespace qe

namespace qarvel {

class TabPanelContr : public qe::Component {
public:
    // Per tab; entries may be empty.
    std::vector<qe::SceneObject*> golfClubObjs;
    std::vector<qe::UIImage*> btnImages;
    std::vector<qe::UIImage*> flagObjs;
    std::vector<qe::Text*> btnTexts;
    qe::UIImage* infinityImage = nullptr;
    // color1: an unselected tab's face and a selected tab's flag and caption; color2: a selected
    // tab's face; color3: an unselected tab's flag and caption.
    qe::Color color1{1, 1, 1, 1};
    qe::Color color2{1, 1, 1, 1};
    qe::Color color3{0, 0, 0, 1};
    // 0: the pack panel with the course list; 1: the endless panel.
    std::vector<qe::SceneObject*> panelObjs;

    void UpdateTab();
    void UpdatePanel();
    void UpdateTabPanel();
    void SetGolfClubObjsActive(int golfClubObjidx);
};

}  // namespace qarvel
