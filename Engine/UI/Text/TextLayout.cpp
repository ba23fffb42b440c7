/*
 * Cuts text into lines, groups each line into runs of one face, script and direction, and wraps
 * lines that are too wide. Wrapping measures each candidate piece by itemising it again, so the
 * widths it compares are those of the runs that piece would form alone. Right-to-left text is in
 * visual order throughout, which is why marks, reading direction and the filling of lines are
 * handled from the right for it.
 */
#include "Engine/UI/Text/TextLayout.h"

#include <algorithm>
#include <optional>

namespace qe::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A range of nothing but spaces gives an empty string.
std::u32string Trim(const std::u32string& s, size_t begin, size_t end) {
    while (begin < end && IsSpace(s[begin]))
        ++begin;
    while (end > begin && IsSpace(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// These vowels are stored before the consonant they belong to, so a cut right after one would part
// them.
bool IsThaiLeadingVowel(char32_t cp) {
    return cp >= 0x0E40 && cp <= 0x0E44;
}
bool IsThaiFollowingVowel(char32_t cp) {
    return cp == 0x0E30 || cp == 0x0E32 || cp == 0x0E33 || cp == 0x0E45;
}

// Whether a line may be cut between characters k-1 and k without splitting what is drawn as one.
bool IsClusterBoundary(const std::u32string& s, size_t k) {
    // Callers keep k between 1 and size - 1, so both neighbours exist.
    char32_t prev = s[k - 1], cur = s[k];
    // Visual order puts the marks of right-to-left text before their base, so they bind forwards.
    const bool prevBindsForward = IsMark(prev) && IsRightToLeft(ScriptOf(prev));
    const bool curBindsBackward = IsMark(cur) && !IsRightToLeft(ScriptOf(cur));
    if (prevBindsForward || curBindsBackward || IsFormat(cur) || IsFormat(prev)) return false;
    if (IsThaiLeadingVowel(prev) || IsThaiFollowingVowel(cur)) return false;
    return true;
}

// Whether a wrapped line may start at k.
bool CanBreakBefore(const std::u32string& s, size_t k) {
    char32_t prev = s[k - 1], cur = s[k];
    if (IsSpace(cur) || NoBreakBefore(cur) || !IsClusterBoundary(s, k)) return false;
    // Looks back past the spaces to the last visible character. In "ab  cd" with k = 4, j stops at
    // 2, so 'b' is the one checked for forbidding a break, and j < k then allows it.
    size_t j = k;
    while (j > 0 && IsSpace(s[j - 1]))
        --j;
    if (j == 0) return false;  // leading spaces only
    if (NoBreakAfter(s[j - 1])) return false;
    if (j < k) return true;  // after a run of spaces
    if (BreaksAnywhere(prev) || BreaksAnywhere(cur)) return true;
    // A hyphen or slash allows a break only when it follows a visible character: "a-b" may break
    // before 'b', but in "x -5" the sign stays with its number.
    return (prev == '-' || prev == '/' || prev == 0x2010) && k >= 2 && !IsSpace(s[k - 2]);
}

int Width(const std::u32string& s, RunMetrics& metrics) {
    return LineWidth(s, metrics);
}

}  // namespace

// Reversing also puts each mark back after its base, since visual order has it in front.
std::u32string Item::Shaped() const {
    if (!rightToLeft) return visual;
    return std::u32string(visual.rbegin(), visual.rend());
}

std::vector<std::u32string> SplitLines(const std::u32string& text) {
    // Starting with one line means empty text gives one empty line, and a trailing line feed adds
    // another.
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Only the CR of a CR LF pair is skipped; the LF that follows makes the single break.
        if (cp == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (cp == '\n' || cp == '\r' || cp == 0x0085 || cp == 0x2028 || cp == 0x2029) {
            lines.emplace_back();
        } else if (cp == '\t') {
            lines.back().push_back(' ');
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            continue;
        } else {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

std::vector<Item> Itemize(const std::u32string& line, const RunMetrics& metrics) {
    std::vector<Item> items;
    auto firstFace = [&](char32_t cp) {
        for (int f = 0; f < metrics.FaceCount(); ++f)
            if (metrics.Accepts(f, cp) && metrics.Provides(f, cp)) return f;
        return -1;
    };
    for (char32_t cp : line) {
        Script script = ScriptOf(cp);
        if (!items.empty()) {
            Item& cur = items.back();
            // Common characters stay with the run before them even if an earlier face has them
            // too, which saves needless face changes. A mirrored character is kept out of a
            // right-to-left run because shaping in that direction would flip it; it falls through
            // and starts a left-to-right run.
            bool joins = IsFormat(cp) || (IsMark(cp) && metrics.Provides(cur.face, cp)) ||
                         (script == Script::Common && metrics.Provides(cur.face, cp) &&
                          !(cur.rightToLeft && IsMirrored(cp)));
            if (joins) {
                cur.visual.push_back(cp);
                continue;
            }
        }
        int face = firstFace(cp);
        // Only a format character that opens the line gets here, as later ones have joined the run
        // before them.
        if (face < 0 && IsFormat(cp)) face = 0;  // invisible anyway: the shaper hides it
        if (face < 0) {
            face = firstFace(kReplacement);
            if (face >= 0) {
                cp = kReplacement;
                script = Script::Common;
            } else {
                face = 0;
            }
        }
        bool rtl = IsRightToLeft(script);
        if (!items.empty()) {
            Item& cur = items.back();
            const bool scriptsAgree =
                cur.script == script || cur.script == Script::Common || script == Script::Common;
            if (cur.face == face && cur.rightToLeft == rtl && scriptsAgree) {
                // A run opened by digits or punctuation takes the script of its first letter:
                // "12ab" starts as Common and becomes one Latin run if one face serves it all. A
                // Common character never overwrites a script already set.
                if (script != Script::Common) cur.script = script;
                cur.visual.push_back(cp);
                continue;
            }
        }
        items.push_back({face, script, rtl, std::u32string(1, cp)});
    }
    return items;
}

int LineWidth(const std::u32string& line, RunMetrics& metrics) {
    int width = 0;
    for (const Item& item : Itemize(line, metrics))
        width += metrics.Width(item);
    return width;
}

bool ReadsRightToLeft(const std::u32string& line) {
    // The first letter read in a right-to-left line is the rightmost one on screen. Digits,
    // punctuation and marks don't decide, so Hebrew with "12" at its right end still counts as
    // right to left, and a line without letters counts as left to right.
    for (size_t i = line.size(); i-- > 0;) {
        Script script = ScriptOf(line[i]);
        if (IsMark(line[i]) || script == Script::Common || script == Script::Other) continue;
        return IsRightToLeft(script);
    }
    return false;
}

std::vector<std::u32string> Wrap(const std::u32string& line, int maxWidth, RunMetrics& metrics,
                                 size_t maxLines) {
    if (maxLines == 0) return {};
    if (maxWidth <= 0 || Width(line, metrics) <= maxWidth) return {line};
    const size_t n = line.size();
    // The ends 0 and n are always in the list, so the searches for a word's edge below find an
    // entry on either side.
    std::vector<size_t> breaks{0};
    for (size_t k = 1; k < n; ++k)
        if (CanBreakBefore(line, k)) breaks.push_back(k);
    breaks.push_back(n);

    std::vector<std::u32string> out;
    if (!ReadsRightToLeft(line)) {
        size_t start = 0;
        while (out.size() < maxLines) {
            while (start < n && IsSpace(line[start]))
                ++start;
            if (start >= n) break;
            std::optional<size_t> end;
            for (size_t b : breaks) {
                if (b <= start) continue;
                // The trimmed piece is measured whole, because shaping can make its width differ
                // from the sum of its parts.
                if (Width(Trim(line, start, b), metrics) > maxWidth) break;
                end = b;
            }
            if (!end) {
                // The next word alone is too wide: cut it between characters.
                size_t wordEnd = *std::upper_bound(breaks.begin(), breaks.end(), start);
                for (size_t c = start + 1; c <= wordEnd; ++c) {
                    // The word's end is accepted without the cluster test, so a word with no place
                    // to cut is kept whole and a cut is always found.
                    if (c < wordEnd && !IsClusterBoundary(line, c)) continue;
                    if (end && Width(line.substr(start, c - start), metrics) > maxWidth) break;
                    end = c;  // the first piece is kept even when too wide, so every line makes progress
                }
            }
            out.push_back(Trim(line, start, *end));
            start = *end;
        }
    } else {
        size_t end = n;
        while (out.size() < maxLines) {
            while (end > 0 && IsSpace(line[end - 1]))
                --end;
            if (end == 0) break;
            std::optional<size_t> start;
            // Moves the left edge outwards while the piece still fits. With "C B A", 10 pixels per
            // character and a width of 30, "A" and "B A" fit but all 50 pixels don't, so "B A" is
            // the first line and "C" the second.
            for (size_t i = breaks.size(); i-- > 0;) {
                size_t b = breaks[i];
                if (b >= end) continue;
                if (Width(Trim(line, b, end), metrics) > maxWidth) break;
                start = b;
            }
            if (!start) {
                size_t wordStart = *(std::lower_bound(breaks.begin(), breaks.end(), end) - 1);
                for (size_t c = end; c-- > wordStart;) {
                    if (c > wordStart && !IsClusterBoundary(line, c)) continue;
                    if (start && Width(line.substr(c, end - c), metrics) > maxWidth) break;
                    start = c;
                }
            }
            out.push_back(Trim(line, *start, end));
            end = *start;
        }
    }
    // A line of spaces too wide to fit yields no pieces but still takes up one empty line.
    if (out.empty()) out.emplace_back();
    return out;
}

}  // namespace qe::text
