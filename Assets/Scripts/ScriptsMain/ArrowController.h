#pragma once
// The aim: the finger's press point is the anchor, pulling back draws an arrow the other way with the
// strength beside the finger, and the release hands the arrow's force to the ball. After every release
// the aim stays locked (drawn see-through, firing nothing) until the ball is found at rest.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class AudioSource;
class Camera;
class RectTransform;
class SceneObject;
class Text;
struct Material;
}  // namespace qe

namespace qarvel {

class BallController;

class ArrowController : public qe::Component {
public:
    BallController* ballController = nullptr;
    std::shared_ptr<const qe::AudioClip> ballStroke;
    bool arrowActive = true;  // master switch: off hides the arrow and fires nothing
    qe::Vector3 pos1{};       // the anchor (screen pixels until converted, then world)
    qe::Vector3 pos2{};       // while held: the finger mirrored through the anchor
    float objectHeight = 1;   // the shaft's length at a vertical scale of 1
    float power = 4;
    std::shared_ptr<qe::Material> arrowBodyNoAlpha;
    std::shared_ptr<qe::Material> arrowTriangleNoAlpha;
    std::shared_ptr<qe::Material> arrowBodyAlpha;
    std::shared_ptr<qe::Material> arrowTriangleAlpha;
    qe::SceneObject* arrowBody = nullptr;
    qe::SceneObject* arrowTriangle = nullptr;
    qe::SceneObject* arrowBottomLine = nullptr;
    // A piece of shaft under the head (a child of it, so shown and hidden with it). Weak shots shrink
    // the head so the arrow keeps its shape; the neck fills the stretch the head gave up.
    qe::SceneObject* arrowNeck = nullptr;
    float headLength = 0.5f;    // the head's length at a scale of 1, its tip at its origin
    float headShareMax = 0.4f;  // the head takes at most this share of the arrow past the bottom line
    qe::Vector3 getForce{};
    qe::Vector3 v3{};
    float distance = 3.5f;  // longest arrow
    float minMove = 1;      // dead zone
    bool lockTouch = false;
    qe::RectTransform* canvasTxtForceTransform = nullptr;
    qe::Text* canvasTxtForceText = nullptr;
    float canvasForceTextMultiplyHelper = 0;
    // While aiming the label moves beside the press point, this many screen pixels clear of an arrow
    // of this half width (world units, its widest part), so no aim ever runs over it.
    float labelGapPixels = 10;
    float arrowHalfWidth = 0.19f;
    qe::Color color1{1, 1, 1, 1};     // label while free
    qe::Color color2{1, 1, 1, 0.5f};  // label while locked
    qe::AudioSource* m_audioSourceComponent = nullptr;
    // The camera the finger is converted through; null uses the engine's main camera.
    qe::Camera* mainCamera = nullptr;

    // Along the bar from the anchor to where the bottom line sits.
    static constexpr float kBottomLineOffset = 0.475f;
    static constexpr float kStrokeVolumePerUnit = 0.125f;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    // True: the see-through materials and color2; false: the opaque ones and color1.
    void SetArrowAlpha(bool alphaEnabled);
    // Along toPos - fromPos, of size power x |d|^2 / 1.6; z is ignored.
    qe::Vector2 GetForceFrom(qe::Vector3 fromPos, qe::Vector3 toPos) const;
    // Rotates point about pivot by Euler angles in degrees.
    static qe::Vector3 RotatePointAroundPivot(qe::Vector3 point, qe::Vector3 pivot, qe::Vector3 angles);
    // The head's scale for an arrow of this length: 1, or less for a short arrow.
    float HeadScaleFor(float arrowLength) const;
    // The strength label's number for a shaft scale: 1..100.
    float StrengthFor(float bodyScaleY) const;
    // The whole number with the device language's digit grouping.
    std::string FormatStrength(float strength) const;

private:
    qe::Camera* ActiveCamera() const;
    void ShowParts(bool on);
    void FitHead(float arrowLength);
    void PlaceLabelBesideArrow();
    void SetLabel(const std::string& text);
    qe::Vector3 ScreenToWorld(qe::Vector3 screen) const;
};

}  // namespace qarvel
