// Linear-time node merging on a hashed grid of the tolerance.
#include "prsr/formats/fem/node_merger.h"

#include <cmath>
#include <cstring>

namespace vorn::prsr::formats::fem
{

namespace
{

// Cell indices stay far from overflow; points beyond share the outermost cells,
// which keeps the result right (only slower there).
constexpr double kMaxCellIndex = 4.0e18;

std::int64_t ClampedIndex(double Value)
{
    if (!(Value > -kMaxCellIndex))
        return static_cast<std::int64_t>(-kMaxCellIndex);
    if (!(Value < kMaxCellIndex))
        return static_cast<std::int64_t>(kMaxCellIndex);
    return static_cast<std::int64_t>(std::floor(Value));
}

std::int64_t BitsOf(double Value)
{
    if (Value == 0.0)
        Value = 0.0; // -0 and +0 are the same point
    std::int64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return bits;
}

double SquaredDistance(const std::array<double, 3> &A, const std::array<double, 3> &B)
{
    const double dx = A[0] - B[0], dy = A[1] - B[1], dz = A[2] - B[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

std::size_t NodeMerger::CellHash::operator()(const Cell &C) const
{
    // splitmix64 finalisers: neighbouring cells land in unrelated buckets.
    std::uint64_t h = 0;
    for (std::int64_t v : C) {
        h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        h ^= h >> 31;
    }
    return static_cast<size_t>(h);
}

NodeMerger::NodeMerger(double Tolerance, std::vector<std::array<double, 3>> &Nodes)
    : tolerance_(Tolerance), cellSize_(2.0 * Tolerance),
      exact_(!(Tolerance > 0.0) || !std::isfinite(cellSize_)), nodes_(Nodes)
{
    // Nodes already present take part in the merging.
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Cell cell = CellOf(nodes_[static_cast<size_t>(i)]);
        auto [it, inserted] = firstInCell_.try_emplace(cell, i);
        next_.push_back(inserted ? -1 : it->second);
        it->second = i;
    }
}

NodeMerger::Cell NodeMerger::CellOf(const std::array<double, 3> &P) const
{
    if (exact_)
        return {BitsOf(P[0]), BitsOf(P[1]), BitsOf(P[2])};
    return {ClampedIndex(P[0] / cellSize_), ClampedIndex(P[1] / cellSize_),
            ClampedIndex(P[2] / cellSize_)};
}

int NodeMerger::FindNear(const std::array<double, 3> &P, const Cell &Home) const
{
    if (exact_) {
        const auto it = firstInCell_.find(Home);
        return it == firstInCell_.end() ? -1 : it->second;
    }
    // The ball of the tolerance about P spans half a cell each way: it meets
    // the home cell and, per axis, the neighbour on the side P lies nearer to.
    std::int64_t side[3];
    for (int a = 0; a < 3; ++a) {
        const double offset = P[a] / cellSize_ - static_cast<double>(Home[a]);
        side[a] = offset < 0.5 ? -1 : 1;
    }
    int best = -1;
    double bestDistance = tolerance_ * tolerance_;
    for (int dx = 0; dx <= 1; ++dx)
        for (int dy = 0; dy <= 1; ++dy)
            for (int dz = 0; dz <= 1; ++dz) {
                const Cell cell = {Home[0] + dx * side[0], Home[1] + dy * side[1],
                                   Home[2] + dz * side[2]};
                const auto it = firstInCell_.find(cell);
                if (it == firstInCell_.end())
                    continue;
                for (int n = it->second; n >= 0; n = next_[static_cast<size_t>(n)]) {
                    const double d = SquaredDistance(P, nodes_[static_cast<size_t>(n)]);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = n;
                    }
                }
            }
    return best;
}

int NodeMerger::Add(const std::array<double, 3> &P)
{
    const Cell home = CellOf(P);
    const int near = FindNear(P, home);
    if (near >= 0)
        return near;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(P);
    auto [it, inserted] = firstInCell_.try_emplace(home, index);
    next_.push_back(inserted ? -1 : it->second);
    it->second = index;
    return index;
}

} // namespace vorn::prsr::formats::fem
