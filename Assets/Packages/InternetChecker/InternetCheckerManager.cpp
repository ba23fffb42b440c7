#include "Assets/Packages/InternetChecker/InternetCheckerManager.h"

#include <cmath>

#include "Assets/Scripts/ScriptsGlobal/AdManager.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"

namespace qarvel {

void InternetCheckerManager::OnEnable() {
    if (AdManager::instance) {
        AdManager::instance->HideAllBanners();
    }
}

void InternetCheckerManager::Update() {
    const float dt = engine().time.unscaledDeltaTime;
    if (imgLoadingRectTransform) {
        imgLoadingRectTransform->localRotation =
            imgLoadingRectTransform->localRotation * qe::Quaternion::AngleAxisZ(dt * imgLoadingRotateSpeed);
    }
    counter += dt;
    if (counter > showInternetProblemAfterXSeconds && internetProblemObj) {
        internetProblemObj->SetActive(true);
    }
}

void InternetCheckerManager::ResetInternetCheckerManager() {
    counter = 0;
    if (internetProblemObj) {
        internetProblemObj->SetActive(false);
    }
}

void LoadingDots::Update() {
    const qe::Quaternion q = transform().localRotation;
    const auto children = gameObject->Children();
    const float step = children.empty() ? 0.0f : 6.2831853f / static_cast<float>(children.size());
    // The ring moves a whole dot at a time: it reads as turning, and a still screen is drawn again
    // only a few times a second instead of every frame.
    const float angle = 2.0f * std::atan2(q.z, q.w);  // radians about the axis out of the screen
    const float turn = step > 0 ? std::floor(angle / step) * step : 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        if (auto* rect = children[i]->GetComponent<qe::RectTransform>()) {
            const float a = turn + step * static_cast<float>(i);
            rect->anchoredPosition = {radius * std::cos(a), radius * std::sin(a)};
        }
    }
}

}  // namespace qarvel
