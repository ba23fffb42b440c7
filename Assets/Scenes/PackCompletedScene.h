#pragma once
// The two pack-completed scenes: applause, the pack's range and stars, and a home button.
namespace qe {
class Scene;
}

namespace qarvel {

// Pack 1 (courses 1 to 100) or pack 2 (101 to 200).
void BuildPack1CompletedScene(qe::Scene& scene);
void BuildPack2CompletedScene(qe::Scene& scene);

}  // namespace qarvel
