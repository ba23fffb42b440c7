#include "Engine/UI/Text/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/UI/Text/TextLayout.h"
#include "Engine/UI/Text/Unicode.h"

namespace qe {

namespace {

constexpr const char* kLog = "text";
constexpr int kProbeSizePx = 16;
// Every size and outline in use keeps one font per face open; tweened sizes would otherwise pile up.
constexpr size_t kMaxOpenFonts = 96;
// Sizes of one face, weight and outline kept open before one of them is set to a new size instead.
constexpr int kSizesKeptOpen = 4;
// Widths and sizes already measured are remembered up to these counts, then forgotten all at once.
constexpr size_t kMaxRememberedWidths = 8192;
constexpr size_t kMaxRememberedSizes = 2048;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontKey {
    int face = 0;
    bool bold = false;
    int px = 0;
    int outline = 0;
    bool underline = false;  // only to locate the baseline of runs that grow at both ends
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a 0 literal
    auto operator<=>(const FontKey&) const = default;
};

// A shaped run at one font: its advance depends on nothing else.
struct RunWidthKey {
    FontKey font;
    bool rightToLeft = false;
    text::Script script = text::Script::Common;
    std::string utf8;
    bool operator<(const RunWidthKey& o) const {
        return std::tie(font, rightToLeft, script, utf8) < std::tie(o.font, o.rightToLeft, o.script, o.utf8);
    }
};

bool Serves(const std::vector<text::Script>& onlyScripts, char32_t cp) {
    return onlyScripts.empty() ||
           std::find(onlyScripts.begin(), onlyScripts.end(), text::ScriptOf(cp)) != onlyScripts.end();
}

void PrepareShaping(TTF_Font* font, const text::Item& item) {
    TTF_SetFontDirection(font, item.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, text::ScriptTag(item.script));
}

// The run drawn in white: only its alpha (the glyph coverage) is used, colours are applied later.
SurfacePtr RenderCoverage(TTF_Font* font, const text::Item& item) {
    if (!font) return nullptr;
    std::string utf8 = text::EncodeUtf8(item.Shaped());
    if (utf8.empty()) return nullptr;
    PrepareShaping(font, item);
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return surface;
}

std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    std::uint32_t px = 0;
    std::memcpy(&px, static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x * 4,
                4);
    return static_cast<std::uint8_t>(px >> 24);
}

bool RowIsSolid(SDL_Surface* s, int y) {
    for (int x = 0; x < s->w; ++x)
        if (AlphaAt(s, x, y) != 255) return false;
    return s->w > 0;
}

// The underline's first row: solid in the underlined surface but not in the plain one.
int UnderlineRow(SDL_Surface* underlined, SDL_Surface* plain) {
    SDL_LockSurface(underlined);
    if (plain) SDL_LockSurface(plain);
    int row = -1;
    for (int y = 0; y < underlined->h && row < 0; ++y)
        if (RowIsSolid(underlined, y) && !(plain && y < plain->h && RowIsSolid(plain, y))) row = y;
    if (plain) SDL_UnlockSurface(plain);
    SDL_UnlockSurface(underlined);
    return row;
}

// First and last rows with any coverage; false when the run has no ink at all (spaces).
bool InkRows(SDL_Surface* s, int& top, int& bottom) {
    SDL_LockSurface(s);
    top = -1;
    bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (AlphaAt(s, x, y) != 0) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return top >= 0;
}

// Adds a coverage surface into a mask at (dx, dy), clipped; overlapping runs combine like layers.
void Accumulate(std::vector<std::uint8_t>& mask, int width, int height, SDL_Surface* s, int dx, int dy) {
    SDL_LockSurface(s);
    for (int y = std::max(0, -dy); y < s->h && y + dy < height; ++y) {
        for (int x = std::max(0, -dx); x < s->w && x + dx < width; ++x) {
            int a = AlphaAt(s, x, y);
            if (a == 0) continue;
            std::uint8_t& m = mask[static_cast<size_t>(y + dy) * width + (x + dx)];
            m = static_cast<std::uint8_t>(m + a - (m * a + 127) / 255);
        }
    }
    SDL_UnlockSurface(s);
}

// Coverage comes from the small probe fonts (it does not depend on size); widths from the font of the
// layout's size, opened only for faces that really get a run. Fitting a caption and wrapping it
// measure the same runs at the same sizes again and again, and shaping a run is the costly part: each
// width is remembered.
class SdlRunMetrics final : public text::RunMetrics {
public:
    SdlRunMetrics(int faceCount, std::function<TTF_Font*(int)> probeFont,
                  const std::vector<std::vector<text::Script>>& faceScripts,
                  std::function<TTF_Font*(int)> sizedFont, bool boldFonts, int fontPx,
                  std::map<RunWidthKey, int>& rememberedWidths)
        : count(faceCount),
          probeOf(std::move(probeFont)),
          scripts(faceScripts),
          fontOf(std::move(sizedFont)),
          bold(boldFonts),
          px(fontPx),
          widths(rememberedWidths) {}
    int FaceCount() const override { return count; }
    bool Provides(int face, char32_t cp) const override {
        TTF_Font* probe = probeOf(face);
        return probe && TTF_GlyphIsProvided32(probe, cp) != 0;
    }
    bool Accepts(int face, char32_t cp) const override { return Serves(scripts[face], cp); }
    int Width(const text::Item& item) override {
        RunWidthKey key{
            {item.face, bold, px, 0, false}, item.rightToLeft, item.script, text::EncodeUtf8(item.Shaped())};
        if (auto known = widths.find(key); known != widths.end()) return known->second;
        TTF_Font* font = fontOf(item.face);
        if (!font || key.utf8.empty()) return 0;
        PrepareShaping(font, item);
        int w = 0, h = 0;
        const int width = TTF_SizeUTF8(font, key.utf8.c_str(), &w, &h) == 0 ? w : 0;
        if (widths.size() >= kMaxRememberedWidths) widths.clear();
        widths.emplace(std::move(key), width);
        return width;
    }

private:
    int count;
    std::function<TTF_Font*(int)> probeOf;
    const std::vector<std::vector<text::Script>>& scripts;
    std::function<TTF_Font*(int)> fontOf;
    bool bold;
    int px;
    std::map<RunWidthKey, int>& widths;
};

struct PlacedRun {
    text::Item item;
    SurfacePtr fill;
    int x = 0;         // left edge within the line
    int baseline = 0;  // baseline row within the fill surface
};

struct LaidLine {
    std::vector<PlacedRun> runs;
    int x = 0;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int baseline = 0;  // row within the text block, before padding
};

struct Layout {
    std::vector<LaidLine> lines;
    TextStyle style;
    int width = 0;
    int height = 0;
    int px = 0;
    int pad = 0;  // outline width on every side
};

}  // namespace

