// Plays courses with an assumed ball, to help design them: for each course it searches shots
// (direction and strength, as a player could aim them) from the tee and from where the ball comes
// to rest, and reports the fewest strokes in which it found the cup, for two ball tunings
// ("lively" and "dead"), so that a course stays fair whatever the final tuning is.
//
//   course_design_sim [--levels levels.txt] [--detail] [first last]   courses as numbered for the player
//
// --detail lists every shot that left the ball still moving after 30 seconds.
//
// The game's real ball is tuned in its scene; this is a design aid, not the game's physics.
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Assets/Courses/CourseOutline.h"
#include "Assets/Courses/LevelTable.h"
#include "Tools/Common/CourseTableFile.h"

namespace {

struct Tuning {
    const char* name;
    float friction, restitution, linearDamping, angularDamping;
};
constexpr Tuning kTunings[] = {{"lively", 0.4f, 0.35f, 0.0f, 1.5f}, {"dead", 0.6f, 0.15f, 0.05f, 4.5f}};

constexpr float kRadius = 0.06f;
constexpr float kRestLift = 0.06347f;
// A full pull (arrow 3.5) gives an impulse of 7.65625; this mass makes that about 10.4 units/s.
constexpr float kMass = 7.65625f / 10.4f;
constexpr float kStep = 0.02f;
constexpr int kMaxSteps = 1500;
constexpr float kResetX = 8.35f + 2.9f, kResetY = 0.8f - 8.35f * 9.0f / 20.0f - 1.4f;

enum class End { Holed, Rest, Out, Jam };

struct Outcome {
    End end;
    b2Vec2 pos;
    float speed = 0;
};

bool printDetail = false;  // print where shots end up stuck

struct Course {
    std::vector<b2Vec2> outline;
    b2Vec2 tee, cup;
};

class Table {
public:
    explicit Table(const Course& c, const Tuning& t) : m_course(c), m_tuning(t), m_world(b2Vec2(0, -9.81f)) {
        b2BodyDef def;
        b2Body* ground = m_world.CreateBody(&def);
        // Chains collide on the right of their direction: hand them the outline backwards.
        std::vector<b2Vec2> reversed(c.outline.rbegin(), c.outline.rend());
        b2ChainShape chain;
        chain.CreateChain(reversed.data(), static_cast<int32>(reversed.size()), reversed.front(),
                          reversed.back());
        b2FixtureDef fd;
        fd.shape = &chain;
        fd.friction = t.friction;
        fd.restitution = t.restitution;
        ground->CreateFixture(&fd);
    }

    Outcome Shoot(b2Vec2 from, float angle, float arrow) { return Run(from, angle, arrow, true); }
    // Lets the ball go from a point without a shot, to see where it settles.
    Outcome Drop(b2Vec2 from) { return Run(from, 0, 0, false); }

private:
    Outcome Run(b2Vec2 from, float angle, float arrow, bool shot) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = from;
        def.linearDamping = m_tuning.linearDamping;
        def.angularDamping = m_tuning.angularDamping;
        def.bullet = true;
        b2Body* ball = m_world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = kMass / (b2_pi * kRadius * kRadius);
        fd.friction = m_tuning.friction;
        fd.restitution = m_tuning.restitution;
        ball->CreateFixture(&fd);
        // The shot: the arrow's half length d gives an impulse of 4 * d^2 / 1.6 along the aim.
        const float d = arrow * 0.5f;
        const float impulse = 4.0f * d * d / 1.6f;
        if (shot)
            ball->ApplyLinearImpulseToCenter(b2Vec2(std::cos(angle) * impulse, std::sin(angle) * impulse),
                                             true);
        Outcome out{End::Jam, from};
        for (int step = 0; step < kMaxSteps; ++step) {
            m_world.Step(kStep, 8, 3);
            const b2Vec2 p = ball->GetPosition();
            out.pos = p;
            if (p.x < -kResetX || p.x > kResetX || p.y < kResetY) {
                out.end = End::Out;
                break;
            }
            const float speed = ball->GetLinearVelocity().Length();
            bool touching = false;
            for (b2ContactEdge* ce = ball->GetContactList(); ce; ce = ce->next)
                touching |= ce->contact->IsTouching();
            const bool inCup = std::fabs(p.x - m_course.cup.x) < 0.12f && p.y < m_course.cup.y + 0.25f;
            if (inCup && speed < 0.001f) {
                out.end = End::Holed;
                break;
            }
            if (touching && std::round(speed * 1e4f) * 1e-4f < 0.0002f) {
                ball->SetLinearVelocity(b2Vec2(0, 0));
                ball->SetAngularVelocity(0);
            }
            if (!ball->IsAwake()) {
                out.end = inCup ? End::Holed : End::Rest;
                break;
            }
        }
        out.speed = ball->GetLinearVelocity().Length();
        m_world.DestroyBody(ball);
        return out;
    }

