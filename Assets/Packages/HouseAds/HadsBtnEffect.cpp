/*
 * Pulses the x and y scale by speed times frame time. The frame that finds a limit reached only
 * flips the direction, so the scale can overshoot by up to one step; growing takes about 0.04 /
 * 0.12 = 0.33 seconds.
 */
#include "Assets/Packages/HouseAds/HadsBtnEffect.h"

#include "Engine/Core/Engine.h"
#include "Engine/Core/Transform.h"

namespace qarvel {

void HadsBtnEffect::Update() {
    qe::Vector3& s = transform().localScale;
    const float dt = engine().time.deltaTime;
    if (changeAnim) {
        if (s.x < 1.04f) {
            s.x += speed1 * dt;
            s.y += speed1 * dt;
        } else {
            ChangeScale();
        }
    } else {
        if (s.x > 1.0f) {
            s.x -= speed2 * dt;
            s.y -= speed2 * dt;
        } else {
            ChangeScale();
        }
    }
}

void HadsBtnEffect::ChangeScale() {
    changeAnim = !changeAnim;
}

}  // namespace qarvel
