// The lines of one grid plane in the plane's own frame (z = 0), shared by
// both renderers: lines across the width at every multiple of the spacing,
// then lines across the height, split into minor and major lines.
#ifndef KELMO_RENDER_GRID_LINES_H
#define KELMO_RENDER_GRID_LINES_H

#include <vector>

#include "GridPlanes.h"

namespace gr
{

struct GridLineSet {
    // Four floats per line: x0, y0, x1, y1.
    std::vector<float> Minor;
    std::vector<float> Major;
};

// Lines at k x Spacing for k = n down to -n, n the integer part of
// (Width / 2 + 0.001) / Spacing (so a half-width a hair short of a multiple
// still reaches it), from x = -Width/2 to Width/2; then the same across the
// height. A line is major when Period is positive and divides k. No lines
// for a spacing that is not positive or a count of 2^30 or more.
void ComputeGridLines(float Width, float Height, float Spacing, int Period, GridLineSet &Out);

// The matrix (row-major, for column vectors) that maps a plane's local x and
// y onto its world axes and moves it to its centre.
void GridPlanePlacement(const GridPlanesRecord &Planes, int Plane, float Out[16]);

} // namespace gr

#endif
