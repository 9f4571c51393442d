/*
 * Turns a map's object layer into a grid of blocked cells once, in the constructor, and then
 * answers movement questions from that grid without changing it. Point questions (Blocked,
 * BodyFits, Clear) look at cells directly. Line questions (StraightWalk, LineClear) sample points
 * every 4 pixels along a segment and ask the point questions at each one. FindPath runs A* over
 * the eight neighbours of each cell, steps only on cells whose whole 3×3 block is free, and
 * returns cell centres. Each search builds its own cost and parent arrays, so calls share nothing
 * but the grid.
 */
#include "support/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "game/Combat.h"

namespace kestrava::testing {

namespace {

constexpr float kStraightCost = 1.0f;
// A diagonal step costs about 1.414 straight steps, so two diagonal moves never tie with a detour
// of straight ones.
constexpr float kDiagonalCost = 1.41421356f;
// Well under the 32-pixel cell, so consecutive samples of a line land in the same or neighbouring
// cells.
constexpr float kSampleStep = 4;  // pixels between the tested points of a straight line

}  // namespace

float DistanceOf(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Negative map sizes become an empty grid. The product is taken in size_t so that large maps
// cannot overflow int before allocation.
WalkGrid::WalkGrid(const game::Map& map)
    : columns_(std::max(map.width, 0)),
      rows_(std::max(map.height, 0)),
      blocked_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {
  for (int column = 0; column < columns_; ++column) {
    for (int row = 0; row < rows_; ++row) {
      blocked_[static_cast<std::size_t>(Index(column, row))] =
          game::IsWallCode(game::LayerAt(map.objectLayer, column, row));
    }
  }
}

bool WalkGrid::Blocked(int column, int row) const {
  // Any cell off the grid counts as a wall, so callers may probe past the edges and nothing is
  // ever indexed out of range.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
  return blocked_[static_cast<std::size_t>(Index(column, row))] != 0;
}

// Floor rather than truncation keeps negative pixels off the map: -1 gives cell -1, where a cast
// alone would give cell 0.
int WalkGrid::CellOf(float pixel) { return static_cast<int>(std::floor(pixel / kCellSize)); }

Point WalkGrid::CentreOf(int column, int row) {
  // Example: column 2, row 0 gives (80, 16).
  return {static_cast<float>(column * kCellSize + kCellSize / 2), static_cast<float>(row * kCellSize + kCellSize / 2)};
}

bool WalkGrid::BodyFits(Point centre, float half) const {
  // Example: half 15 at x = 48 spans pixels 33..63, only column 1; at x = 40 it spans 25..55, so
  // columns 0 and 1 are both tested.
  const int left = CellOf(centre.x - half), right = CellOf(centre.x + half);
  const int top = CellOf(centre.y - half), bottom = CellOf(centre.y + half);
  for (int column = left; column <= right; ++column) {
    for (int row = top; row <= bottom; ++row) {
      if (Blocked(column, row)) return false;
    }
  }
  return true;
}

bool WalkGrid::StraightWalk(Point a, Point b, float half) const {
  const float length = DistanceOf(a, b);
  // A 10-pixel line gives ceil(2.5) = 3 steps and 4 tested points, both ends included. A
  // zero-length line still takes one step and tests its point twice.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (!BodyFits({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, half)) return false;
  }
  return true;
}

// Stricter than Blocked: the cell and all eight neighbours must be free, and any part outside the
// map fails.
bool WalkGrid::Clear(int column, int row) const {
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      if (Blocked(column + dc, row + dr)) return false;
    }
  }
  return true;
}

