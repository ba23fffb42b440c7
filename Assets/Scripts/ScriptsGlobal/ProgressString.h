#pragma once
// The progress string: one character per course position, '-' locked, '0' open, '1'..'3' best stars.
// Every writer goes through these rules, so a stored string can only grow in stars and open courses.
#include <string>
#include <string_view>

namespace qarvel::ProgressString {

inline constexpr int kLength = 200;

// True for '-', '0', '1', '2' and '3'.
bool IsValidChar(char c);
// Stars of a character: '1'..'3' give 1..3, anything else 0.
int Stars(char c);
// Exactly kLength valid characters and a course 1 that is open.
bool IsValid(std::string_view s);

// A stored string that lost its shape (hand-edited, damaged, from an older build) made usable again
// without losing a star: valid characters stay where they are, anything past kLength is dropped, and
// every other position (an invalid character or one missing at the end) becomes '0' when the course
// before it holds stars (finishing that course opened it) and '-' otherwise. Course 1 is always open,
// so a '-' at position 0 becomes '0'. A valid string comes back unchanged.
std::string Repaired(std::string_view stored);

// A copy with the character at `pos` replaced; out-of-range positions leave the copy unchanged.
std::string ChangeCharInString(const std::string& actualStr, int changeCharAtPos, char newChar);

struct FinishResult {
    std::string progress;
    bool nextUnlocked = false;  // the course after `pos` went from locked to open
};
// A finished course: its best result rises to `stars` (1..3, never down), then the next course opens
// if it was locked. A locked course counts as open here, since it was evidently played. The input is
// repaired first; a position outside the string changes nothing.
FinishResult Finish(std::string_view progress, int pos, int stars);

// The training run's skip: the course counts as finished with one star and the next one opens. A
// course replayed in a restarted training run may already hold more; the skip never lowers it.
std::string Skip(std::string_view progress, int pos);

// The lowest position in [start, end) that is open and never finished, or -1.
int FirstOpenCourse(std::string_view progress, int start, int end);
// The stars of the positions in [start, end).
int StarSum(std::string_view progress, int start, int end);

}  // namespace qarvel::ProgressString