    const Course& m_course;
    const Tuning& m_tuning;
    b2World m_world;
};

struct Result {
    int strokes = 0;  // 0: not found within 4
    int jams = 0;
    int trapped = 0;  // rest spots no shot leads out of
    std::vector<b2Vec2> trappedAt;
    int holeInOnes = 0, firstShots = 0;
};

float Dist(b2Vec2 a, b2Vec2 b) {
    return (a - b).Length();
}

Result Search(const Course& course, const Tuning& tuning, Table& table, std::vector<b2Vec2>& restSpots) {
    Result result;
    const b2Vec2 tee(course.tee.x, course.tee.y + kRestLift);
    std::vector<b2Vec2> states{tee}, visited{tee};
    auto seen = [&](b2Vec2 p) {
        for (const b2Vec2& v : visited)
            if (Dist(v, p) < 0.12f) return true;
        return false;
    };
    for (int stroke = 1; stroke <= 4; ++stroke) {
        std::vector<b2Vec2> next;
        for (const b2Vec2& from : states) {
            struct Tried {
                float angle, arrow, dist;
            };
            std::vector<Tried> tried;
            auto shoot = [&](float angle, float arrow) {
                Outcome o = table.Shoot(from, angle, arrow);
                // A ball still creeping after half a minute counts as stuck; one trembling in place
                // (a few hundredths per second on a rim corner) is at rest for the player.
                if (o.end == End::Jam && o.speed < 0.03f) o.end = End::Rest;
                if (o.end == End::Jam) {
                    ++result.jams;
                    if (printDetail)
                        std::printf(
                            "  %s: stuck at (%.2f, %.2f) moving %.3f after a shot from (%.2f, %.2f)\n",
                            tuning.name, o.pos.x, o.pos.y, o.speed, from.x, from.y);
                }
                if (stroke == 1) {
                    ++result.firstShots;
                    if (o.end == End::Holed) ++result.holeInOnes;
                }
                if (o.end == End::Rest) {
                    bool known = false;
                    for (const b2Vec2& r : restSpots)
                        known |= Dist(r, o.pos) < 0.12f;
                    if (!known && restSpots.size() < 200) restSpots.push_back(o.pos);
                }
                if (o.end == End::Rest && !seen(o.pos)) {
                    bool close = false;
                    for (const b2Vec2& n : next)
                        close |= Dist(n, o.pos) < 0.12f;
                    if (!close) next.push_back(o.pos);
                }
                tried.push_back({angle, arrow, o.end == End::Rest ? Dist(o.pos, course.cup) : 1e9f});
                return o.end == End::Holed;
            };
            bool holed = false;
            for (int a = -2; a <= 38 && !(holed && stroke > 1); ++a)
                for (int s = 0; s < 16; ++s)
                    holed |= shoot(static_cast<float>(a) * 5.0f * b2_pi / 180.0f,
                                   1.05f + 2.45f * static_cast<float>(s) / 15.0f);
            if (!holed) {
                // Fine aim around the shots that came closest, as a player adjusts after a near miss.
                std::sort(tried.begin(), tried.end(),
                          [](const Tried& x, const Tried& y) { return x.dist < y.dist; });
                const size_t best = std::min<size_t>(tried.size(), 6);
                std::vector<Tried> seeds(tried.begin(), tried.begin() + static_cast<long>(best));
                for (const Tried& t : seeds) {
                    for (int da = -2; da <= 2 && !holed; ++da)
                        for (int ds = -2; ds <= 2 && !holed; ++ds)
                            holed |= shoot(t.angle + static_cast<float>(da) * 1.0f * b2_pi / 180.0f,
                                           std::clamp(t.arrow + static_cast<float>(ds) * 0.04f, 1.01f, 3.5f));
                }
            }
            if (holed) {
                if (result.strokes == 0) result.strokes = stroke;
                if (stroke > 1) return result;
            }
        }
        if (result.strokes) return result;
        std::sort(next.begin(), next.end(),
                  [&](b2Vec2 a, b2Vec2 b) { return Dist(a, course.cup) < Dist(b, course.cup); });
        if (next.size() > 8) next.resize(8);
        for (const b2Vec2& n : next)
            visited.push_back(n);
        states = next;
        if (states.empty()) break;
    }
    return result;
}

