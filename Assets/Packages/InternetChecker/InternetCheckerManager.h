#pragma once
// The connectivity overlay's own behaviour: the loading image turns, and after a while without an
// answer a short message about the internet shows. Real time throughout, so a paused game turns on.
#include "Engine/Core/Component.h"

namespace qe {
class SceneObject;
class Transform;
}  // namespace qe

namespace qarvel {

class InternetCheckerManager : public qe::Component {
public:
    qe::Transform* imgLoadingRectTransform = nullptr;
    float imgLoadingRotateSpeed = -180;  // degrees per second; a setting of the scene
    float counter = 0;
    float showInternetProblemAfterXSeconds = 5;  // a setting of the scene
    qe::SceneObject* internetProblemObj = nullptr;

    void OnEnable() override;
    void Update() override;
    void ResetInternetCheckerManager();
};

// Puts the loading image's dots on a circle at its transform's turn, so the turn shows.
class LoadingDots : public qe::Component {
public:
    float radius = 46;  // canvas units
    void Update() override;
};

}  // namespace qarvel
