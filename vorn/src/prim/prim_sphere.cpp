// The polygonal sphere: n meridians and max(n / 2, 2) bands of latitude,
// triangles at the poles and quadrilaterals between.
#include <algorithm>
#include <cmath>
#include <vector>

#include "prim/prim_ff_util.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

// Builds a sphere about Z, either as a freeform surface or as polygons, depending on the primitive
// type setting. The polygonal path first tabulates unit directions for the latitude rows and the
// poles, then joins neighbouring rows into faces. A direction serves twice, scaled and shifted as
// a corner and unchanged as its normal, so neighbouring faces agree on both.
constexpr double kPi = 3.14159265358979323846;

} // namespace

extern "C" {

VPObjectStruct *PrimGenSPHEREObject(const VornVecType Center, double Radius)
try {
    static const char *const kFunc = "PrimGenSPHEREObject";
    const double zAxis[3] = {0.0, 0.0, 1.0};
    if (!vorn::prim::PolygonalPrimitives())
        return vorn::prim::FreeformPrimitive(
            kFunc, vorn::prim::ff::SphereSrf(kFunc, Center, zAxis, Radius,
                                             vorn::prim::ff::RationalCircles()));
    if (!(Radius > 0.0) || !std::isfinite(Radius)) {
        VornFatalErrorPrintf("%s: radius %g is not positive\n", kFunc, Radius);
        return nullptr;
    }
    vorn::prim::Frame frame;
    // The result needs no check, since the axis is a nonzero constant.
    vorn::prim::MakeFrame(Center, zAxis, frame);
    // A resolution of 20 gives 10 bands. At the minimum of 3, n / 2 is 1 and is raised to 2, so at
    // least one row lies between the poles.
    const int n = vorn::prim::CircleSegments(), bands = std::max(n / 2, 2);
    const vorn::prim::CircleTable around(n);

    // Unit directions of the latitude rows 1 .. bands - 1, then the two poles.
    std::vector<double> dirs(3 * static_cast<size_t>(n) * (bands - 1));
    for (int j = 1; j < bands; j++) {
        const double lat = -kPi / 2 + kPi * j / bands, c = std::cos(lat), s = std::sin(lat);
        for (int i = 0; i < n; i++)
            frame.Vector(c * around.Cos[i], c * around.Sin[i], s,
                         &dirs[3 * (static_cast<size_t>(j - 1) * n + i)]);
    }
    double south[3], north[3];
    frame.Vector(0.0, 0.0, -1.0, south);
    frame.Vector(0.0, 0.0, 1.0, north);
    // Column n wraps round to column 0, which closes the seam; at the poles the column does not
    // matter.
    auto dir = [&](int i, int j) -> const double * {
        if (j == 0)
            return south;
        if (j == bands)
            return north;
        return &dirs[3 * (static_cast<size_t>(j - 1) * n + i % n)];
    };

    vorn::prim::FaceBuilder faces;
    for (int j = 0; j < bands && faces.Ok(); j++)
        for (int i = 0; i < n && faces.Ok(); i++) {
            // South to north, west to east: counter-clockwise seen from outside.
            const double *ring[4] = {dir(i, j), dir(i + 1, j), dir(i + 1, j + 1), dir(i, j + 1)};
            double corners[4][3], normals[4][3];
            int count = 0;
            for (int v = 0; v < 4; v++) {
                // In the first band corners 0 and 1 are both the south pole, in the last band
                // corners 2 and 3 are both the north pole. Skipping one leaves a triangle. With at
                // least two bands, no face loses two corners.
                if ((j == 0 && v == 1) || (j == bands - 1 && v == 3))
                    continue; // the pole appears once
                for (int c = 0; c < 3; c++) {
                    normals[count][c] = ring[v][c];
                    corners[count][c] = Center[c] + Radius * ring[v][c];
                }
                count++;
            }
            faces.AddFace(count, &corners[0][0], &normals[0][0]);
        }
    return faces.TakeObject(kFunc);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
