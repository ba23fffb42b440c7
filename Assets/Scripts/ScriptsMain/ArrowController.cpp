/*
 * Turns a drag into an arrow, a strength label and finally a shot. OnGUI handles press, hold and
 * release in that order, passing the drag along in pos1 (anchor), pos2 (mirrored finger) and v3
 * (arrow, capped at distance). The release takes the force from where the shaft was last placed,
 * so the shot matches the arrow drawn. lockTouch is set here and cleared by BallController once
 * the ball rests; until then a drag still draws but does not shoot.
 */
#include "Assets/Scripts/ScriptsMain/ArrowController.h"

#include <algorithm>
#include <cmath>

#include "Assets/Scripts/ScriptsMain/BallController.h"
#include "Assets/Scripts/ScriptsMain/ForceLabelPlacement.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/NumberFormat.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

void SetMaterial(qe::SceneObject* part, const std::shared_ptr<qe::Material>& material) {
    if (!part || !material) {
        return;
    }
    if (auto* r = part->GetComponent<qe::MeshRenderer>()) {
        r->material = material;
    }
}

}  // namespace

qe::Camera* ArrowController::ActiveCamera() const {
    return mainCamera ? mainCamera : engine().mainCamera;
}

// Without any camera the pixel coordinates come back unchanged.
qe::Vector3 ArrowController::ScreenToWorld(qe::Vector3 screen) const {
    qe::Camera* cam = ActiveCamera();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void ArrowController::ShowParts(bool on) {
    for (qe::SceneObject* part : {arrowBody, arrowTriangle, arrowBottomLine}) {
        if (part && part->ActiveSelf() != on) {
            part->SetActive(on);
        }
    }
}

void ArrowController::SetLabel(const std::string& text) {
    if (canvasTxtForceText) {
        canvasTxtForceText->text = text;
    }
}

void ArrowController::Awake() {
    m_audioSourceComponent = gameObject->GetComponent<qe::AudioSource>();
}

void ArrowController::Start() {
    ShowParts(false);
    pos1 = {};
    pos2 = {};
    // Maps the longest shaft to 100: with the defaults, 100 / (3.5 - 1) = 40 per unit of scale. It
    // is worked out once, here, so distance must be greater than minMove by now, and later changes
    // to either do not reach it.
    canvasForceTextMultiplyHelper = 100.0f / (distance - minMove);
}

void ArrowController::SetArrowAlpha(bool alphaEnabled) {
    SetMaterial(arrowBody, alphaEnabled ? arrowBodyAlpha : arrowBodyNoAlpha);
    SetMaterial(arrowNeck, alphaEnabled ? arrowBodyAlpha : arrowBodyNoAlpha);
    SetMaterial(arrowBottomLine, alphaEnabled ? arrowBodyAlpha : arrowBodyNoAlpha);
    SetMaterial(arrowTriangle, alphaEnabled ? arrowTriangleAlpha : arrowTriangleNoAlpha);
    if (canvasTxtForceText) {
        canvasTxtForceText->color = alphaEnabled ? color2 : color1;
    }
}

qe::Vector2 ArrowController::GetForceFrom(qe::Vector3 fromPos, qe::Vector3 toPos) const {
    const qe::Vector2 d{toPos.x - fromPos.x, toPos.y - fromPos.y};
    const float m = d.Magnitude() / 1.6f;
    return {m * d.x * power, m * d.y * power};
}

qe::Vector3 ArrowController::RotatePointAroundPivot(qe::Vector3 point, qe::Vector3 pivot,
                                                    qe::Vector3 angles) {
    return qe::Quaternion::Euler(angles.x, angles.y, angles.z) * (point - pivot) + pivot;
}

float ArrowController::HeadScaleFor(float arrowLength) const {
    if (headLength <= 0) return 1;
    // An arrow of length 1.1 leaves (1.1 - 0.475) x 0.4 = 0.25 for the head, half its length of
    // 0.5, so the scale is 0.5. From a length of 1.725 on, the head keeps its full size.
    const float room = std::max(arrowLength - kBottomLineOffset, 0.0f) * headShareMax;
    return std::clamp(room / headLength, 0.0f, 1.0f);
}

void ArrowController::FitHead(float arrowLength) {
    if (!arrowTriangle) return;
    const float s = HeadScaleFor(arrowLength);
    arrowTriangle->transform().localScale = {s, s, 1};
    // A scale of zero would make the divisions below fail.
    if (!arrowNeck || s <= 0) return;
    // The shaft ends headLength short of the tip; the shrunk head's base lies s x headLength short.
    const float gap = headLength * (1 - s);
    qe::Transform& neck = arrowNeck->transform();
    // The neck inherits the head's scale, so this offset lands on the shrunk head's base, and
    // dividing by s cancels the shrinking. With s = 0.5 the gap is 0.25 and the local scale (2,
    // 0.5), which comes out as full width and 0.25 long. At s = 1 the neck has no length.
    neck.localPosition = {0, -headLength, 0};
    neck.localScale = {1 / s, gap / s, 1};
}

// Reads pos1 and v3, so both must already be set for the current drag. The arrow is projected to
// pixels because the label is placed in screen space.
void ArrowController::PlaceLabelBesideArrow() {
    qe::Camera* cam = ActiveCamera();
    if (!canvasTxtForceTransform || !cam) return;
    const qe::Vector3 a = cam->WorldToScreenPoint(pos1);
    const qe::Vector3 b = cam->WorldToScreenPoint(pos1 + v3);
    const qe::Vector2 along = b.xy() - a.xy();
    // Converts the arrow's half width from world units to pixels, using the arrow's own projected
    // length as the measure. A zero length gives 0 here, and an upward direction below, instead of
    // a division by zero.
    const float pixelsPerUnit = v3.Magnitude() > 0 ? along.Magnitude() / v3.Magnitude() : 0;
    ForceLabelPlacement::Arrow arrow{a.xy(),
                                     along.Magnitude() > 0 ? along / along.Magnitude() : qe::Vector2{0, 1},
                                     along.Magnitude(), arrowHalfWidth * pixelsPerUnit};
    const qe::Rect r = canvasTxtForceTransform->ScreenRect();
    const qe::Vector2 screen{static_cast<float>(engine().screen.width),
                             static_cast<float>(engine().screen.height)};
    const qe::Vector2 centre =
        ForceLabelPlacement::Centre(arrow, {r.width, r.height}, screen, labelGapPixels);
    // The placement's pivot goes where the label's centre must be.
    const qe::Vector2 pivot = canvasTxtForceTransform->pivot;
    // With a pivot at the centre nothing shifts; with pivot.x = 0 and a width of 80 the position
    // moves 40 pixels left of the centre.
    canvasTxtForceTransform->SetScreenPosition(
        qe::Vector2{centre.x + (pivot.x - 0.5f) * r.width, centre.y + (pivot.y - 0.5f) * r.height});
}

// With the defaults, a pull of 2.25 gives a shaft scale of 1.25 and so 50. A pull barely past the
// dead zone still reads 1.
float ArrowController::StrengthFor(float bodyScaleY) const {
    return std::clamp(bodyScaleY * canvasForceTextMultiplyHelper, 1.0f, 100.0f);
}

std::string ArrowController::FormatStrength(float strength) const {
    return qe::FormatN0(static_cast<double>(strength), engine().language);
}

void ArrowController::OnGUI() {
    // BallController switches this off when the ball stops in the hole, which also ends a drag in
    // progress.
    if (!arrowActive) {
        ShowParts(false);
        SetLabel("");
        return;
    }
    const qe::Input& input = engine().input;
    qe::Camera* cam = ActiveCamera();
    // Anchor and finger are converted at this same depth, just beyond the near plane, so their
    // difference reflects only movement across the screen.
    const float depth = (cam ? cam->nearClipPlane : 0.0f) + 0.5f;
    const qe::Vector3 pointer = input.mousePosition();
    const qe::Vector3 half{0, 0, 180};

    if (input.GetMouseButtonDown(0)) {
        pos1 = {};
        pos2 = {};
        // The press's own point: moves that arrived in the same frame must not carry the anchor.
        const qe::Vector3 press = input.pressPosition();
        pos1 = {press.x, press.y, depth};
        SetLabel("");
        // The label needs pixels, so it is placed before pos1 is overwritten with its world
        // position.
        if (canvasTxtForceTransform) {
            canvasTxtForceTransform->SetScreenPosition(pos1);
        }
        pos1 = ScreenToWorld(pos1);
        pos2 = pos1;
    }

    if (input.GetMouseButton(0)) {
        pos2 = ScreenToWorld({pointer.x, pointer.y, depth});
        // Half a turn about z mirrors the finger through the anchor: a finger 2 below and 1 left
        // of it gives a point 2 above and 1 right, so the arrow points away from the pull.
        pos2 = RotatePointAroundPivot(pos2, pos1, half);
        if ((pos2 - pos1).Magnitude() > minMove) {
            ShowParts(true);
            v3 = pos2 - pos1;
            if (v3.Magnitude() > distance) {
                v3 = v3.Normalized() * distance;
            }
            const qe::Quaternion turn = qe::Quaternion::FromToRotation({0, 1, 0}, v3);
            float bodyScaleY = 0;
            if (arrowBody) {
                qe::Transform& t = arrowBody->transform();
                t.SetPosition(pos1 + v3 * 0.5f);
                // Taking off minMove leaves room at both ends. With the defaults a full arrow of
                // 3.5 gets a shaft of 2.5 centred at 1.75, which runs from 0.5, near the bottom
                // line, to 3.0, where the head of 0.5 begins.
                t.localScale.y = v3.Magnitude() / objectHeight - minMove;
                t.SetRotation(turn);
                bodyScaleY = t.localScale.y;
            } else {
                bodyScaleY = v3.Magnitude() / objectHeight - minMove;
            }
            if (arrowTriangle) {
                arrowTriangle->transform().SetPosition(pos1 + v3);
                arrowTriangle->transform().SetRotation(turn);
                FitHead(v3.Magnitude());
            }
            if (arrowBottomLine) {
                arrowBottomLine->transform().SetPosition(pos1 + v3.Normalized() * kBottomLineOffset);
                arrowBottomLine->transform().SetRotation(turn);
            }
            SetLabel(FormatStrength(StrengthFor(bodyScaleY)));
            PlaceLabelBesideArrow();
        } else {
            // Back inside the dead zone the arrow vanishes, and letting go there fires nothing.
            ShowParts(false);
            if (arrowBody) {
                qe::Vector3& s = arrowBody->transform().localScale;
                s = {s.x, 0, 0};
            }
            SetLabel("");
        }
    }

    if (input.GetMouseButtonUp(0)) {
        ShowParts(false);
        // The second half turn undoes the mirroring. It leaves the distance to pos1 unchanged, so
        // the dead-zone test below measures the same pull as during the hold.
        pos2 = RotatePointAroundPivot(pos2, pos1, half);
        if (!lockTouch) {
            // Locks even when the pull was too short to shoot; BallController unlocks again on a
            // ground contact at rest.
            lockTouch = true;
            SetArrowAlpha(true);
            if ((pos2.xy() - pos1.xy()).Magnitude() > minMove) {
                // The shaft's centre lies halfway along the arrow, so force and volume are worked
                // out from half its length. A full 3.5 arrow gives 1.75, hence the force of about
                // 7.66 and a volume of 1.75 x 0.125, about 0.22.
                const qe::Vector3 bodyPos = arrowBody ? arrowBody->transform().Position() : pos1 + v3 * 0.5f;
                const qe::Vector2 force = GetForceFrom(pos1, bodyPos);
                getForce = {force.x, force.y, 0};
                if (ballController) {
                    ballController->BallShoot(force);
                }
                if (m_audioSourceComponent) {
                    const float d = (bodyPos.xy() - pos1.xy()).Magnitude();
                    m_audioSourceComponent->volume = std::min(d * kStrokeVolumePerUnit, 1.0f);
                    m_audioSourceComponent->PlayOneShot(ballStroke);
                }
                pos1 = {};
                pos2 = {};
            }
        }
        SetLabel("");
    }
}

}  // namespace qarvel
