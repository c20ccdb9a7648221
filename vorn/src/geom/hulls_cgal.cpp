// Convex hulls and minimal spanning circles and spheres on CGAL: exact
// predicates for the hull, the double-precision traits for the spanning
// shapes. Nothing of CGAL, nor anything it throws, leaves this file.
// Min_circle_2's support-point arrays are filled as it goes; GCC cannot see
// that and warns inside CGAL's headers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Min_circle_2.h>
#include <CGAL/Min_circle_2_traits_2.h>
#include <CGAL/Min_sphere_of_spheres_d.h>
#include <CGAL/Min_sphere_of_spheres_d_traits_3.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/convex_hull_2.h>

#include <cmath>
#include <vector>

#include "common/exception_guard.h"
#include "geom_hulls.h"

namespace
{

using HullKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SpanKernel = CGAL::Simple_cartesian<double>;
using MinCircle = CGAL::Min_circle_2<CGAL::Min_circle_2_traits_2<SpanKernel>>;
using SphereTraits = CGAL::Min_sphere_of_spheres_d_traits_3<SpanKernel, double, CGAL::Tag_true>;
using MinSphere = CGAL::Min_sphere_of_spheres_d<SphereTraits>;

} // namespace

extern "C" {

VornBType GMConvexHull(double (*Pts)[2], int *NumPts)
try {
    if (Pts == nullptr || NumPts == nullptr || *NumPts <= 0)
        return FALSE;
    std::vector<HullKernel::Point_2> in, out;
    in.reserve(*NumPts);
    for (int i = 0; i < *NumPts; i++)
        in.emplace_back(Pts[i][0], Pts[i][1]);
    CGAL::convex_hull_2(in.begin(), in.end(), std::back_inserter(out));
    for (std::size_t i = 0; i < out.size(); i++) {
        Pts[i][0] = out[i].x();
        Pts[i][1] = out[i].y();
    }
    *NumPts = static_cast<int>(out.size());
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VornBType GMMinSpanCirc(const double (*Pts)[2], int NumPts, double Center[2], double *Radius)
try {
    if (Pts == nullptr || NumPts <= 0)
        return FALSE;
    std::vector<SpanKernel::Point_2> in;
    in.reserve(NumPts);
    for (int i = 0; i < NumPts; i++)
        in.emplace_back(Pts[i][0], Pts[i][1]);
    const MinCircle circle(in.begin(), in.end(), true);
    const auto &c = circle.circle();
    Center[0] = c.center().x();
    Center[1] = c.center().y();
    *Radius = std::sqrt(c.squared_radius());
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VornBType GMMinSpanSphere(const VornPointType *Pts, int NumPts, VornPointType Center,
                          double *Radius)
try {
    if (Pts == nullptr || NumPts <= 0)
        return FALSE;
    std::vector<SphereTraits::Sphere> in;
    in.reserve(NumPts);
    for (int i = 0; i < NumPts; i++)
        in.emplace_back(SpanKernel::Point_3(Pts[i][0], Pts[i][1], Pts[i][2]), 0.0);
    MinSphere sphere(in.begin(), in.end());
    auto c = sphere.center_cartesian_begin();
    for (int k = 0; k < 3; k++, ++c)
        Center[k] = *c;
    *Radius = sphere.radius();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

} // extern "C"