// Every spot where the ball came to rest must have a way out: some shot that takes it elsewhere.
Result Solve(const Course& course, const Tuning& tuning) {
    Table table(course, tuning);
    std::vector<b2Vec2> restSpots;
    Result result = Search(course, tuning, table, restSpots);
    // Also every hollow of the ground, reachable by the shots tried or not: drop a ball onto each
    // corner of the line and see where it settles.
    for (size_t i = 3; i + 3 < course.outline.size(); ++i) {
        const Outcome o = table.Drop(course.outline[i] + b2Vec2(0, kRadius + 0.03f));
        if (o.end != End::Rest && !(o.end == End::Jam && o.speed < 0.03f)) continue;
        bool known = false;
        for (const b2Vec2& r : restSpots)
            known |= Dist(r, o.pos) < 0.12f;
        if (!known) restSpots.push_back(o.pos);
    }
    for (const b2Vec2& spot : restSpots) {
        if (Dist(spot, course.cup) < 0.3f) continue;
        bool escapes = false;
        for (int a = 0; a < 12 && !escapes; ++a) {
            for (int s = 0; s < 4 && !escapes; ++s) {
                const float angle = (10.0f + 160.0f * static_cast<float>(a) / 11.0f) * b2_pi / 180.0f;
                const Outcome o = table.Shoot(spot, angle, 1.6f + 0.6f * static_cast<float>(s));
                escapes = o.end == End::Out || o.end == End::Holed || Dist(o.pos, spot) > 0.3f;
            }
        }
        if (!escapes) {
            ++result.trapped;
            result.trappedAt.push_back(spot);
        }
    }
    return result;
}

Course MakeCourse(const qarvel::PlatformEntry& e) {
    Course c;
    for (const qe::Vector2& p : qarvel::CourseOutline(e))
        c.outline.emplace_back(p.x, p.y);
    for (int r = 0; r < e.rowCount; ++r) {
        if (e.At(r, 0) == qarvel::kTeeCode) c.tee.Set(e.At(r, 1), e.At(r, 2));
        if (e.At(r, 0) == qarvel::kCupBottomCode) c.cup.Set(e.At(r, 1), e.At(r, 2));
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string levels;
    if (args.size() >= 2 && args[0] == "--levels") {
        levels = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (!args.empty() && args[0] == "--detail") {
        printDetail = true;
        args.erase(args.begin());
    }
    int first = 1, last = qarvel::kCourseCount;
    if (args.size() == 2) {
        first = std::atoi(args[0].c_str());
        last = std::atoi(args[1].c_str());
    }
    first = std::clamp(first, 1, qarvel::kCourseCount);
    last = std::clamp(last, first, qarvel::kCourseCount);

    qarvel::CourseTableFile table;
    if (!qarvel::LoadCourseTable(levels, table)) return 1;
    const std::vector<qarvel::PlatformEntry>& entries = table.entries;

    const int count = last - first + 1;
    std::vector<Result> results(static_cast<size_t>(count) * 2);
    std::atomic<int> nextJob{0};
    auto worker = [&]() {
        for (int job; (job = nextJob++) < count * 2;) {
            const int number = first + job / 2;
            const Course course = MakeCourse(entries[static_cast<size_t>(number - 1)]);
            results[static_cast<size_t>(job)] = Solve(course, kTunings[job % 2]);
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();

    int unsolved = 0;
    std::printf("course  lively dead  hole-in-one%%  jams  trapped\n");
    for (int i = 0; i < count; ++i) {
        const Result& a = results[static_cast<size_t>(i) * 2];
        const Result& b = results[static_cast<size_t>(i) * 2 + 1];
        auto s = [](const Result& r) { return r.strokes ? std::to_string(r.strokes) : std::string("-"); };
        const float h1 =
            a.firstShots ? 100.0f * static_cast<float>(a.holeInOnes) / static_cast<float>(a.firstShots) : 0;
        const float h2 =
            b.firstShots ? 100.0f * static_cast<float>(b.holeInOnes) / static_cast<float>(b.firstShots) : 0;
        const bool bad = !a.strokes || !b.strokes || a.trapped || b.trapped;
        std::printf("%6d  %6s %4s  %5.1f %5.1f  %d %d  %d %d%s\n", first + i, s(a).c_str(), s(b).c_str(), h1,
                    h2, a.jams, b.jams, a.trapped, b.trapped, bad ? "   <-- look at this one" : "");
        for (const Result* r : {&a, &b})
            for (const b2Vec2& p : r->trappedAt)
                std::printf("        trapped at (%.2f, %.2f)\n", p.x, p.y);
        unsolved += bad ? 1 : 0;
    }
    std::printf(
        "%d of %d courses not holed within 4 strokes in both tunings, or with a spot the ball cannot leave\n",
        unsolved, count);
    return unsolved ? 1 : 0;
}
