/*
 * Works on progress text without storing anything: the results go back to the caller as new
 * strings or numbers. Finish repairs its input before changing it, and Skip is Finish with one
 * star, so both return a full-length string. FirstOpenCourse and StarSum read the text as given,
 * without repair.
 */
#include "Assets/Scripts/ScriptsGlobal/ProgressString.h"

#include <algorithm>

namespace qarvel::ProgressString {

bool IsValidChar(char c) {
    return c == '-' || (c >= '0' && c <= '3');
}

int Stars(char c) {
    return c >= '1' && c <= '3' ? c - '0' : 0;
}

bool IsValid(std::string_view s) {
    // The length test comes first, so s[0] is never read from an empty string.
    if (static_cast<int>(s.size()) != kLength || s[0] == '-') {
        return false;
    }
    return std::all_of(s.begin(), s.end(), IsValidChar);
}

std::string Repaired(std::string_view stored) {
    std::string out(kLength, '-');
    for (int i = 0; i < kLength; ++i) {
        const bool present = i < static_cast<int>(stored.size());
        if (present && IsValidChar(stored[static_cast<size_t>(i)])) {
            out[static_cast<size_t>(i)] = stored[static_cast<size_t>(i)];
        } else if (i > 0 && Stars(out[static_cast<size_t>(i) - 1]) > 0) {
            // Judged by the repaired character before it, not the stored one: from "2x", position
            // 1 becomes '0' and position 2 stays '-', because '0' holds no stars.
            out[static_cast<size_t>(i)] = '0';
        }
    }
    if (out[0] == '-') {
        out[0] = '0';
    }
    return out;
}

std::string ChangeCharInString(const std::string& actualStr, int changeCharAtPos, char newChar) {
    std::string copy = actualStr;
    if (changeCharAtPos >= 0 && changeCharAtPos < static_cast<int>(copy.size())) {
        copy[static_cast<size_t>(changeCharAtPos)] = newChar;
    }
    return copy;
}

FinishResult Finish(std::string_view progress, int pos, int stars) {
    FinishResult result{Repaired(progress), false};
    if (pos < 0 || pos >= kLength) {
        return result;
    }
    stars = std::clamp(stars, 1, 3);
    std::string& s = result.progress;
    if (Stars(s[static_cast<size_t>(pos)]) < stars) {
        s = ChangeCharInString(s, pos, static_cast<char>('0' + stars));
    }
    // With "1-" at pos, 3 stars give "30" and nextUnlocked true; a replay finds '0' there and
    // reports false.
    if (pos + 1 < static_cast<int>(s.size()) && s[static_cast<size_t>(pos) + 1] == '-') {
        s = ChangeCharInString(s, pos + 1, '0');
        result.nextUnlocked = true;
    }
    return result;
}

std::string Skip(std::string_view progress, int pos) {
    return Finish(progress, pos, 1).progress;
}

int FirstOpenCourse(std::string_view progress, int start, int end) {
    // Clamping allows a range wider than the text; an empty or reversed range gives -1.
    start = std::max(start, 0);
    end = std::min(end, static_cast<int>(progress.size()));
    for (int i = start; i < end; ++i) {
        if (progress[static_cast<size_t>(i)] == '0') {
            return i;
        }
    }
    return -1;
}

int StarSum(std::string_view progress, int start, int end) {
    start = std::max(start, 0);
    end = std::min(end, static_cast<int>(progress.size()));
    int sum = 0;
    for (int i = start; i < end; ++i) {
        sum += Stars(progress[static_cast<size_t>(i)]);
    }
    return sum;
}

}  // namespace qarvel::ProgressString
