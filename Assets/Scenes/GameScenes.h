#pragma once
// Every scene of the game, registered with the engine by name, and how a run starts.
#include <string>

namespace qe {
class Engine;
}

namespace qarvel {

struct StartOptions {
    int course = 0;        // 1..200 as shown to the player, for --course; 0 for none
    bool endless = false;  // --endless
};

void RegisterGameScenes(qe::Engine& engine);
// The first scene of a normal start.
std::string FirstSceneName();
// Development starts straight in a course or in endless mode.
void ApplyStartOptions(const StartOptions& options);

}  // namespace qarvel