namespace {

// A font file mapped into memory once, read-only: opening it again at another size (text fitting
// tries several) then reads nothing from the file system. Empty when it cannot be mapped.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
            info.st_size < (1 << 30)) {
            void* mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                data = mapped;
                size = static_cast<size_t>(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data) ::munmap(data, size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // A new stream over the bytes (the font that takes it closes it), or null.
    SDL_RWops* Stream() const { return data ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr; }

private:
    void* data = nullptr;
    size_t size = 0;
};

}  // namespace

struct FontLibrary::Impl {
    // A face is opened when a text first needs it: the first (Latin) face at once, the others when a
    // letter the faces before them lack comes up, so a game in one language never reads the rest.
    struct Face {
        FontFaceEntry entry;
        std::string regular;  // the file that opened
        std::string bold;     // empty: emboldened regular
        TTF_Font* probe = nullptr;
        bool tried = false;      // opening was attempted
        bool boldTried = false;  // the bold file was looked for
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    bool ttfReady = false;
    std::vector<Face> faces;
    std::vector<std::vector<text::Script>> faceScripts;  // parallel to faces
    std::map<FontKey, OpenFont> open;
    std::uint64_t tick = 0;
    std::map<FontKey, int> underlineRows;  // the underline's row in a run that did not grow
    std::map<RunWidthKey, int> runWidths;
    // Picture sizes by text and everything of its style that sizes it.
    using SizeKey = std::tuple<std::string, float, bool, bool, float, int, float>;
    std::map<SizeKey, TextSize> sizes;
    bool loggedRenderFault = false;
    bool loggedClip = false;
    // Mapped font files; every font over them is closed in ~Impl's body, before these go.
    std::map<std::string, std::unique_ptr<MappedFile>> files;

