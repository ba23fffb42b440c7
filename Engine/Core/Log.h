#pragma once
// The engine's own fault log: one clear line on stderr per fault. Never log a secret.
#include <cstdio>
#include <string>

namespace qe::Log {

inline void Error(const std::string& subsystem, const std::string& message) {
    std::fprintf(stderr, "qarvel: %s: %s\n", subsystem.c_str(), message.c_str());
}

inline void Info(const std::string& subsystem, const std::string& message) {
    std::fprintf(stderr, "qarvel: %s: %s\n", subsystem.c_str(), message.c_str());
}

}  // namespace qe::Log
