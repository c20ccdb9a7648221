// Merging of nodes closer than a tolerance in linear time: a spatial hash on
// a grid of cells twice as wide as the tolerance, so that a close node can
// only sit in the same cell or in one of the 7 cells towards the nearer side
// of each axis.
#ifndef VORN_PRSR_FORMATS_FEM_NODE_MERGER_H
#define VORN_PRSR_FORMATS_FEM_NODE_MERGER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vorn::prsr::formats::fem
{

class NodeMerger
{
  public:
    // Nodes receives every new node. A tolerance that is not positive (or not
    // finite) merges only identical points.
    NodeMerger(double Tolerance, std::vector<std::array<double, 3>> &Nodes);

    // The index of a node closer than the tolerance to P (the nearest), or of
    // P appended as a new node.
    int Add(const std::array<double, 3> &P);

  private:
    using Cell = std::array<std::int64_t, 3>;
    struct CellHash {
        std::size_t operator()(const Cell &C) const;
    };
    Cell CellOf(const std::array<double, 3> &P) const;
    int FindNear(const std::array<double, 3> &P, const Cell &Home) const;

    double tolerance_;
    double cellSize_;
    bool exact_;
    std::vector<std::array<double, 3>> &nodes_;
    // First node of each cell; the rest of the cell is chained through next_.
    std::unordered_map<Cell, int, CellHash> firstInCell_;
    std::vector<int> next_;
};

} // namespace vorn::prsr::formats::fem

#endif
