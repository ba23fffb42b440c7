#pragma once
#include <string>

namespace qe {
class Engine;
}

namespace qarvel::app {

// The active scene, every stored key with its value, and the text of every visible label, as JSON.
std::string StateReportJson(const qe::Engine& engine);
std::string JsonEscape(const std::string& s);

}  // namespace qarvel::app
