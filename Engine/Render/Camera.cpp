/*
 * Maps points between world, viewport and screen space for an orthographic view centred on the
 * object's position, and keeps the engine's mainCamera pointer. Rotation and scale of the object
 * play no part. The screen size is read from the engine on each call, so a resize takes effect at
 * once.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"

namespace qe {

int Camera::pixelWidth() const {
    return engine().screen.width;
}
int Camera::pixelHeight() const {
    return engine().screen.height;
}
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

// With orthographicSize 5 on a 1600 x 800 screen the view is 20 x 10 units, so s.x = 1600 lands 10
// units right of the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector3 c = gameObject->transform().Position();
    float h = orthographicSize * 2.0f;
    float w = h * aspect();
    float vx = pixelWidth() > 0 ? s.x / static_cast<float>(pixelWidth()) : 0;
    float vy = pixelHeight() > 0 ? s.y / static_cast<float>(pixelHeight()) : 0;
    return {c.x + (vx - 0.5f) * w, c.y + (vy - 0.5f) * h, c.z + s.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 c = gameObject->transform().Position();
    float h = orthographicSize * 2.0f;
    float w = h * aspect();
    return {(p.x - c.x) / w + 0.5f, (p.y - c.y) / h + 0.5f, p.z - c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    Vector3 v = WorldToViewportPoint(p);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint(
        {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z});
}

void Camera::Awake() {
    if (!engine().mainCamera) engine().mainCamera = this;
}
void Camera::OnEnable() {
    if (!engine().mainCamera) engine().mainCamera = this;
}
// Another camera's destruction must not clear the pointer.
void Camera::OnDestroy() {
    if (engine().mainCamera == this) engine().mainCamera = nullptr;
}

}  // namespace qe
