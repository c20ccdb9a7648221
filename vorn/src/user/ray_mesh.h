// Rays and lines against a triangle soup, on CGAL's bounding-box tree, for
// the accessibility and support-structure tools. Internal to the kernel; it
// may throw (allocation, CGAL) and is called under the entries' guards.
#ifndef VORN_USER_RAY_MESH_H
#define VORN_USER_RAY_MESH_H

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace vorn::raymesh {

// One triangle: its three corners, x y z each.
using Triangle = std::array<double, 9>;

class RayMesh {
public:
    explicit RayMesh(const std::vector<Triangle> &Triangles);
    ~RayMesh();
    RayMesh(const RayMesh &) = delete;
    RayMesh &operator=(const RayMesh &) = delete;

    // Whether the ray From + t Dir, t > 0, meets a triangle.
    bool Hits(const double From[3], const double Dir[3]) const;
    // Every crossing of the whole line From + t Dir with a triangle: (t, the
    // triangle's index), sorted by t (Dir need not be a unit vector). A
    // triangle the line runs in gives the nearer end of the common segment.
    std::vector<std::pair<double, int>> Crossings(const double From[3],
                                                  const double Dir[3]) const;

private:
    struct Impl;
    std::unique_ptr<Impl> P;
};

} // namespace vorn::raymesh

#endif
