// Zero sets of scalar fields on a triangulated grid of the parameter plane.
#include "grid_zero_set.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace vorn::user
{

namespace grid_zero_detail
{

using Key = std::pair<long, long>;

// Segments joined at their shared end keys into chains.
std::vector<std::vector<Key>> LinkSegments(const std::vector<std::pair<Key, Key>> &Segs)
{
    // Each segment is entered under both of its ends. A grid edge belongs to at most two
    // triangles, so a key from GridZeroChains finds at most two segments and a chain never has to
    // choose a branch.
    std::multimap<Key, size_t> at;
    for (size_t i = 0; i < Segs.size(); i++) {
        at.emplace(Segs[i].first, i);
        at.emplace(Segs[i].second, i);
    }
    std::vector<bool> used(Segs.size(), false);
    const auto nextFrom = [&](const Key &K) -> long {
        auto range = at.equal_range(K);
        for (auto it = range.first; it != range.second; ++it)
            if (!used[it->second])
                return static_cast<long>(it->second);
        return -1;
    };
    const auto extend = [&](std::vector<Key> &Chain) {
        for (long s; (s = nextFrom(Chain.back())) >= 0;) {
            used[static_cast<size_t>(s)] = true;
            const auto &seg = Segs[static_cast<size_t>(s)];
            Chain.push_back(seg.first == Chain.back() ? seg.second : seg.first);
        }
    };
    std::vector<std::vector<Key>> chains;
    for (size_t i = 0; i < Segs.size(); i++) {
        if (used[i])
            continue;
        used[i] = true;
        // The first pass runs forward from the seed segment; reversing lets the same back-end walk
        // cover the other direction. A closed curve already returns to its first key in the first
        // pass, so the second finds nothing unused.
        std::vector<Key> chain = {Segs[i].first, Segs[i].second};
        extend(chain);
        std::reverse(chain.begin(), chain.end());
        extend(chain);
        chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace grid_zero_detail

int GridSizeOfFineness(double Fineness)
{
    // Written as a negation so that NaN also gets the smallest grid.
    if (!(Fineness > 0))
        return 8;
    // The cap at 1e6 comes before rounding so that a huge or infinite fineness cannot overflow the
    // long. A fineness of 1 gives 4, raised to 8; 10 gives 40; 200 gives 800, cut to 512.
    return static_cast<int>(std::clamp(std::lround(4 * std::min(Fineness, 1e6)), 8L, 512L));
}

std::vector<UVChain> GridZeroChains(const std::function<double(double, double)> &Field, double U0,
                                    double U1, double V0, double V1, int N)
{
    namespace gz = grid_zero_detail;
    const long n = std::max(N, 1);
    // Nodes are numbered row by row, n + 1 to a row: with n = 4, node 7 is i = 2, j = 1.
    const auto uvOf = [&](long I) {
        const long i = I % (n + 1), j = I / (n + 1);
        return UVPoint{U0 + (U1 - U0) * static_cast<double>(i) / static_cast<double>(n),
                       V0 + (V1 - V0) * static_cast<double>(j) / static_cast<double>(n)};
    };
    std::vector<double> f(static_cast<size_t>((n + 1) * (n + 1)));
    for (long I = 0; I < static_cast<long>(f.size()); I++) {
        const UVPoint uv = uvOf(I);
        f[static_cast<size_t>(I)] = Field(uv[0], uv[1]);
    }
    const auto pos = [&](long I) { return f[static_cast<size_t>(I)] >= 0; };
    const auto root = [&](long IA, long IB) {
        UVPoint a = uvOf(IA), b = uvOf(IB);
        const bool aPos = pos(IA);
        for (int it = 0; it < 60; it++) {
            const UVPoint m = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
            // End a keeps the sign of node IA throughout, so the sign change stays between a and
            // b.
            if ((Field(m[0], m[1]) >= 0) == aPos)
                a = m;
            else
                b = m;
        }
        return UVPoint{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
    };
    std::map<gz::Key, UVPoint> crossing;
    std::vector<std::pair<gz::Key, gz::Key>> segs;
    const auto edgeKey = [&](long A, long B) {
        // Ordering the nodes gives both triangles at an edge the same key, so its root is computed
        // once and segments link by exact integers, not by rounded coordinates.
        const gz::Key k = A < B ? gz::Key{A, B} : gz::Key{B, A};
        if (crossing.find(k) == crossing.end())
            crossing[k] = root(k.first, k.second);
        return k;
    };
    for (long j = 0; j < n; j++)
        for (long i = 0; i < n; i++) {
            const long a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            // Both triangles share the diagonal a-d.
            for (const std::array<long, 3> &t :
                 {std::array<long, 3>{a, b, d}, std::array<long, 3>{a, d, c}}) {
                std::vector<gz::Key> ends;
                for (size_t e = 0; e < 3; e++)
                    if (pos(t[e]) != pos(t[(e + 1) % 3]))
                        ends.push_back(edgeKey(t[e], t[(e + 1) % 3]));
                // Three corners with two possible signs change sign along either no edge or
                // exactly two.
                if (ends.size() == 2)
                    segs.emplace_back(ends[0], ends[1]);
            }
        }
    std::vector<UVChain> chains;
    for (const auto &keys : gz::LinkSegments(segs)) {
        UVChain chain;
        for (const gz::Key &k : keys)
            chain.push_back(crossing[k]);
        chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace vorn::user
