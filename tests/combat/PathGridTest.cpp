// The battlefield path finder against a brute-force search, and its table cases.
#include "game/combat/PathGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/combat/StepDirection.h"
#include "platform/Crt.h"

namespace {

constexpr int kUnreached = -1;

// Distances by relaxing every cell until nothing changes: slow and independent of the wave.
std::vector<int> bruteDistances(const std::vector<bool>& blocked, int w, int h, Point start) {
    std::vector<int> dist(blocked.size(), kUnreached);
    dist[start.y * w + start.x] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int d = dist[y * w + x];
                if (d == kUnreached)
                    continue;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || blocked[ny * w + nx])
                            continue;
                        int& nd = dist[ny * w + nx];
                        if (nd == kUnreached || nd > d + 1) {
                            nd = d + 1;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return dist;
}

struct Field {
    int w;
    int h;
    std::vector<bool> blocked;

    PathGrid grid() const {
        PathGrid g(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                g.set({x, y}, blocked[y * w + x]);
        }
        return g;
    }
};

Field randomField(std::mt19937& rng, int w, int h) {
    Field f{w, h, std::vector<bool>(static_cast<size_t>(w * h))};
    int percent = std::uniform_int_distribution<int>(0, 60)(rng);
    for (size_t i = 0; i < f.blocked.size(); ++i)
        f.blocked[i] = std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    return f;
}

// Walks the steps from the start: every step is one of the eight, stays inside and on free cells.
Point walk(const Field& f, Point start, const PathSteps& steps) {
    Point cell = start;
    for (int i = 0; i < steps.count(); ++i) {
        int code = steps.code(i);
        EXPECT_GE(code, 0);
        EXPECT_LT(code, kNoStep);
        Point s = stepDirection(code);
        cell = {cell.x + s.x, cell.y + s.y};
        EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x < f.w && cell.y < f.h) << "step " << i;
        if (cell.x >= 0 && cell.y >= 0 && cell.x < f.w && cell.y < f.h) {
            EXPECT_FALSE(f.blocked[cell.y * f.w + cell.x]) << "step " << i;
        }
    }
    return cell;
}

TEST(PathGrid, AgreesWithBruteForceOnRandomFields) {
    std::mt19937 rng(20240611);
    crt::srand(7);
    const Size sizes[] = {{6, 5}, {6, 5}, {7, 7}, {10, 6}, {16, 12}};
    int reached = 0, missed = 0;
    for (const Size& size : sizes) {
        for (int round = 0; round < 400; ++round) {
            Field f = randomField(rng, size.w, size.h);
            std::uniform_int_distribution<int> col(0, size.w - 1), row(0, size.h - 1);
            Point start{col(rng), row(rng)}, target{col(rng), row(rng)};
            std::vector<int> dist = bruteDistances(f.blocked, size.w, size.h, start);
            int expected = dist[target.y * size.w + target.x];
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " round " << round);

            PathGrid grid = f.grid();
            CountedRef<PathSteps> steps = findPath(grid, start, target);
            if (expected == kUnreached || expected == 0) {
                EXPECT_EQ(steps.get(), nullptr);
                missed += expected == kUnreached;
            } else {
                ASSERT_NE(steps.get(), nullptr);
                EXPECT_EQ(steps->count(), expected);
                EXPECT_EQ(steps->position(), 0);
                EXPECT_EQ(walk(f, start, *steps), target);
                EXPECT_EQ(grid.at(target), expected + 1);
                ++reached;
            }

            // A wave that cannot end early (its target blocked and away) leaves every distance.
            PathGrid full = f.grid();
            Point away{size.w, size.h};
            EXPECT_FALSE(full.wave(start, away));
            for (int y = 0; y < size.h; ++y) {
                for (int x = 0; x < size.w; ++x) {
                    int d = dist[y * size.w + x];
                    int want = d == kUnreached ? (f.blocked[y * size.w + x] ? 0 : 255) : d + 1;
                    ASSERT_EQ(full.at({x, y}), want) << "cell " << x << "," << y;
                }
            }
        }
    }
    // The fields are mixed enough to test both outcomes often.
    EXPECT_GT(reached, 500);
    EXPECT_GT(missed, 200);
}

