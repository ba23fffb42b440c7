#include "App/Replay.h"

#include <algorithm>
#include <sstream>

#include "Engine/Core/Engine.h"

namespace qarvel::app {

std::vector<ReplayEvent> ParseReplay(const std::string& text, std::string& error) {
    std::vector<ReplayEvent> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        ReplayEvent e;
        std::string action;
        if (!(ls >> e.frame >> action) || e.frame < 0) {
            error = "line " + std::to_string(lineNo) + ": expected FRAME ACTION";
            return {};
        }
        bool needsPoint = true;
        if (action == "down")
            e.action = ReplayEvent::Action::Down;
        else if (action == "move")
            e.action = ReplayEvent::Action::Move;
        else if (action == "up")
            e.action = ReplayEvent::Action::Up;
        else if (action == "back")
            e.action = ReplayEvent::Action::Back, needsPoint = false;
        else if (action == "focus-lost")
            e.action = ReplayEvent::Action::FocusLost, needsPoint = false;
        else if (action == "focus-gained")
            e.action = ReplayEvent::Action::FocusGained, needsPoint = false;
        else {
            error = "line " + std::to_string(lineNo) + ": unknown action \"" + action + "\"";
            return {};
        }
        if (needsPoint && !(ls >> e.x >> e.y)) {
            error = "line " + std::to_string(lineNo) + ": " + action + " needs X Y";
            return {};
        }
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return out;
}

void ReplayPlayer::Feed(qe::Engine& engine, long long frame) {
    using T = qe::InputEvent::Type;
    float h = static_cast<float>(engine.screen.height);
    while (next < events.size() && events[next].frame <= frame) {
        const ReplayEvent& e = events[next++];
        switch (e.action) {
            case ReplayEvent::Action::Down:
                engine.input.Queue({T::PointerDown, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Move:
                engine.input.Queue({T::PointerMove, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Up:
                engine.input.Queue({T::PointerUp, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Back:
                engine.input.Queue({T::BackKey, 0, 0});
                break;
            case ReplayEvent::Action::FocusLost:
                engine.SetFocus(false);
                break;
            case ReplayEvent::Action::FocusGained:
                engine.SetFocus(true);
                break;
        }
    }
}

}  // namespace qarvel::app
