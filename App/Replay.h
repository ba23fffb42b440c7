#pragma once
// Timed input for automation. One event a line: `FRAME ACTION [X Y]`, where ACTION is down, move, up
// (pointer at screen pixels from the top-left corner, as in a screenshot), back (the back key),
// focus-lost or focus-gained. Blank lines and lines starting with # are ignored.
#include <string>
#include <vector>

namespace qe {
class Engine;
}

namespace qarvel::app {

struct ReplayEvent {
    long long frame = 0;
    enum class Action { Down, Move, Up, Back, FocusLost, FocusGained } action = Action::Down;
    float x = 0, y = 0;
};

// Parses the text; on a bad line, `error` names the line and nothing is returned.
std::vector<ReplayEvent> ParseReplay(const std::string& text, std::string& error);

class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> list) : events(std::move(list)) {}
    // Feeds the events of `frame` (counted from 0) into the engine before that frame runs.
    void Feed(qe::Engine& engine, long long frame);
    long long LastFrame() const { return events.empty() ? 0 : events.back().frame; }

private:
    std::vector<ReplayEvent> events;
    size_t next = 0;
};

}  // namespace qarvel::app