TEST(PathGrid, WaveCases) {
    PathGrid grid(6, 5);
    // A start that is its own target is reached at once and has no path.
    EXPECT_TRUE(grid.wave({2, 2}, {2, 2}));
    EXPECT_EQ(grid.at({2, 2}), 1);
    EXPECT_EQ(grid.at({3, 2}), 255); // nothing spread before the target left the queue
    EXPECT_EQ(grid.trace({2, 2}).get(), nullptr);

    // A walled-in target is never reached and stays free.
    grid.fill(false);
    for (Point wall : {Point{3, 1}, Point{4, 1}, Point{5, 1}, Point{3, 2}, Point{5, 2}, Point{3, 3},
                       Point{4, 3}, Point{5, 3}})
        grid.set(wall, true);
    EXPECT_FALSE(grid.wave({0, 0}, {4, 2}));
    EXPECT_EQ(grid.at({4, 2}), 255);
    EXPECT_EQ(grid.trace({4, 2}).get(), nullptr);
    EXPECT_EQ(grid.trace({3, 1}).get(), nullptr); // blocked
    EXPECT_EQ(findPath(grid, {0, 0}, {4, 2}).get(), nullptr);

    // resetWave frees the distances and keeps the walls.
    grid.resetWave();
    EXPECT_EQ(grid.at({0, 0}), 255);
    EXPECT_EQ(grid.at({3, 1}), 0);

    // A blocked start is still entered; a start outside the grid goes nowhere.
    grid.set({0, 0}, true);
    EXPECT_TRUE(grid.wave({0, 0}, {2, 2}));
    EXPECT_EQ(grid.at({0, 0}), 1);
    grid.resetWave();
    EXPECT_FALSE(grid.wave({6, 0}, {5, 0}));
    EXPECT_FALSE(grid.wave({-1, 0}, {0, 0}));
}

TEST(PathGrid, DiagonalOfTheEmptyField) {
    PathGrid grid(6, 5);
    CountedRef<PathSteps> steps = findPath(grid, {0, 0}, {4, 4});
    ASSERT_NE(steps.get(), nullptr);
    ASSERT_EQ(steps->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(steps->code(i), 7);
}

TEST(PathGrid, EachStepOfTheWalkBackDrawsItsOwnSide) {
    // rand after seed 1: 41, 18467, 6334, 26500, so randomInt(100) gives 0, 56, 19, 80: the walk back
    // from (4, 0) scans upwards, downwards, upwards, downwards, which zigzags across row 1.
    crt::srand(1);
    PathGrid grid(6, 5);
    CountedRef<PathSteps> steps = findPath(grid, {0, 0}, {4, 0});
    ASSERT_NE(steps.get(), nullptr);
    std::vector<int> codes;
    for (int i = 0; i < steps->count(); ++i)
        codes.push_back(steps->code(i));
    EXPECT_EQ(codes, (std::vector<int>{7, 2, 7, 2}));
    EXPECT_EQ(crt::rand(), 19169); // exactly one draw per step
}

TEST(PathGrid, AGridChangedAfterItsWaveGivesNoPath) {
    PathGrid grid(6, 5);
    ASSERT_TRUE(grid.wave({0, 0}, {3, 0}));
    grid.set({2, 0}, true);
    grid.set({2, 1}, true);
    EXPECT_EQ(grid.trace({3, 0}).get(), nullptr);
}

TEST(PathSteps, PositionAndCodes) {
    PathSteps steps;
    steps.resize(3);
    EXPECT_EQ(steps.count(), 3);
    steps.set(4, 0);
    steps.set(6, 3); // past the end: ignored
    steps.set(6, -1);
    EXPECT_EQ(steps.code(0), 4);
    EXPECT_EQ(steps.code(1), kNoStep);
    EXPECT_EQ(steps.code(3), kNoStep);
    steps.setPosition(5);
    EXPECT_EQ(steps.position(), 3);
    steps.setPosition(1);
    EXPECT_EQ(steps.position(), 1);
    steps.resize(0);
    EXPECT_EQ(steps.position(), 0);
}

TEST(StepDirection, TableAndInverse) {
    const Point table[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(stepDirection(i), table[i]);
        EXPECT_EQ(stepDirection(i + 256), table[i]); // taken modulo 256
        int index = -1;
        Point to{2 + table[i].x, 2 + table[i].y};
        EXPECT_EQ(directionIndex({2, 2}, to, index), i < 8);
        if (i < 8) {
            EXPECT_EQ(index, i);
        }
    }
    // Past the table there is no step, never a read beyond it.
    for (int i : {9, 10, 255, -1, -247})
        EXPECT_EQ(stepDirection(i), (Point{0, 0})) << i;

    int index = -1;
    EXPECT_TRUE(directionIndex({2, 2}, {3, 1}, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(directionIndex({2, 2}, {4, 2}, index));
    EXPECT_FALSE(directionIndex({2, 2}, {2, 2}, index));
    // Far apart cells never wrap round into neighbours.
    EXPECT_FALSE(directionIndex({INT32_MAX, 0}, {INT32_MIN, 0}, index));
}

} // namespace
