#include "Tools/CourseSolver/ShotSearch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace qarvel {

namespace {

float Distance(qe::Vector2 a, qe::Vector2 b) {
    return (a - b).Magnitude();
}

// Plays single shots from a placed ball, reusing one course while it can: loading a course costs
// several shots' worth of time.
class Evaluator {
public:
    explicit Evaluator(const CourseMaker& maker) : make(maker) {}

    ShotOutcome Try(qe::Vector2 from, int strokes, Shot shot) {
        if (!play || play->Holed()) play = make(CoursePlay::kScreenWidth, CoursePlay::kScreenHeight);
        play->PlaceBall(from, strokes);
        ShotOutcome out = play->Play(shot);
        if (out.end == ShotEnd::Stuck) play.reset();  // a course in an odd state is not reused
        return out;
    }

private:
    CourseMaker make;
    std::unique_ptr<CoursePlay> play;
};

struct State {
    std::vector<Shot> shots;
    qe::Vector2 ball{};
    float distance = 0;
};

struct Tried {
    Shot shot;
    ShotOutcome outcome;
    float distance;
};

class Search {
public:
    Search(const CourseMaker& course, const SearchSettings& tuning)
        : make(course), settings(tuning), evaluator(course) {}

    SearchReport Run() {
        const std::unique_ptr<CoursePlay> start = Fresh();
        CoursePlay& fresh = *start;
        cup = fresh.Cup();
        std::vector<State> beam{{{}, fresh.Ball(), Distance(fresh.Ball(), cup)}};
        for (int depth = 1; depth <= settings.maxShots && !report.solved && !beam.empty(); ++depth) {
            std::vector<State> next;
            for (const State& state : beam) {
                Expand(state, depth < settings.maxShots, next);
                if (report.solved) break;
            }
            // Fewer shots come first: a solution that holes on the shot screen only is taken when no
            // sturdier one turned up with as many shots.
            if (!report.solved && !fallback.empty()) Accept(fallback, false);
            if (!report.solved) beam = Select(std::move(next));
        }
        return report;
    }

private:
    // Tries the shots from one rest point; rest points worth another shot go to `next`.
    void Expand(const State& state, bool keepRests, std::vector<State>& next) {
        std::set<std::pair<int, int>> seen;
        std::vector<Tried> tried;   // shots that came to rest, by their distance to the cup
        std::vector<Tried> passes;  // every shot, by how close it passed the cup
        auto attempt = [&](Shot shot) {
            shot.angle = NormalAngle(shot.angle);
            if (shot.strength < kMinStrength || shot.strength > kMaxStrength) return;
            if (!seen.insert({shot.strength, shot.angle}).second) return;
            const int strokes = static_cast<int>(state.shots.size());
            ShotOutcome out = evaluator.Try(state.ball, strokes, shot);
            ++report.evaluations;
            if (out.end == ShotEnd::Reset) ++report.resets;
            if (out.end == ShotEnd::Stuck) ++report.stuck;
            if (out.end == ShotEnd::Holed) {
                std::vector<Shot> shots = state.shots;
                shots.push_back(shot);
                Confirm(std::move(shots));
                return;
            }
            passes.push_back({shot, out, out.nearest});
            if (out.end == ShotEnd::Rested) {
                const float d = Distance(out.ball, cup);
                tried.push_back({shot, out, d});
                if (d < report.closest) {
                    report.closest = d;
                    report.closestAt = out.ball;
                    report.closestShots = state.shots;
                    report.closestShots.push_back(shot);
                }
            }
        };

        for (int angle = 0; angle < 360 && !report.solved; angle += settings.angleStep) {
            attempt({kMinStrength, angle});
            for (int s = settings.strengthStep; s <= kMaxStrength && !report.solved;
                 s += settings.strengthStep)
                attempt({s, angle});
        }
        if (report.solved) return;

        // A closer look around the shots that ended nearest the cup, and around those that flew or
        // rolled closest by it (a cup on a narrow top is found from those, not from where balls rest).
        std::vector<Tried> best = Nearest(tried, settings.refineCount);
        for (const Tried& t : Nearest(passes, settings.refineCount))
            best.push_back(t);
        const int r = settings.refineRadius;
        for (const Tried& t : best) {
            for (int da = -r; da <= r && !report.solved; ++da)
                for (int ds = -r; ds <= r && !report.solved; ++ds)
                    attempt({t.shot.strength + ds, t.shot.angle + da});
            if (report.solved) return;
        }

        if (!keepRests) return;
        for (const Tried& t : tried) {
            State s{state.shots, t.outcome.ball, t.distance};
            s.shots.push_back(t.shot);
            next.push_back(std::move(s));
        }
    }

