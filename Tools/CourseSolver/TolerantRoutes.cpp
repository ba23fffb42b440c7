#include "Tools/CourseSolver/TolerantRoutes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "Driver/CoursePlay/SolutionFile.h"
#include "Tools/CourseSolver/ProcessCopy.h"

namespace qarvel {

namespace {

// Frames run in this process's copies (theirs included), reported back with every result.
long framesInCopies = 0;

std::optional<std::string> InCopy(CoursePlay& play, const std::function<std::string()>& job) {
    const std::optional<std::string> line = RunInCopy([&] {
        const long before = framesInCopies + play.Frames();
        std::string out = job();
        return std::to_string(framesInCopies + play.Frames() - before) + ' ' + out;
    });
    if (!line) return std::nullopt;
    const size_t space = line->find(' ');
    if (space == std::string::npos) return std::nullopt;
    framesInCopies += std::atol(line->substr(0, space).c_str());
    return line->substr(space + 1);
}

std::string EncodeOutcome(const ShotOutcome& o) {
    char text[128];
    std::snprintf(text, sizeof text, "%d %a %a %a", static_cast<int>(o.end), static_cast<double>(o.ball.x),
                  static_cast<double>(o.ball.y), static_cast<double>(o.nearest));
    return text;
}

ShotOutcome DecodeOutcome(const std::optional<std::string>& line) {
    ShotOutcome out;
    int end = 0;
    double x = 0, y = 0, nearest = 0;
    if (line && std::sscanf(line->c_str(), "%d %la %la %la", &end, &x, &y, &nearest) == 4) {
        out.end = static_cast<ShotEnd>(end);
        out.ball = {static_cast<float>(x), static_cast<float>(y)};
        out.nearest = static_cast<float>(nearest);
    }
    return out;
}

// Plays `shots` from where the game is, the first one slipped: do they hole within their count?
bool HolesWithin(CoursePlay& play, const std::vector<Shot>& shots, qe::Vector2 slip) {
    const std::optional<std::string> line = InCopy(play, [&] {
        const qe::Vector2 slips[1] = {slip};
        const SequenceResult r = PlaySequence(play, shots, slips);
        return std::string(r.holed && r.shotsPlayed <= static_cast<int>(shots.size()) ? "1" : "0");
    });
    return line && *line == "1";
}

// A shot for the grid or the lay-up test: where it rests matters, not to the last creep, so a rest
// far from the cup is not watched for a late drop.
ShotOutcome Glance(CoursePlay& play, Shot shot, qe::Vector2 slip = {}) {
    constexpr float kWatchRestsWithin = 1.0f;
    const std::optional<std::string> line = InCopy(play, [&] {
        play.WatchRestsWithin(kWatchRestsWithin);
        return EncodeOutcome(play.Play(shot, slip));
    });
    return DecodeOutcome(line);
}

// The tolerance of the first of `shots` from where the game is, the others played as planned
// (which must hole), measured up to `cap`.
int FirstStrokeTolerance(CoursePlay& play, const std::vector<Shot>& shots, int cap) {
    play.WaitForAim();  // once here rather than in every copy
    for (int r = 1; r <= cap; ++r)
        for (int d = 0; d < kSlipDirections; ++d)
            if (!HolesWithin(play, shots, SlipAt(r, d))) return r - 1;
    return cap;
}

class Explorer {
public:
    explicit Explorer(const RouteSearchSettings& tuning) : settings(tuning) {}