    explicit Impl(const std::vector<FontFaceEntry>& chain) {
        if (TTF_Init() != 0) {
            Log::Error(kLog, std::string("font library failed to start: ") + TTF_GetError());
            return;
        }
        ttfReady = true;
        for (const FontFaceEntry& faceEntry : chain) {
            faces.push_back({faceEntry, {}, {}, nullptr, false, false});
            faceScripts.push_back(faceEntry.onlyScripts);
        }
        if (!faces.empty()) Probe(0);
    }

    ~Impl() {
        for (auto& [key, entry] : open)
            TTF_CloseFont(entry.font);
        for (Face& face : faces)
            if (face.probe) TTF_CloseFont(face.probe);
        if (ttfReady) TTF_Quit();
    }

    // A font file at a size; the file is mapped on its first open and kept for the library's life.
    TTF_Font* OpenAt(const std::string& path, int px) {
        std::unique_ptr<MappedFile>& file = files[path];
        if (!file) file = std::make_unique<MappedFile>(path);
        if (SDL_RWops* stream = file->Stream()) return TTF_OpenFontRW(stream, 1, px);
        return TTF_OpenFont(path.c_str(), px);
    }

    // The face's small font for glyph look-ups, opened on first use; null when no file of it opens.
    TTF_Font* Probe(int index) {
        if (index < 0 || index >= static_cast<int>(faces.size())) return nullptr;
        Face& face = faces[static_cast<size_t>(index)];
        if (face.tried) return face.probe;
        face.tried = true;
        for (const std::string& path : face.entry.regularPaths) {
            face.probe = OpenAt(path, kProbeSizePx);
            if (face.probe) {
                face.regular = path;
                break;
            }
        }
        if (!face.probe && !face.entry.optional)
            Log::Error(kLog, "font \"" + face.entry.name + "\" not found; falling back without it");
        return face.probe;
    }

    // The bold file, looked for on the first bold text of this face.
    const std::string& BoldPath(Face& face) {
        if (face.boldTried) return face.bold;
        face.boldTried = true;
        for (const std::string& path : face.entry.boldPaths) {
            if (TTF_Font* bold = OpenAt(path, kProbeSizePx)) {
                TTF_CloseFont(bold);
                face.bold = path;
                break;
            }
        }
        if (face.bold.empty() && !face.entry.boldPaths.empty() && !face.entry.optional)
            Log::Error(kLog, "bold \"" + face.entry.name + "\" not found; emboldening the regular face");
        return face.bold;
    }

    // Some face opens (trying them in order as far as needed).
    bool AnyFace() {
        for (int f = 0; f < static_cast<int>(faces.size()); ++f)
            if (Probe(f)) return true;
        return false;
    }

    TTF_Font* Fill(const Layout& layout, int face) { return Get({face, layout.style.bold, layout.px, 0}); }

