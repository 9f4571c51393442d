// The map as the movement rules see it, for a bot that plays the game: which cells stop a walker
// or a shot, whether a body fits at a point or along a straight line, and the shortest walk
// between two points over the walkable cells (A* over cell centres).
//
// Positions are world pixels; a cell (column, row) covers [32 column, 32 column + 32) on each
// axis, the cell that the rules' wall probes find for a pixel.
#pragma once

#include <vector>

#include "game/Records.h"

namespace kestrava::testing {

struct Point {
  float x = 0, y = 0;
};

float DistanceOf(Point a, Point b);

class WalkGrid {
 public:
  static constexpr int kCellSize = 32;
  // Pixels from a walker's centre to the edge its wall probes test.
  static constexpr float kBodyHalf = 15;

  WalkGrid() = default;
  explicit WalkGrid(const game::Map& map);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // A wall cell (object-layer code 1, 8 or 21); every cell outside the map counts as one.
  bool Blocked(int column, int row) const;
  static int CellOf(float pixel);
  static Point CentreOf(int column, int row);

  // Whether a square body of the half size centred at the point overlaps no wall cell.
  bool BodyFits(Point centre, float half) const;
  // Whether such a body fits at every point of the straight line from a to b.
  bool StraightWalk(Point a, Point b, float half) const;
  // The cell centres of the shortest walk from the cell of `from` to the cell of `to`, both
  // included; empty when either cell is a wall or no walk joins them. Cells beside walls cost
  // a little more, so that walks keep to the middle of corridors and doors.
  std::vector<Point> FindPath(Point from, Point to) const;
  // The free cell nearest to the point (its own when it is free); the point itself when no free
  // cell lies within a few cells.
  Point NearestFreeCentre(Point point) const;

 private:
  int Index(int column, int row) const { return row * columns_ + column; }
  bool NextToWall(int column, int row) const;

  int columns_ = 0, rows_ = 0;
  std::vector<char> blocked_;  // [row * columns + column]
};

}  // namespace kestrava::testing
