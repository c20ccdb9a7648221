// The part of a surface's parameter domain that trimming loops keep, as closed
// uv polylines under the even-odd rule, and its intersection with the cells of
// a tessellation grid and with iso lines.
//
// Loops are oriented on the way in (outer loops counter-clockwise, holes
// clockwise, by nesting depth), so the kept region is always on the left of a
// loop. A cell crossed by loops is cut by walking each piece of loop inside it
// and closing the pieces along the cell's boundary; a cell no loop crosses is
// kept or dropped whole by its centre. Grid lines are added where a loop would
// lie inside one cell, so that every loop crosses the grid.
#ifndef VORN_VG_UV_TRIM_REGION_H
#define VORN_VG_UV_TRIM_REGION_H

#include <array>
#include <utility>
#include <vector>

namespace vorn::vg {

struct UVPoint {
    double U, V;
};

class TrimRegion
{
  public:
    // The surface's domain: loops are clamped into it, and iso lines on its
    // edges are judged from just inside.
    void SetDomain(double UMin, double UMax, double VMin, double VMax);
    // A closed loop (the last point is not a repeat of the first).
    void AddLoop(std::vector<UVPoint> Loop);
    void Prepare();
    bool Empty() const { return LoopPts.empty(); }
    const std::vector<std::vector<UVPoint>> &Loops() const { return LoopPts; }

    bool Inside(double U, double V) const;

    // Adds (and sorts) grid lines so that every loop crosses a grid line.
    void AddSplitLines(std::vector<double> &Us, std::vector<double> &Vs) const;
    // Indexes the loop segments by the cells of the grid Us x Vs.
    void BindGrid(const std::vector<double> &Us, const std::vector<double> &Vs);

    enum class Cell { Empty, Full, Cut };
    // Cell (I, J) of the bound grid: Cut gives the kept pieces as simple
    // counter-clockwise polygons.
    Cell ClipCell(int I, int J, std::vector<std::vector<UVPoint>> &Polys) const;

    // The parts of [T0, T1] on the iso line (Dir 0: u = C, along v; Dir 1:
    // v = C, along u) that the region keeps.
    void IsoIntervals(int Dir, double C, double T0, double T1,
                      std::vector<std::pair<double, double>> &Out) const;

  private:
    struct SegRef {
        int Loop, Index;
    };
    double Dom[4] = {0.0, 1.0, 0.0, 1.0}; // UMin, UMax, VMin, VMax
    std::vector<std::vector<UVPoint>> LoopPts;
    std::vector<double> GridU, GridV;
    std::vector<std::vector<SegRef>> CellSegs; // per cell j * (nu) + i
};

// Ear-clipping triangulation of a simple counter-clockwise polygon:
// triangles as index triples, zero-area ears included only when unavoidable.
void TriangulatePolygon(const std::vector<UVPoint> &Poly, std::vector<std::array<int, 3>> &Tris);

double SignedArea(const std::vector<UVPoint> &Poly);

} // namespace vorn::vg

#endif