    TTF_Font* Get(const FontKey& key) {
        if (auto it = open.find(key); it != open.end()) {
            it->second.lastUse = tick;
            return it->second.font;
        }
        if (open.size() >= kMaxOpenFonts) {
            // Drop the least recently used font, never one the current layout already holds.
            auto victim = open.end();
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->second.lastUse < tick &&
                    (victim == open.end() || it->second.lastUse < victim->second.lastUse))
                    victim = it;
            if (victim != open.end()) {
                TTF_CloseFont(victim->second.font);
                open.erase(victim);
            }
        }
        if (TTF_Font* resized = Resized(key)) return resized;
        if (!Probe(key.face)) return nullptr;
        Face& face = faces[static_cast<size_t>(key.face)];
        const bool synthetic = key.bold && BoldPath(face).empty();
        TTF_Font* font = OpenAt(key.bold && !synthetic ? face.bold : face.regular, key.px);
        if (!font) {
            LogRenderFault("font \"" + face.entry.name + "\" failed to open at " + std::to_string(key.px) +
                           " px");
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontStyle(font, (synthetic ? TTF_STYLE_BOLD : 0) | (key.underline ? TTF_STYLE_UNDERLINE : 0));
        if (key.outline > 0) TTF_SetFontOutline(font, key.outline);
        open.emplace(key, OpenFont{font, tick});
        return font;
    }