    // The most tolerant routes found from where the game is, with at most `strokesLeft` strokes.
    std::vector<RoutePart> From(CoursePlay& play, int strokesLeft, int nearAngle) {
        play.WaitForAim();  // once here rather than in every copy
        const ShotGrid grid = Grid(play, nearAngle);
        std::vector<RoutePart> parts = Finishes(play, grid);
        int best = parts.empty() ? -1 : parts.front().tolerance;
        if (settings.trace) Trace(play, strokesLeft, grid, parts);
        // Two strokes before three: the lay-ups' own searches are made again one stroke deeper only
        // when no route of fewer strokes reached the goal.
        std::vector<Shot> layups;
        for (int strokes = 2; strokes <= strokesLeft && best < settings.goal; ++strokes) {
            if (strokes == 2) layups = Layups(play, grid);
            for (const Shot& layup : layups) {
                if (best >= settings.goal) break;
                const std::optional<std::string> line = InCopy(play, [&] {
                    const ShotOutcome o = play.Play(layup);
                    if (o.end != ShotEnd::Rested) return EncodeParts({});
                    return EncodeParts(From(play, strokes - 1, -1));
                });
                std::vector<RoutePart> after;
                if (!line || !DecodeParts(*line, after)) continue;
                std::stable_sort(after.begin(), after.end(), MoreTolerant);
                for (const RoutePart& rest : after) {
                    if (rest.tolerance < 0 || rest.tolerance <= best) break;
                    RoutePart route{{layup}, 0};
                    route.shots.insert(route.shots.end(), rest.shots.begin(), rest.shots.end());
                    route.tolerance =
                        std::min(rest.tolerance, FirstStrokeTolerance(play, route.shots, rest.tolerance));
                    parts.push_back(route);
                    best = std::max(best, route.tolerance);
                    if (best >= settings.goal) break;
                }
            }
        }
        std::stable_sort(parts.begin(), parts.end(), MoreTolerant);
        if (parts.size() > kKeep) parts.resize(kKeep);
        return parts;
    }

private:
    static constexpr size_t kKeep = 3;     // routes handed back from a rest point
    static constexpr int kFine = 3;        // labels and degrees either side in a closer look
    static constexpr int kCloseLooks = 6;  // closer looks at near misses when the grid holes too little
    static constexpr float kMoved = 0.2f;  // a lay-up has to move the ball at least this far
    static constexpr int kSteady = 3;      // of the eight grid neighbours resting at the same spot

    static void Trace(const CoursePlay& play, int strokesLeft, const ShotGrid& grid,
                      const std::vector<RoutePart>& finishes) {
        int holed = 0, rested = 0, groups = 0;
        for (const GridCell& c : grid.cells) {
            holed += c.end == ShotEnd::Holed;
            rested += c.end == ShotEnd::Rested;
            groups = std::max(groups, c.group + 1);
        }
        std::fprintf(stderr,
                     "  from (%.2f %.2f), %d left: %d holed, %d rested in %d spots; finishes:", play.Ball().x,
                     play.Ball().y, strokesLeft, holed, rested, groups);
        for (const RoutePart& p : finishes)
            std::fprintf(stderr, " %s=%d", FormatShots(p.shots).c_str(), p.tolerance);
        std::fprintf(stderr, "\n");
    }

    ShotGrid Grid(CoursePlay& play, int nearAngle) {
        const qe::Vector2 from = play.Ball(), cup = play.Cup();
        const int level = cup.x >= from.x ? 0 : 180;
        const int centre = nearAngle >= 0 ? nearAngle : level, arc = nearAngle >= 0 ? 60 : settings.arc;
        ShotGrid grid;
        grid.angles = arc / settings.angleStep + 1;
        grid.strengths = kMaxStrength / settings.strengthStep;
        std::vector<qe::Vector2> rests;
        std::vector<size_t> rested;
        for (int a = 0; a < grid.angles; ++a)
            for (int s = 0; s < grid.strengths; ++s) {
                GridCell c;
                c.shot = {(s + 1) * settings.strengthStep,
                          NormalAngle(centre - arc / 2 + a * settings.angleStep)};
                const ShotOutcome o = Glance(play, c.shot);
                c.end = o.end;
                c.ball = o.ball;
                c.nearest = o.nearest;
                if (c.end == ShotEnd::Rested) {
                    rested.push_back(grid.cells.size());
                    rests.push_back(c.ball);
                }
                grid.cells.push_back(c);
            }
        const std::vector<int> groups = GroupRests(rests, settings.restGroup);
        for (size_t i = 0; i < rested.size(); ++i)
            grid.cells[rested[i]].group = groups[i];
        return grid;
    }