    static std::vector<Tried> Nearest(std::vector<Tried> list, int count) {
        std::sort(list.begin(), list.end(),
                  [](const Tried& a, const Tried& b) { return a.distance < b.distance; });
        list.resize(std::min<size_t>(list.size(), static_cast<size_t>(count)));
        return list;
    }

    // The best few distinct rest points, each replayed on a fresh course so that the next shot starts
    // from exactly where the game leaves the ball.
    std::vector<State> Select(std::vector<State> candidates) {
        std::sort(candidates.begin(), candidates.end(),
                  [](const State& a, const State& b) { return a.distance < b.distance; });
        std::vector<State> kept;
        for (State& c : candidates) {
            if (static_cast<int>(kept.size()) >= settings.beamWidth || report.solved) break;
            const bool same = std::any_of(kept.begin(), kept.end(), [&](const State& k) {
                return Distance(k.ball, c.ball) < settings.distinctRest;
            });
            if (same) continue;
            SequenceResult real = PlaySequence(*Fresh(), c.shots);
            if (real.holed) {
                Confirm(c.shots);
                continue;
            }
            if (real.last.end != ShotEnd::Rested || real.shotsPlayed != static_cast<int>(c.shots.size()))
                continue;
            c.ball = real.last.ball;
            c.distance = Distance(c.ball, cup);
            kept.push_back(std::move(c));
        }
        return kept;
    }

    // A hole found in the search counts once a fresh course repeats it; it is sturdy when it holes on
    // the other screens too, whose drags differ from the shot screen's in the last bits.
    void Confirm(std::vector<Shot> shots) {
        SequenceResult real = PlaySequence(*Fresh(), shots);
        if (!real.holed) {
            ++report.unconfirmed;
            return;
        }
        shots.resize(static_cast<size_t>(real.shotsPlayed));
        const bool sturdy =
            std::all_of(settings.otherScreens.begin(), settings.otherScreens.end(), [&](auto screen) {
                SequenceResult other = PlaySequence(*make(screen.first, screen.second), shots);
                return other.holed && other.shotsPlayed == real.shotsPlayed;
            });
        if (sturdy) {
            Accept(std::move(shots), true);
        } else if (fallback.empty() || shots.size() < fallback.size()) {
            fallback = std::move(shots);
        }
    }

    void Accept(std::vector<Shot> shots, bool sturdy) {
        report.solved = true;
        report.sturdy = sturdy;
        report.shots = std::move(shots);
    }

    std::unique_ptr<CoursePlay> Fresh() const {
        return make(CoursePlay::kScreenWidth, CoursePlay::kScreenHeight);
    }

    CourseMaker make;
    SearchSettings settings;
    Evaluator evaluator;
    qe::Vector2 cup{};
    SearchReport report;
    std::vector<Shot> fallback;  // holes on the shot screen only
};

}  // namespace

SearchReport SolveCourse(const CourseMaker& make, const SearchSettings& settings) {
    return Search(make, settings).Run();
}

SearchReport SolveCourse(int position, const SearchSettings& settings) {
    return SolveCourse([position](int w, int h) { return std::make_unique<CoursePlay>(position, w, h); },
                       settings);
}

}  // namespace qarvel