    // Once a face, weight and outline has a few sizes open, the one used longest ago (never one the
    // current layout holds) takes the new size instead of a font being opened for it: opening and
    // first shaping at a new font cost several times more, and fitting a caption to its box tries
    // many sizes. A font set to a size measures and draws exactly as one opened at it.
    TTF_Font* Resized(const FontKey& key) {
        auto oldest = open.end();
        int sameKind = 0;
        for (auto it = open.begin(); it != open.end(); ++it) {
            const FontKey& k = it->first;
            if (k.face != key.face || k.bold != key.bold || k.outline != key.outline ||
                k.underline != key.underline)
                continue;
            ++sameKind;
            if (it->second.lastUse < tick &&
                (oldest == open.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (sameKind < kSizesKeptOpen || oldest == open.end()) return nullptr;
        TTF_Font* font = oldest->second.font;
        if (TTF_SetFontSize(font, key.px) != 0) return nullptr;
        open.erase(oldest);
        open.emplace(key, OpenFont{font, tick});
        return font;
    }

    void LogClip(const std::string& what) {
        if (loggedClip) return;
        loggedClip = true;
        Log::Error(kLog, what + " clipped to the largest picture text may make");
    }

    void LogRenderFault(const std::string& message) {
        if (loggedRenderFault) return;
        loggedRenderFault = true;
        Log::Error(kLog, message);
    }

    // Where the baseline lies in a run's surface. The surface starts at the font's ascent line,
    // unless glyphs rise above it (stacked marks): then it grows upwards and the baseline moves
    // down by the overshoot. It may grow downwards as well, for marks stacked below.
    int BaselineOf(FontKey key, const text::Item& item, SDL_Surface* s, bool hasInk, int inkTop,
                   int inkBottom) {
        TTF_Font* font = Get(key);
        const int ascent = TTF_FontAscent(font);
        const int extra = s->h - TTF_FontHeight(font);
        if (extra <= 0 || !hasInk || inkTop > 0) return ascent;
        if (inkBottom < s->h - 1) return ascent + extra;  // grew only at the top
        // Grew at both ends. The underline is drawn at a fixed distance from the baseline, so the
        // same run underlined shows how far the baseline moved against a run that did not grow.
        key.underline = true;
        TTF_Font* underlined = Get(key);
        auto calibration = underlineRows.find(key);
        if (calibration == underlineRows.end()) {
            text::Item plain{item.face, text::Script::Latin, false, U"x"};
            SurfacePtr reference = RenderCoverage(underlined, plain);
            calibration =
                underlineRows.emplace(key, reference ? UnderlineRow(reference.get(), nullptr) : -1).first;
        }
        SurfacePtr marked = RenderCoverage(underlined, item);
        const int row = marked ? UnderlineRow(marked.get(), s) : -1;
        if (row < 0 || calibration->second < 0) return ascent + extra;
        return ascent + std::clamp(row - calibration->second, 0, extra);
    }

    // Runs of one line placed side by side. With rasterise, each run is drawn to find its width,
    // baseline and ink, which may make the line taller than the first face's box.
    LaidLine LayOutLine(const std::u32string& line, const Layout& layout, SdlRunMetrics& metrics,
                        bool rasterise, int ascent, int descent) {
        LaidLine laid;
        laid.ascent = ascent;
        laid.descent = descent;
        for (text::Item& item : text::Itemize(line, metrics)) {
            PlacedRun run;
            run.x = laid.width;
            if (rasterise) {
                // Never ask for a run surface wider than any picture: halve the run until it fits.
                const int room = kMaxPictureSide - laid.width;
                if (room <= 0) break;
                if (metrics.Width(item) > room) {
                    LogClip("a line of text");
                    while (item.visual.size() > 1 && metrics.Width(item) > room)
                        item.visual.resize(item.visual.size() / 2);
                }
                run.fill = RenderCoverage(Fill(layout, item.face), item);
                if (run.fill) {
                    int inkTop = 0, inkBottom = 0;
                    bool hasInk = InkRows(run.fill.get(), inkTop, inkBottom);
                    run.baseline = BaselineOf({item.face, layout.style.bold, layout.px, 0}, item,
                                              run.fill.get(), hasInk, inkTop, inkBottom);
                    if (hasInk) {
                        laid.ascent = std::max(laid.ascent, run.baseline - inkTop);
                        laid.descent = std::max(laid.descent, inkBottom + 1 - run.baseline);
                    }
                    laid.width += run.fill->w;
                } else if (metrics.Width(item) > 0) {
                    LogRenderFault(std::string("a text run failed to render: ") + TTF_GetError());
                }
            }
            run.item = std::move(item);
            laid.runs.push_back(std::move(run));
        }
        return laid;
    }

    bool BuildLayout(const std::string& utf8, const TextStyle& requested, bool rasterise, Layout& out) {
        out.style = NormalizedStyle(requested);
        const TextStyle& style = out.style;
        if (style.sizePx <= 0 || utf8.empty() || !AnyFace()) return false;
        ++tick;
        const int px = static_cast<int>(style.sizePx);
        const int outline = style.outline ? static_cast<int>(style.outlinePx) : 0;
        out.px = px;
        out.pad = outline;
        TTF_Font* primary = nullptr;
        for (int f = 0; f < static_cast<int>(faces.size()) && !primary; ++f)
            primary = Fill(out, f);
        if (!primary) return false;
        // Lines keep at least the first face's height, so captions in different scripts line up alike.
        const int primaryAscent = TTF_FontAscent(primary);
        const int primaryDescent = TTF_FontHeight(primary) - primaryAscent;
        const int lineSkip = TTF_FontLineSkip(primary);

        SdlRunMetrics metrics(
            static_cast<int>(faces.size()), [this](int face) { return Probe(face); }, faceScripts,
            [this, &out](int face) { return Fill(out, face); }, style.bold, px, runWidths);
        const int wrap = style.wrapWidthPx > 0 ? std::max(1, style.wrapWidthPx - 2 * outline) : 0;
        std::u32string all = text::DecodeUtf8(utf8);
        if (all.size() > kMaxTextLength) {
            all.resize(kMaxTextLength);
            LogClip("text of " + std::to_string(utf8.size()) + " bytes");
        }
        // Lines past the tallest picture would only be cut away again.
        const size_t maxLines =
            static_cast<size_t>(kMaxPictureSide / std::max(1.0f, lineSkip * style.lineSpacing)) + 1;
        std::vector<std::u32string> visualLines;
        for (const std::u32string& paragraph : text::SplitLines(all)) {
            // One line over the budget tells that the text was cut.
            for (std::u32string& line :
                 text::Wrap(paragraph, wrap, metrics, maxLines + 1 - visualLines.size()))
                visualLines.push_back(std::move(line));
            if (visualLines.size() > maxLines) {
                visualLines.resize(maxLines);
                LogClip("text of more than " + std::to_string(maxLines) + " lines");
                break;
            }
        }
        for (const std::u32string& line : visualLines)
            out.lines.push_back(LayOutLine(line, out, metrics, rasterise, primaryAscent, primaryDescent));
        if (!rasterise) return true;

        // Baselines one line skip apart, further when tall ink needs it; spacing scales both.
        int top = 0, bottom = 0;
        for (size_t i = 0; i < out.lines.size(); ++i) {
            LaidLine& line = out.lines[i];
            if (i == 0) {
                line.baseline = line.ascent;
            } else {
                const LaidLine& prev = out.lines[i - 1];
                const int natural = std::max(lineSkip, prev.descent + line.ascent);
                line.baseline = prev.baseline + static_cast<int>(std::lround(natural * style.lineSpacing));
            }
            top = std::min(top, line.baseline - line.ascent);
            bottom = std::max(bottom, line.baseline + line.descent);
            out.width = std::max(out.width, line.width);
        }
        for (LaidLine& line : out.lines) {
            line.baseline -= top;
            switch (style.align) {
                case TextAlign::Left:
                    line.x = 0;
                    break;
                case TextAlign::Center:
                    line.x = (out.width - line.width) / 2;
                    break;
                case TextAlign::Right:
                    line.x = out.width - line.width;
                    break;
            }
        }
        out.height = bottom - top;
        return out.width > 0;
    }

    TextSize PictureSize(const Layout& layout) {
        long long w = layout.width + 2LL * layout.pad;
        long long h = layout.height + 2LL * layout.pad;
        if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
            if (!loggedClip) {
                loggedClip = true;
                Log::Error(kLog,
                           "text picture of " + std::to_string(w) + "x" + std::to_string(h) + " px clipped");
            }
            w = std::min<long long>(w, kMaxPictureSide);
            h = std::min<long long>(h, kMaxPictureSide);
            h = std::min(h, kMaxPicturePixels / w);
        }
        return {static_cast<int>(w), static_cast<int>(h)};
    }

    Image Compose(const Layout& layout) {
        const TextSize size = PictureSize(layout);
        const int w = size.width, h = size.height;
        const TextStyle& style = layout.style;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        std::vector<std::uint8_t> fillMask(count, 0), strokeMask(layout.pad > 0 ? count : 0, 0);
        for (const LaidLine& line : layout.lines) {
            for (const PlacedRun& run : line.runs) {
                if (!run.fill) continue;
                const int x = layout.pad + line.x + run.x;
                const int y = layout.pad + line.baseline - run.baseline;
                Accumulate(fillMask, w, h, run.fill.get(), x, y);
                if (layout.pad == 0) continue;
                // The stroked run is the same run grown by the outline on every side.
                SurfacePtr stroke =
                    RenderCoverage(Get({run.item.face, style.bold, layout.px, layout.pad}), run.item);
                if (!stroke) continue;
                Accumulate(strokeMask, w, h, stroke.get(), x - (stroke->w - run.fill->w) / 2,
                           y - (stroke->h - run.fill->h) / 2);
            }
        }

        Image image;
        image.Resize(w, h);
        // Clear pixels keep the nearest layer's colour so that filtering when scaled adds no dark fringe.
        const std::uint8_t clearR = layout.pad > 0 ? style.outlineR : style.r;
        const std::uint8_t clearG = layout.pad > 0 ? style.outlineG : style.g;
        const std::uint8_t clearB = layout.pad > 0 ? style.outlineB : style.b;
        for (size_t i = 0; i < count; ++i) {
            std::uint8_t* p = &image.pixels[i * 4];
            const float fill = fillMask[i] * (style.a / 255.0f) / 255.0f;
            const float stroke = layout.pad > 0 ? strokeMask[i] * (style.outlineA / 255.0f) / 255.0f : 0.0f;
            const float under = stroke * (1.0f - fill);  // outline drawn under the fill
            const float alpha = fill + under;
            if (alpha <= 0.0f) {
                p[0] = clearR, p[1] = clearG, p[2] = clearB, p[3] = 0;
                continue;
            }
            auto mix = [&](std::uint8_t f, std::uint8_t o) {
                return static_cast<std::uint8_t>(std::lround((f * fill + o * under) / alpha));
            };
            p[0] = mix(style.r, style.outlineR);
            p[1] = mix(style.g, style.outlineG);
            p[2] = mix(style.b, style.outlineB);
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
        return image;
    }
};

FontLibrary::FontLibrary() : FontLibrary(DefaultFontChain()) {}

FontLibrary::FontLibrary(const std::vector<FontFaceEntry>& chain) : impl(std::make_unique<Impl>(chain)) {}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::Available() const {
    return impl->AnyFace();
}

std::vector<std::string> FontLibrary::Faces() const {
    std::vector<std::string> names;
    for (int f = 0; f < static_cast<int>(impl->faces.size()); ++f)
        if (impl->Probe(f)) names.push_back(impl->faces[static_cast<size_t>(f)].entry.name);
    return names;
}

std::vector<std::string> FontLibrary::OpenedFaces() const {
    std::vector<std::string> names;
    for (const auto& face : impl->faces)
        if (face.probe) names.push_back(face.entry.name);
    return names;
}

bool FontLibrary::Provides(char32_t cp) const {
    for (int f = 0; f < static_cast<int>(impl->faces.size()); ++f) {
        if (!Serves(impl->faceScripts[static_cast<size_t>(f)], cp)) continue;
        TTF_Font* probe = impl->Probe(f);
        if (probe && TTF_GlyphIsProvided32(probe, cp) != 0) return true;
    }
    return false;
}

Image FontLibrary::Render(const std::string& utf8, const TextStyle& style) {
    Layout layout;
    if (!impl->BuildLayout(utf8, style, true, layout)) return {};
    return impl->Compose(layout);
}

TextSize FontLibrary::Measure(const std::string& utf8, const TextStyle& style) {
    // Fitting a caption to its box measures it at several sizes, and boxes alike ask alike.
    const TextStyle n = NormalizedStyle(style);
    Impl::SizeKey key{utf8, n.sizePx, n.bold, n.outline, n.outlinePx, n.wrapWidthPx, n.lineSpacing};
    if (auto known = impl->sizes.find(key); known != impl->sizes.end()) return known->second;
    Layout layout;
    const TextSize size =
        impl->BuildLayout(utf8, style, true, layout) ? impl->PictureSize(layout) : TextSize{};
    if (impl->sizes.size() >= kMaxRememberedSizes) impl->sizes.clear();
    impl->sizes.emplace(std::move(key), size);
    return size;
}

std::vector<std::vector<TextRun>> FontLibrary::Lines(const std::string& utf8, const TextStyle& style) {
    Layout layout;
    std::vector<std::vector<TextRun>> lines;
    if (!impl->BuildLayout(utf8, style, false, layout)) return lines;
    for (const LaidLine& line : layout.lines) {
        std::vector<TextRun>& runs = lines.emplace_back();
        for (const PlacedRun& run : line.runs) {
            runs.push_back({impl->faces[static_cast<size_t>(run.item.face)].entry.name,
                            text::EncodeUtf8(run.item.Shaped()), run.item.rightToLeft,
                            text::ScriptTag(run.item.script)});
        }
    }
    return lines;
}

}  // namespace qe