    // One-stroke routes from here: the middles of the widest holing patches, measured.
    std::vector<RoutePart> Finishes(CoursePlay& play, const ShotGrid& grid) {
        std::vector<std::pair<int, Shot>> ranked;  // alike neighbours (-1: a near miss), shot
        for (int a = 0; a < grid.angles; ++a)
            for (int s = 0; s < grid.strengths; ++s)
                if (grid.At(a, s).end == ShotEnd::Holed)
                    ranked.push_back({AlikeNeighbours(grid, a, s), grid.At(a, s).shot});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        const size_t patches = static_cast<size_t>(settings.patches);
        if (ranked.size() > patches) ranked.resize(patches);
        // Too few holes on the grid: look closer where the ball passed the cup closest (a narrow
        // patch lies between the grid's shots).
        if (ranked.size() < patches) {
            std::vector<const GridCell*> misses;
            for (const GridCell& c : grid.cells)
                if (c.end != ShotEnd::Holed) misses.push_back(&c);
            std::stable_sort(misses.begin(), misses.end(),
                             [](const GridCell* x, const GridCell* y) { return x->nearest < y->nearest; });
            for (size_t i = 0; i < misses.size() && i < static_cast<size_t>(kCloseLooks); ++i)
                ranked.push_back({-1, misses[i]->shot});
        }
        std::vector<std::pair<double, Shot>> candidates;  // room, shot
        auto add = [&](Shot s, double room) {
            const bool seen = std::any_of(candidates.begin(), candidates.end(),
                                          [&](const auto& c) { return c.second == s; });
            if (!seen) candidates.push_back({room, s});
        };
        for (const auto& [alike, coarse] : ranked) {
            const bool holed = alike >= 0;
            std::vector<std::pair<Shot, bool>> fine;
            for (int da = -kFine; da <= kFine; ++da)
                for (int ds = -kFine; ds <= kFine; ++ds) {
                    const Shot s{coarse.strength + ds, NormalAngle(coarse.angle + da)};
                    if (s.strength < kMinStrength || s.strength > kMaxStrength) continue;
                    fine.push_back({s, (holed && s == coarse) || Glance(play, s).end == ShotEnd::Holed});
                }
            const PatchMiddle middle = MiddleOfPatch(fine, coarse, kFine, settings.screenWidth);
            if (middle.room >= 0) add(middle.shot, middle.room);
            if (holed) add(coarse, 0);  // the patch may reach beyond the window
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& x, const auto& y) { return x.first > y.first; });
        std::vector<RoutePart> out;
        int best = -1;
        for (const auto& [room, shot] : candidates) {
            if (best >= settings.maxPx) break;
            const int t = FirstStrokeTolerance(play, {shot}, settings.maxPx);
            out.push_back({{shot}, t});
            best = std::max(best, t);
        }
        std::stable_sort(out.begin(), out.end(), MoreTolerant);
        return out;
    }

