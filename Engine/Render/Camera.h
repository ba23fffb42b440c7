#pragma once
// An orthographic camera looking along +z. Screen points are pixels with the origin at the
// bottom-left; viewport points run from 0 to 1 over the screen.
#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor = Color::Hex(0x8FD3F4);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // z of a screen point is the distance from the camera; the result's z is the camera's z plus it.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace qe
