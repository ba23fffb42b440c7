#pragma once
// The in-level interface of the game scene: the top-left buttons (pause or, in the training run, skip;
// help), the top-right group (the course label goes there), the pause panel (resume, restart, home),
// the course-completed panel (won stars, best result, the endless star and count, next and restart)
// and the swipe hint. It makes the scene's GameManager and wires it and the ball to what it built.
namespace qe {
class CanvasGroup;
class Scene;
class SceneObject;
class Text;
}  // namespace qe

namespace qarvel {

class AdsHelper;
class AdsPanelsHelper;
class ArrowController;
class BallController;
class CountersEvents;
class ExternalLinks;
class GameController;
class GameManager;
class LevelOutcome;

// What the game scene gives. Every pointer may be null; what is missing is skipped.
struct InLevelUIRefs {
    // The canvas to build on; null makes one.
    qe::SceneObject* canvas = nullptr;
    BallController* ballController = nullptr;
    LevelOutcome* levelOutcome = nullptr;
    ArrowController* arrowController = nullptr;
    GameController* gameController = nullptr;
    AdsHelper* adsHelper = nullptr;
    AdsPanelsHelper* adsPanelsHelper = nullptr;
    CountersEvents* countersEvents = nullptr;
    ExternalLinks* externalLinks = nullptr;  // the help button opens the help video
};

// What comes back, for the scene's own wiring and for tests.
struct InLevelUI {
    GameManager* gameManager = nullptr;
    qe::SceneObject* canvas = nullptr;
    qe::SceneObject* topLeft = nullptr;   // "UIAnchorTopLeft"
    qe::SceneObject* topRight = nullptr;  // "UIAnchorTopRight": the course label belongs in here
    qe::SceneObject* pausePanel = nullptr;
    qe::SceneObject* levelComplete = nullptr;
    qe::SceneObject* swipeHint = nullptr;
};

InLevelUI BuildInLevelUI(qe::Scene& scene, const InLevelUIRefs& refs);

}  // namespace qarvel
