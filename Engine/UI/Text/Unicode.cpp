/*
 * Converts between UTF-8 and code points, and sorts code points by fixed ranges into scripts and
 * into the classes that layout asks about. Decoding and encoding never fail: what is malformed
 * becomes U+FFFD. The classifiers keep no state and each looks at a single character, so rules
 * that need its neighbours belong to the layout code that combines them.
 */
#include "Engine/UI/Text/Unicode.h"

namespace qe::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool In(char32_t cp, char32_t lo, char32_t hi) {
    return cp >= lo && cp <= hi;
}

}  // namespace

// Every pass consumes at least one byte, so broken input can't stall the loop, and the result
// never has more characters than the input has bytes.
std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // Plain char may be signed, and a negative value would pass the ASCII test below.
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // The lead byte gives the number of continuation bytes, its own payload bits and the
        // smallest value that needs this length. For E2 82 AC the payload is 2, and adding six
        // bits twice gives 0x82 and then 0x20AC, the euro sign.
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);  // stray continuation byte or invalid lead byte
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // Text that ends in the middle of a sequence is handled like a wrong byte.
            if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        }
        if (!ok) {
            // Resynchronise at the first byte that is not part of the broken sequence.
            out.push_back(kReplacement);
            // The byte at j isn't consumed, since it may start a character of its own: E2 41 gives
            // U+FFFD and then 'A'.
            i = j;
            continue;
        }
        // Well-formed bytes can still carry a forbidden value. C0 80 decodes to 0, below the
        // two-byte minimum of 0x80, and ED A0 80 gives the surrogate D800; each such sequence
        // becomes one U+FFFD.
        if (cp < minimum || cp > 0x10FFFF || In(cp, 0xD800, 0xDFFF)) cp = kReplacement;
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text) {
        // Replacing first means the branches below only see encodable values, and U+FFFD itself
        // takes the three-byte one.
        if (cp > 0x10FFFF || In(cp, 0xD800, 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // The top bits go into the lead byte and the low six into the next: 0xE9 gives 3 and
            // 0x29, written as C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The first matching range wins, so the order of the tests matters where ranges overlap. Digits,
// ASCII punctuation and the general combining marks come out as Common, which lets Itemize attach
// them to a neighbouring run of another script.
Script ScriptOf(char32_t cp) {
    if (cp < 0x80) {
        if (In(cp, 'A', 'Z') || In(cp, 'a', 'z')) return Script::Latin;
        return Script::Common;
    }
    // The multiplication and division signs lie inside the Latin letters but are symbols, so they
    // are left for the Common test.
    if (In(cp, 0x00C0, 0x024F) && cp != 0x00D7 && cp != 0x00F7) return Script::Latin;
    if (In(cp, 0x00AA, 0x00AA) || In(cp, 0x00BA, 0x00BA)) return Script::Latin;
    if (In(cp, 0x1E00, 0x1EFF) || In(cp, 0x2C60, 0x2C7F) || In(cp, 0xA720, 0xA7FF) || In(cp, 0xAB30, 0xAB6F))
        return Script::Latin;
    if (In(cp, 0xFF21, 0xFF3A) || In(cp, 0xFF41, 0xFF5A))
        return Script::Han;  // full-width Latin sits with CJK
    if (In(cp, 0x0370, 0x03FF) || In(cp, 0x1F00, 0x1FFF)) return Script::Greek;
    if (In(cp, 0x0400, 0x052F) || In(cp, 0x1C80, 0x1C8F) || In(cp, 0x2DE0, 0x2DFF) || In(cp, 0xA640, 0xA69F))
        return Script::Cyrillic;
    if (In(cp, 0x0590, 0x05FF) || In(cp, 0xFB1D, 0xFB4F)) return Script::Hebrew;
    if (In(cp, 0x0600, 0x06FF) || In(cp, 0x0750, 0x077F) || In(cp, 0x0870, 0x08FF) ||
        In(cp, 0xFB50, 0xFDFF) || In(cp, 0xFE70, 0xFEFF)) {
        // This code point ends the Arabic presentation forms block, and without the exception it
        // would open a right-to-left run.
        if (cp == 0xFEFF) return Script::Common;  // byte-order mark / zero-width no-break space
        return Script::Arabic;
    }
    if (In(cp, 0x0E00, 0x0E7F)) return Script::Thai;
    if (In(cp, 0x1100, 0x11FF) || In(cp, 0x3130, 0x318F) || In(cp, 0xA960, 0xA97F) || In(cp, 0xAC00, 0xD7FF))
        return Script::Hangul;
    // The ideographic space U+3000 counts as Han, not Common, so between Latin letters it starts a
    // new run although IsSpace accepts it.
    if (In(cp, 0x2E80, 0x2FDF) || In(cp, 0x3000, 0x30FF) || In(cp, 0x3190, 0x31FF) ||
        In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) || In(cp, 0xF900, 0xFAFF) ||
        In(cp, 0xFE30, 0xFE4F) || In(cp, 0xFF00, 0xFFEF) || In(cp, 0x20000, 0x3FFFF)) {
        return Script::Han;
    }
    // The Latin-1 range here also covers the ordinal signs U+00AA and U+00BA, but the earlier test
    // has already returned Latin for them.
    if (In(cp, 0x0080, 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || In(cp, 0x02B0, 0x036F) ||
        In(cp, 0x2000, 0x2BFF) || In(cp, 0xFE00, 0xFE2F) || In(cp, 0xFFF0, 0xFFFF))
        return Script::Common;
    // Scripts without a range of their own land here. Unlike Common, Other doesn't merge with a
    // run of a named script, so such text forms separate runs.
    return Script::Other;
}

bool IsRightToLeft(Script script) {
    return script == Script::Arabic || script == Script::Hebrew;
}

const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Latin:
            return "Latn";
        case Script::Greek:
            return "Grek";
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Arabic:
            return "Arab";
        case Script::Hebrew:
            return "Hebr";
        case Script::Thai:
            return "Thai";
        case Script::Han:
            return "Hani";
        case Script::Hangul:
            return "Hang";
        case Script::Common:
        case Script::Other:
            break;
    }
    // Common and Other share the ISO 15924 code for an undetermined script.
    return "Zyyy";
}

// The gaps in the Hebrew ranges are deliberate to keep: U+05BE, U+05C0, U+05C3 and U+05C6 are
// punctuation that stands by itself. The Thai vowel U+0E33 isn't a mark here either, so the layout
// code tests for it separately.
bool IsMark(char32_t cp) {
    return In(cp, 0x0300, 0x036F) || In(cp, 0x0483, 0x0489) || In(cp, 0x0591, 0x05BD) || cp == 0x05BF ||
           In(cp, 0x05C1, 0x05C2) || In(cp, 0x05C4, 0x05C5) || cp == 0x05C7 || In(cp, 0x0610, 0x061A) ||
           In(cp, 0x064B, 0x065F) || cp == 0x0670 || In(cp, 0x06D6, 0x06DC) || In(cp, 0x06DF, 0x06E4) ||
           In(cp, 0x06E7, 0x06E8) || In(cp, 0x06EA, 0x06ED) || In(cp, 0x08D3, 0x08FF) || cp == 0x0E31 ||
           In(cp, 0x0E34, 0x0E3A) || In(cp, 0x0E47, 0x0E4E) || In(cp, 0x1AB0, 0x1AFF) ||
           In(cp, 0x1DC0, 0x1DFF) || In(cp, 0x20D0, 0x20FF) || In(cp, 0x302A, 0x302F) ||
           In(cp, 0x3099, 0x309A) || In(cp, 0xFB1E, 0xFB1E) || In(cp, 0xFE20, 0xFE2F);
}

// Itemize keeps these in the run before them even when its face lacks them, and IsClusterBoundary
// refuses a cut on either side. Variation selectors are included, so they stay with the character
// they modify.
bool IsFormat(char32_t cp) {
    return cp == 0x00AD || cp == 0x061C || In(cp, 0x200B, 0x200F) || In(cp, 0x202A, 0x202E) ||
           In(cp, 0x2060, 0x2069) || In(cp, 0xFE00, 0xFE0F) || cp == 0xFEFF || In(cp, 0xE0100, 0xE01EF);
}

// Brackets, angle quotes and relation signs whose shape is turned round in right-to-left text.
// Itemize relies on this to give them a left-to-right run, so a character missing here stays
// inside the right-to-left run before it if the face has it.
bool IsMirrored(char32_t cp) {
    switch (cp) {
        case '(':
        case ')':
        case '<':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
        case 0x00AB:
        case 0x00BB:
        case 0x2039:
        case 0x203A:
        case 0x2045:
        case 0x2046:
        case 0x207D:
        case 0x207E:
        case 0x208D:
        case 0x208E:
            return true;
        default:
            break;
    }
    return In(cp, 0x2208, 0x220D) || In(cp, 0x2264, 0x226B) || In(cp, 0x2308, 0x230B) ||
           In(cp, 0x2329, 0x232A) || In(cp, 0x27E6, 0x27EF) || In(cp, 0x2983, 0x2998) ||
           In(cp, 0x3008, 0x3011) || In(cp, 0x3014, 0x301B) || In(cp, 0xFF08, 0xFF09) || cp == 0xFF1C ||
           cp == 0xFF1E || cp == 0xFF3B || cp == 0xFF3D || cp == 0xFF5B || cp == 0xFF5D ||
           In(cp, 0xFF5F, 0xFF60) || In(cp, 0xFF62, 0xFF63);
}

// Tabs and line feeds needn't be listed, because SplitLines has already turned them into spaces or
// line breaks.
bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == 0x00A0 || cp == 0x1680 || In(cp, 0x2000, 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// The range starts at U+3001 because U+3000 is handled as a space. Hangul syllables are absent, so
// Korean wraps at its spaces. CanBreakBefore asks the two NoBreak functions first, so they
// overrule a yes from here.
bool BreaksAnywhere(char32_t cp) {
    return In(cp, 0x2E80, 0x2FDF) || In(cp, 0x3001, 0x30FF) || In(cp, 0x3190, 0x31FF) ||
           In(cp, 0x3400, 0x4DBF) || In(cp, 0x4E00, 0x9FFF) || In(cp, 0xF900, 0xFAFF) ||
           In(cp, 0xFF01, 0xFF60) || In(cp, 0x20000, 0x3FFFF);
}

// Closing brackets, sentence punctuation, and repeat and lengthening marks may not open a line. In
// 日本。 the only break is before 本, since the full stop must stay with it. The rule gives way when a
// single word is too wide, as Wrap then cuts by cluster boundaries alone.
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0x3005:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:
        case 0x3019:
        case 0x301B:
        case 0x301C:
        case 0x309D:
        case 0x309E:
        case 0x30A0:
        case 0x30FB:
        case 0x30FC:
        case 0x30FD:
        case 0x30FE:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
        case 0xFF60:
        case 0xFF70:
        case '!':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
            return true;
        default:
            break;
    }
    // Small kana: ぁぃぅぇぉっゃゅょゎゕゖ and their katakana forms.
    switch (cp) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x3095:
        case 0x3096:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
            return true;
        default:
            break;
    }
    // The small katakana extensions follow the same rule as the small kana above.
    return In(cp, 0x31F0, 0x31FF);
}

// Opening brackets and inverted marks may not end a line. CanBreakBefore applies this to the last
// visible character, so "( a" isn't broken after its space either.
bool NoBreakAfter(char32_t cp) {
    switch (cp) {
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:
        case 0x3018:
        case 0x301A:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
        case 0xFF5F:
        case '(':
        case '[':
        case '{':
        case 0x00BF:
        case 0x00A1:
            return true;
        default:
            break;
    }
    return false;
}

}  // namespace qe::text