// Unlike StraightWalk, this tests only the cell under each sampled point, with no body width.
bool WalkGrid::LineClear(Point a, Point b) const {
  const int steps = std::max(1, static_cast<int>(std::ceil(DistanceOf(a, b) / kSampleStep)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    if (Blocked(CellOf(a.x + (b.x - a.x) * t), CellOf(a.y + (b.y - a.y) * t))) return false;
  }
  return true;
}

std::vector<Point> WalkGrid::FindPath(Point from, Point to, const std::vector<float>* extraCost) const {
  const int startColumn = CellOf(from.x), startRow = CellOf(from.y);
  const int goalColumn = CellOf(to.x), goalRow = CellOf(to.y);
  // Both ends must pass Clear, not just be unblocked. A start beside a wall therefore yields no
  // path, and NearestClearCentre can supply a usable start first.
  if (!Clear(startColumn, startRow) || !Clear(goalColumn, goalRow)) return {};
  const auto heuristic = [&](int column, int row) {
    const float dx = static_cast<float>(std::abs(column - goalColumn));
    const float dy = static_cast<float>(std::abs(row - goalRow));
    // Octile distance, never more than the true cost without extra costs. Example: dx 3, dy 1
    // gives 3 + 0.414 = 3.414.
    return kStraightCost * std::max(dx, dy) + (kDiagonalCost - kStraightCost) * std::min(dx, dy);
  };
  const std::size_t cells = blocked_.size();
  std::vector<float> cost(cells, std::numeric_limits<float>::infinity());
  std::vector<int> cameFrom(cells, -1);
  using Entry = std::pair<float, int>;  // estimated total, cell index
  // A min-heap on the estimated total, so the cheapest estimate is expanded first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int start = Index(startColumn, startRow), goal = Index(goalColumn, goalRow);
  cost[static_cast<std::size_t>(start)] = 0;
  open.push({heuristic(startColumn, startRow), start});
  while (!open.empty()) {
    const auto [estimate, cell] = open.top();
    open.pop();
    // The search stops as soon as the goal leaves the heap, when its cost can no longer drop.
    if (cell == goal) break;
    const int column = cell % columns_, row = cell / columns_;
    // A priority_queue cannot lower an entry's key, so improved cells are pushed again.
    // Subtracting the heuristic recovers the cost an entry was pushed with; if that exceeds the
    // best known cost, the entry is outdated and skipped.
    if (estimate - heuristic(column, row) > cost[static_cast<std::size_t>(cell)] + 1e-3f) continue;  // stale
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) {
        if ((dc == 0 && dr == 0) || !Clear(column + dc, row + dr)) continue;
        const int next = Index(column + dc, row + dr);
        float step = dc != 0 && dr != 0 ? kDiagonalCost : kStraightCost;
        // An extra-cost vector shorter than the grid only adds to the cells it covers; the others
        // cost the plain step.
        if (extraCost != nullptr && static_cast<std::size_t>(next) < extraCost->size()) {
          step += (*extraCost)[static_cast<std::size_t>(next)];
        }
        const float through = cost[static_cast<std::size_t>(cell)] + step;
        if (through >= cost[static_cast<std::size_t>(next)]) continue;
        cost[static_cast<std::size_t>(next)] = through;
        cameFrom[static_cast<std::size_t>(next)] = cell;
        open.push({through + heuristic(column + dc, row + dr), next});
      }
    }
  }
  // An unreached goal gives an empty result; start equal to goal gives the single centre of that
  // cell.
  if (cameFrom[static_cast<std::size_t>(goal)] < 0 && goal != start) return {};
  std::vector<Point> path;
  // Follows parent links back from the goal. Start has parent -1 and also breaks the loop
  // explicitly.
  for (int cell = goal; cell >= 0; cell = cameFrom[static_cast<std::size_t>(cell)]) {
    path.push_back(CentreOf(cell % columns_, cell / columns_));
    if (cell == start) break;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

Point WalkGrid::NearestClearCentre(Point point) const {
  const int column = CellOf(point.x), row = CellOf(point.y);
  Point best = point;
  float bestDistance = std::numeric_limits<float>::infinity();
  // Searches a 9×9 square of cells around the point's cell. Ties keep the first centre found,
  // scanning columns from left to right.
  constexpr int kSearch = 4;
  for (int dc = -kSearch; dc <= kSearch; ++dc) {
    for (int dr = -kSearch; dr <= kSearch; ++dr) {
      if (!Clear(column + dc, row + dr)) continue;
      const Point centre = CentreOf(column + dc, row + dr);
      const float distance = DistanceOf(centre, point);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = centre;
      }
    }
  }
  return best;
}

}  // namespace kestrava::testing
