#pragma once
// The controller of the game scene: fits the camera, chooses between the selected course and an
// endless course, writes the course label, switches on the course's scenery and has the ground
// built; before the first frame it puts the out-of-bounds boxes just outside the screen.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/MathTypes.h"

namespace qe {
class Camera;
class MeshRenderer;
class SceneObject;
class SpriteRenderer;
class Text;
}  // namespace qe

namespace qarvel {

class PlatformController;
class BallController;
class RainController;
class SurfaceGrassRenderer;

class GameController : public qe::Component {
public:
    // The camera always shows this many world units across.
    static constexpr float kVisibleWidth = 16.7f;
    // How far beyond the screen edges the out-of-bounds boxes sit.
    static constexpr float kBorderSideMargin = 2.9f;
    static constexpr float kBorderBottomMargin = 1.4f;

    PlatformController* platformController = nullptr;
    BallController* ballController = nullptr;
    RainController* rainController = nullptr;

    qe::SceneObject* birdFlying = nullptr;
    qe::SceneObject* lvl27Water = nullptr;
    qe::SceneObject* lvl111Water = nullptr;
    qe::SceneObject* rain = nullptr;
    qe::SceneObject* snow = nullptr;
    qe::SceneObject* moonObj = nullptr;
    qe::SceneObject* starFlickerEffect = nullptr;
    qe::SceneObject* starsBottom = nullptr;
    qe::SceneObject* starsTopAreaHide = nullptr;
    qe::SceneObject* starsGradient = nullptr;
    qe::SpriteRenderer* starsBottomSprRenderer = nullptr;
    qe::SpriteRenderer* starsTopAreaHideSprRenderer = nullptr;
    qe::SpriteRenderer* starsGradientSprRenderer = nullptr;

    qe::SceneObject* borderColliderLeft = nullptr;
    qe::SceneObject* borderColliderRight = nullptr;
    qe::SceneObject* borderColliderBottom = nullptr;
    qe::SceneObject* showBallPositionSquare = nullptr;
    // The ground's earth and grass, which take the light of the course's sky.
    qe::MeshRenderer* groundRenderer = nullptr;
    SurfaceGrassRenderer* grassRenderer = nullptr;

    // The course position being played; only written for pack courses.
    int posLvl = 0;

    qe::SceneObject* infinityObj = nullptr;
    qe::SceneObject* actualLevelOfMaxLevelObj = nullptr;
    qe::Text* textActualLevelOfMaxLevel = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets up the pack course at tmpLastLevelPosition (called from the creation step only).
    void CreatePlatform();
    // Builds the next endless course; may be bound to a scene control.
    void CreateRandomPlatform();

    // The back key went down on a phone: the game goes to the background. On the desktop the key does
    // nothing.
    bool BackKeySendsToBackground() const;

    // The orthographic size that shows kVisibleWidth units across a screen of these pixels.
    static float FitOrthographicSize(int widthPx, int heightPx);
    // Endless courses come in every height: the camera's y that keeps all of lowest..highest on
    // screen with `margin` to spare, moved from the scene's y only as far as that needs. A span
    // taller than the screen is centred.
    static float EndlessCameraY(float sceneY, float halfHeight, float lowest, float highest, float margin);
    static constexpr float kEndlessFitMargin = 0.15f;
    // The sky of a course is the camera's background and the off-screen square's colour together.
    static void ApplySkyColour(qe::Camera* camera, qe::SceneObject* square, qe::Color colour);
    // Tints the earth and the grass to the light of a course's sky (the scene's own day sky leaves them
    // as they are). Every change of the sky comes through here.
    void MatchGroundToSky(qe::Color sky);
    // The colour the ground is multiplied by under `sky`: white under the day sky, darker and a little
    // towards the sky's hue under a duller or darker one, never so dark that the course is lost.
    static qe::Color GroundTint(qe::Color sky, qe::Color daySky);
    // "7/100": the number the player knows, then the end of the selected pack.
    static std::string CourseLabel(int position, int levelEndNumber);

private:
    void ShowDecorations();
    void FitCameraToEndlessCourse();
    void PlaceBird();
    // The last two courses' night: the star layers tinted to the sky and its glow, the moon on request.
    void ShowStarrySky(qe::Color sky, qe::Color glow, bool moon);
    void SetSkyColour(qe::Color colour);

    int targetFrameRate = 60;
    // The scene's own sky, as it stood before the course changed it.
    qe::Color daySky{0.56f, 0.83f, 0.96f, 1};
};

}  // namespace qarvel
