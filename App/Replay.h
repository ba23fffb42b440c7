#pragma once
// Timed input for automation. One event a line: `FRAME ACTION [X Y]`, where ACTION is down, move, up
// (pointer at screen pixels from the top-left corner, as in a screenshot), back (the back key),
// focus-lost or focus-gained. Blank lines and lines starting with # are ignored.
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
class Engine;
}

namespace qarvel::app {

// The largest replay file read: about 800,000 events, far beyond any recorded session.
inline constexpr std::uintmax_t kMaxReplayBytes = 16u << 20;

struct ReplayEvent {
    long long frame = 0;
    enum class Action { Down, Move, Up, Back, FocusLost, FocusGained } action = Action::Down;
    float x = 0, y = 0;
};

// Parses one line into `event`. False for a line without an event (blank or comment) and for a
// bad line, which sets `error` to the column and field at fault.
bool ParseReplayLine(const std::string& line, ReplayEvent& event, std::string& error);

// Parses the text; on a bad line, `error` names the line and the field, and nothing is returned.
std::vector<ReplayEvent> ParseReplay(const std::string& text, std::string& error);

// Reads a replay file as it streams in: only a regular file of at most kMaxReplayBytes. On any
// fault `error` says what is wrong with the file and nothing is returned.
std::vector<ReplayEvent> LoadReplayFile(const std::string& path, std::string& error);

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
