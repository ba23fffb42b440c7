#pragma once
// The rain of the five rain courses: their sky colour, the second rain layer and the thunder course.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class Camera;
class SceneObject;
}  // namespace qe

namespace qarvel {

class GameController;

class RainController : public qe::Component {
public:
    // The first rain course; backgrColors holds the skies of it and the four after it, in order.
    static constexpr int kFirstRainPosition = 46;

    GameController* gameController = nullptr;
    qe::Camera* camMain = nullptr;
    std::vector<qe::Color> backgrColors;
    bool lightningFlash = false;
    float lightningMinTime = 0.5f;
    float lightningThreshold = 0.9f;
    float lightningLastTime = 0;
    qe::SceneObject* thunderObj = nullptr;
    qe::SceneObject* lightningQuad = nullptr;
    qe::SceneObject* showBallPositionSquare = nullptr;
    qe::SceneObject* fxRain2 = nullptr;

    void Start() override;
    // The storm: every lightningMinTime game seconds, a flash or none, kept until the next decision.
    void Update() override;
    // Sky and indicator square both take entry idx of backgrColors; an index outside it is ignored.
    void ChangeBallPositionColor(int idx);
};

}  // namespace qarvel