    // Shots that leave the ball where it comes to rest whatever the hand does: the spot many grid
    // neighbours rest at too, tried again slipped by the goal's radius; those whose slipped shots
    // rest closest together first.
    std::vector<Shot> Layups(CoursePlay& play, const ShotGrid& grid) {
        const qe::Vector2 from = play.Ball(), cup = play.Cup();
        struct Spot {
            Shot shot;
            qe::Vector2 ball;
            int alike = -1, size = 0;
            float toCup = 0, spread = 0;
        };
        std::vector<Spot> spots;  // by group
        for (int a = 0; a < grid.angles; ++a)
            for (int s = 0; s < grid.strengths; ++s) {
                const GridCell& c = grid.At(a, s);
                if (c.end != ShotEnd::Rested || (c.ball - from).Magnitude() < kMoved) continue;
                if (static_cast<size_t>(c.group) >= spots.size())
                    spots.resize(static_cast<size_t>(c.group) + 1);
                Spot& spot = spots[static_cast<size_t>(c.group)];
                ++spot.size;
                const int alike = AlikeNeighbours(grid, a, s);
                const float toCup = (c.ball - cup).Magnitude();
                if (alike > spot.alike || (alike == spot.alike && toCup < spot.toCup))
                    spot.shot = c.shot, spot.ball = c.ball, spot.alike = alike, spot.toCup = toCup;
            }
        std::erase_if(spots, [](const Spot& s) { return s.size == 0; });
        // A spot is steady when most of its grid neighbours rest there too; of those, the nearer the
        // cup the likelier a tolerant finish.
        std::stable_sort(spots.begin(), spots.end(), [](const Spot& x, const Spot& y) {
            const bool xSteady = x.alike >= kSteady, ySteady = y.alike >= kSteady;
            if (xSteady != ySteady) return xSteady;
            return x.toCup < y.toCup;
        });
        if (spots.size() > static_cast<size_t>(2 * settings.layups))
            spots.resize(static_cast<size_t>(2 * settings.layups));
        const int radius = std::max(1, settings.goal);
        for (Spot& spot : spots)
            for (int d = 0; d < kSlipDirections && spot.spread < std::numeric_limits<float>::infinity();
                 ++d) {
                const ShotOutcome o = Glance(play, spot.shot, SlipAt(radius, d));
                if (o.end == ShotEnd::Rested)
                    spot.spread = std::max(spot.spread, (o.ball - spot.ball).Magnitude());
                else if (o.end != ShotEnd::Holed)
                    spot.spread = std::numeric_limits<float>::infinity();
            }
        std::erase_if(spots,
                      [](const Spot& s) { return s.spread == std::numeric_limits<float>::infinity(); });
        const float together = settings.restGroup;
        std::stable_sort(spots.begin(), spots.end(), [&](const Spot& x, const Spot& y) {
            return (x.spread <= together) > (y.spread <= together);
        });
        std::vector<Shot> out;
        for (size_t i = 0; i < spots.size() && i < static_cast<size_t>(settings.layups); ++i)
            out.push_back(spots[i].shot);
        if (settings.trace) {
            std::fprintf(stderr, "  lay-ups from (%.2f %.2f):", from.x, from.y);
            for (const Spot& s : spots)
                std::fprintf(stderr, " %d@%d->(%.2f %.2f) alike %d size %d spread %.3f;", s.shot.strength,
                             s.shot.angle, s.ball.x, s.ball.y, s.alike, s.size, s.spread);
            std::fprintf(stderr, "\n");
        }
        return out;
    }

    RouteSearchSettings settings;
};

}  // namespace

ShotOutcome PlayInCopy(CoursePlay& play, Shot shot, qe::Vector2 slip) {
    return DecodeOutcome(InCopy(play, [&] { return EncodeOutcome(play.Play(shot, slip)); }));
}

int RouteTolerance(int position, const std::vector<Shot>& route, const RouteSearchSettings& settings) {
    if (route.empty()) return -1;
    CoursePlay play(position, settings.screenWidth, settings.screenHeight);
    play.WaitForAim();  // once here rather than in every copy
    if (!HolesWithin(play, route, {})) return -1;
    int t = FirstStrokeTolerance(play, route, settings.maxPx);
    for (size_t k = 1; k < route.size() && t > 0; ++k) {
        const std::optional<std::string> line = InCopy(play, [&] {
            const std::vector<Shot> planned(route.begin(), route.begin() + static_cast<long>(k));
            const std::vector<Shot> rest(route.begin() + static_cast<long>(k), route.end());
            const SequenceResult r = PlaySequence(play, planned);
            if (r.holed) return std::to_string(t);  // the later strokes are never played
            if (r.last.end != ShotEnd::Rested) return std::string("0");
            return std::to_string(FirstStrokeTolerance(play, rest, t));
        });
        t = line ? std::min(t, std::atoi(line->c_str())) : 0;
    }
    return t;
}

RoutePart SearchRoute(int position, const RouteSearchSettings& settings) {
    CoursePlay play(position, settings.screenWidth, settings.screenHeight);
    std::vector<RoutePart> parts = Explorer(settings).From(play, settings.maxStrokes, settings.nearAngle);
    return parts.empty() ? RoutePart{} : parts.front();
}

long FramesSimulated() {
    return framesInCopies;
}

}  // namespace qarvel
