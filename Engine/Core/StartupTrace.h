#pragma once
// Marks on the way to the first frame (steady clock), printed by measuring runs to show where the
// start-up time goes. Cheap enough to leave in: a fixed table, filled once.
#include <array>
#include <chrono>
#include <cstdio>

namespace qe::StartupTrace {

struct Mark {
    const char* name = nullptr;
    long long ns = 0;  // steady clock, since its epoch (the system's monotonic clock)
};

inline std::array<Mark, 24>& Marks() {
    static std::array<Mark, 24> marks;
    return marks;
}

inline int& Count() {
    static int count = 0;
    return count;
}

inline long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// `name` must outlive the run (a literal). Marks past the table's end are dropped.
inline void Note(const char* name) {
    if (Count() < static_cast<int>(Marks().size())) Marks()[static_cast<size_t>(Count()++)] = {name, Now()};
}

// One "phase-ns NAME N" line per mark, then "phases-end".
inline void Print(std::FILE* out) {
    for (int i = 0; i < Count(); ++i)
        std::fprintf(out, "phase-ns %s %lld\n", Marks()[static_cast<size_t>(i)].name,
                     Marks()[static_cast<size_t>(i)].ns);
    std::fputs("phases-end\n", out);
}

}  // namespace qe::StartupTrace
