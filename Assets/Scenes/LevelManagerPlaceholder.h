#pragma once
// A plain course menu until the paged one exists: each pack's stars and the course its play button
// starts (the first open, unfinished one), and endless mode with its count.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace qe {
class Scene;
}

namespace qarvel {

class LevelManagerPlaceholder : public qe::Component {
public:
    int targetFrameRate = 60;

    void Awake() override;
    void Update() override;

    // The course a pack's play button starts: its first open, unfinished course; with none, the
    // pack's first course that holds fewer than three stars; with none, the pack's first course.
    // -1 while the pack is locked.
    static int CourseToPlay(const std::string& progress, int start, int end);

    void ButtonPlayPack(int start, int end);
    void ButtonPlayEndless();

private:
    void StartCourse(int position);
    bool sceneChangePending = false;
};

void BuildLevelManagerPlaceholder(qe::Scene& scene);

}  // namespace qarvel
