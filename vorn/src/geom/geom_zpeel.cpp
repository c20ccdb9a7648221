// Depth peeling by a software rasteriser: every surface crossing a pixel's
// centre is kept, and the layers are the per-pixel sorted depths.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/exception_guard.h"
#include "geom_zpeel.h"
#include "vg.h"

namespace {

using Vec3 = std::array<double, 3>;

// Frags holds one list of depths per pixel, row by row: pixel (i, j) is at j * W + i. Depths run
// from 0 at the top of the box to just under 1 at its bottom.
struct Raster {
    int W = 0, H = 0;
    double X0 = 0, Y0 = 0, Sx = 1, Sy = 1; // pixel = (x - X0) * Sx
    std::vector<std::vector<float>> Frags;
};

// Whether edge (A, B) owns the pixel centres on it: the top-left rule for a
// counter-clockwise triangle, so that the centres on an edge two triangles
// share are drawn once.
bool TopLeft(const double *A, const double *B)
{
    // The neighbour across a shared edge runs along it the other way, which flips both signs, so
    // exactly one of the two passes. The edge (0, 0) to (2, 0) owns its centres, its reverse does
    // not.
    const double dx = B[0] - A[0], dy = B[1] - A[1];
    return dy < 0.0 || (dy == 0.0 && dx > 0.0);
}

// Adds one depth to each pixel whose centre the triangle covers. Nothing is compared with earlier
// depths: triangles can come in any order, and GMOglZPeel sorts each pixel afterwards.
void DrawTriangle(Raster &R, const Vec3 &P0, const Vec3 &P1, const Vec3 &P2, double ZMax,
                  double ZRange)
{
    double v[3][3];
    const Vec3 *p[3] = {&P0, &P1, &P2};
    for (int i = 0; i < 3; i++) {
        // X and Y become pixel units, while Z stays in the object's units.
        v[i][0] = ((*p[i])[0] - R.X0) * R.Sx;
        v[i][1] = ((*p[i])[1] - R.Y0) * R.Sy;
        v[i][2] = (*p[i])[2];
    }
    // Twice the signed area, which is also what the three edge values below add up to.
    double area = (v[1][0] - v[0][0]) * (v[2][1] - v[0][1]) - (v[1][1] - v[0][1]) * (v[2][0] - v[0][0]);
    if (area == 0.0 || !std::isfinite(area))
        return; // seen edge on
    // Triangles facing away are kept, since peeling needs back surfaces too. They are only turned
    // counter-clockwise, as the edge test and TopLeft expect.
    if (area < 0.0) {
        for (int k = 0; k < 3; k++)
            std::swap(v[1][k], v[2][k]);
        area = -area;
    }
    const double minX = std::min({v[0][0], v[1][0], v[2][0]}), maxX = std::max({v[0][0], v[1][0], v[2][0]});
    const double minY = std::min({v[0][1], v[1][1], v[2][1]}), maxY = std::max({v[0][1], v[1][1], v[2][1]});
    // Centres lie at i + 0.5, hence the shift by half. Floor and ceil may take in a pixel too
    // many, which the edge test rejects: minX = 2.2 starts at pixel 1, whose centre 1.5 is
    // outside.
    const int i0 = std::max(0, static_cast<int>(std::floor(minX - 0.5))),
              i1 = std::min(R.W - 1, static_cast<int>(std::ceil(maxX - 0.5)));
    const int j0 = std::max(0, static_cast<int>(std::floor(minY - 0.5))),
              j1 = std::min(R.H - 1, static_cast<int>(std::ceil(maxY - 0.5)));
    const bool own[3] = {TopLeft(v[1], v[2]), TopLeft(v[2], v[0]), TopLeft(v[0], v[1])};
    // The largest float below 1, because 1.0 is kept for pixels that no surface reaches.
    const float below1 = std::nextafter(1.0f, 0.0f);
    for (int j = j0; j <= j1; j++)
        for (int i = i0; i <= i1; i++) {
            const double x = i + 0.5, y = j + 0.5;
            double w[3];
            bool in = true;
            for (int e = 0; e < 3 && in; e++) {
                const double *a = v[(e + 1) % 3], *b = v[(e + 2) % 3];
                // The value for the edge opposite vertex e, and so that vertex's weight in the
                // depth below. The loop stops at the first failure, so w is complete only when in
                // stays true.
                w[e] = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
                in = w[e] > 0.0 || (w[e] == 0.0 && own[e]);
            }
            if (!in)
                continue;
            const double z = (w[0] * v[0][2] + w[1] * v[1][2] + w[2] * v[2][2]) / area;
            // Viewed from +Z, the nearest surface gets the smallest depth: with ZMax = 10 and a
            // range of 10, z = 7.5 gives 0.25. A flat object has range 0 and gets depth 0
            // throughout.
            const double d = ZRange > 0.0 ? (ZMax - z) / ZRange : 0.0;
            R.Frags[static_cast<size_t>(j) * R.W + i].push_back(
                std::clamp(static_cast<float>(d), 0.0f, below1));
        }
}

// The polygons of Obj: its own, or its tessellation; lists recursively.
void Collect(const VPObjectStruct *Obj, std::vector<std::vector<Vec3>> &Polys, int Depth)
{
    // The depth limit ends the recursion for lists nested too deeply, and for a conversion that
    // keeps giving freeform objects.
    if (Obj == nullptr || Depth > 64)
        return;
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            Collect(m, Polys, Depth + 1);
        return;
    }
    if (VP_IS_POLY_OBJ(Obj)) {
        // Polylines and point lists cover no area and are skipped.
        if (!VP_IS_POLYGON_OBJ(Obj))
            return;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            std::vector<Vec3> poly;
            const VPVertexStruct *v = pl->PVertex;
            for (int n = 0; v != nullptr && n < 1 << 20; v = v->Pnext, n++) {
                poly.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                if (v->Pnext == pl->PVertex)
                    break; // a circular vertex list
            }
            if (poly.size() >= 3)
                Polys.push_back(std::move(poly));
        }
        return;
    }
    if (!VP_IS_FFGEOM_OBJ(Obj))
        return;
    // A copy, so that the shared default state is not changed by the settings below. They ask for
    // filled polygons of the surface itself, not for polylines or the control mesh.
    VPFFCState state = *VPFFCStateDefault();
    state.DumpObjsAsPolylines = FALSE;
    state.DrawFFGeom = TRUE;
    state.DrawFFMesh = FALSE;
    state.OptimalPolygons = FALSE;
    state.FineNess = 32;
    VPObjectStruct *polys = VPConvertFreeForm(Obj, &state);
    for (const VPObjectStruct *o = polys; o != nullptr; o = o->Pnext)
        Collect(o, Polys, Depth + 1);
    // Collect has copied the coordinates into Polys, so the tessellation can go.
    VPFreeObjectList(polys);
}

// The depths are left unset for the caller to fill. The caller owns the layer and releases it
// through GMZPeelFree or GMZPeelFreeList.
GMZPeelLayerStruct *NewLayer(int W, int H, double ZMin, double ZMax)
{
    auto *layer = static_cast<GMZPeelLayerStruct *>(VornMalloc(sizeof(GMZPeelLayerStruct)));
    auto *depth = static_cast<float *>(VornMalloc(sizeof(float) * static_cast<size_t>(W) * H));
    // One of the two allocations may have succeeded, so both are released.
    if (layer == nullptr || depth == nullptr) {
        VornFree(layer);
        VornFree(depth);
        return nullptr;
    }
    layer->Pnext = nullptr;
    layer->Width = W;
    layer->Height = H;
    layer->Depth = depth;
    layer->ZMin = ZMin;
    layer->ZMax = ZMax;
    return layer;
}

} // namespace

extern "C" {

// Layer k holds the k-th nearest surface of each pixel seen from +Z, so the number of layers is
// the largest number of surfaces over one pixel. The caller frees the result with GMZPeelFreeList.
GMZPeelLayerStruct *GMOglZPeel(const VPObjectStruct *Obj, int Resolution)
try {
    if (Obj == nullptr) {
        VornFatalError("GMOglZPeel: no object\n");
        return nullptr;
    }
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, FALSE);
    std::vector<std::vector<Vec3>> polys;
    Collect(Obj, polys, 0);
    // Written as a negated test so that NaN bounds are refused along with an inverted box.
    if (polys.empty() || !(box.Min[0] <= box.Max[0] && box.Min[1] <= box.Max[1] && box.Min[2] <= box.Max[2])) {
        VornFatalError("GMOglZPeel: nothing to draw\n");
        return nullptr;
    }
    // Zero or a negative value asks for the default of 256 pixels.
    const int res = Resolution <= 0 ? 256 : std::min(Resolution, 4096);
    const double dx = box.Max[0] - box.Min[0], dy = box.Max[1] - box.Min[1];
    const double side = std::max(dx, dy);
    if (!(side > 0.0) || !std::isfinite(side)) {
        VornFatalError("GMOglZPeel: the object covers no area seen from +Z\n");
        return nullptr;
    }
    Raster r;
    // The longer side gets the full resolution and the other follows in proportion: a box of 4 by
    // 1 at 256 gives 256 by 64 pixels. A very thin box still keeps one row or column.
    r.W = std::max(1, static_cast<int>(std::lround(res * dx / side)));
    r.H = std::max(1, static_cast<int>(std::lround(res * dy / side)));
    r.X0 = box.Min[0];
    r.Y0 = box.Min[1];
    // A box without extent in one direction gets scale 0 instead of a division by zero. Its
    // triangles then have no area, and the call ends at the test for no layers.
    r.Sx = dx > 0.0 ? r.W / dx : 0.0;
    r.Sy = dy > 0.0 ? r.H / dy : 0.0;
    r.Frags.resize(static_cast<size_t>(r.W) * r.H);
    const double zRange = box.Max[2] - box.Min[2];
    // A fan from the first vertex: n vertices give n - 2 triangles.
    for (const std::vector<Vec3> &poly : polys)
        for (size_t k = 1; k + 1 < poly.size(); k++) // convex polygons, as tessellated
            DrawTriangle(r, poly[0], poly[k], poly[k + 1], box.Max[2], zRange);
    size_t layers = 0;
    for (std::vector<float> &f : r.Frags) {
        // Ascending depth puts the surface nearest to the viewer first.
        std::sort(f.begin(), f.end());
        layers = std::max(layers, f.size());
    }
    if (layers == 0) {
        VornFatalError("GMOglZPeel: no surface crosses a pixel centre\n");
        return nullptr;
    }
    // tail points at the link to fill next, so layers are appended in order without walking the
    // list.
    GMZPeelLayerStruct *head = nullptr, **tail = &head;
    for (size_t k = 0; k < layers; k++) {
        GMZPeelLayerStruct *layer = NewLayer(r.W, r.H, box.Min[2], box.Max[2]);
        if (layer == nullptr) {
            GMZPeelFreeList(head);
            return nullptr;
        }
        // A pixel with fewer surfaces than this layer's number gets the empty value 1.0. With
        // depths 0.2 and 0.7 in one pixel and 0.4 in another, the second layer holds 0.7 and 1.0.
        for (size_t p = 0; p < r.Frags.size(); p++)
            layer->Depth[p] = k < r.Frags[p].size() ? r.Frags[p][k] : 1.0f;
        *tail = layer;
        tail = &layer->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Turns one layer back into triangles between neighbouring pixel centres. X and Y come from Box
// and Z from the layer, so Box must be the box the layer was peeled with for the result to lie on
// the object.
VPObjectStruct *GMOglZPeelTesselate(const GMZPeelLayerStruct *Layer, const GMBBBboxStruct *Box,
                                    int Index)
try {
    if (Layer == nullptr || Box == nullptr || Layer->Depth == nullptr || Layer->Width < 1 ||
        Layer->Height < 1) {
        VornFatalError("GMOglZPeelTesselate: no layer or no box\n");
        return nullptr;
    }
    const int w = Layer->Width, h = Layer->Height;
    const double px = (Box->Max[0] - Box->Min[0]) / w, py = (Box->Max[1] - Box->Min[1]) / h;
    const double zRange = Layer->ZMax - Layer->ZMin;
    // A triangle whose corners differ in Z by more than four pixel sizes is taken to bridge two
    // separate surfaces and is left out. Very steep parts of one surface are lost the same way.
    const double jump = 4.0 * std::max(std::fabs(px), std::fabs(py));
    auto reached = [&](int I, int J) { return Layer->Depth[static_cast<size_t>(J) * w + I] < 1.0f; };
    // The inverse of the depth formula in DrawTriangle, taken at the pixel's centre.
    auto point = [&](int I, int J) {
        return Vec3{Box->Min[0] + (I + 0.5) * px, Box->Min[1] + (J + 0.5) * py,
                    Layer->ZMax - Layer->Depth[static_cast<size_t>(J) * w + I] * zRange};
    };
    VPPolygonStruct *polys = nullptr;
    auto triangle = [&](const Vec3 &A, const Vec3 &B, const Vec3 &C) {
        const double lo = std::min({A[2], B[2], C[2]}), hi = std::max({A[2], B[2], C[2]});
        if (hi - lo > jump)
            return;
        // Each vertex is given its successor when allocated, so the last one is made first.
        VPVertexStruct *c = VPAllocVertex2(nullptr);
        VPVertexStruct *b = VPAllocVertex2(c);
        VPVertexStruct *a = VPAllocVertex2(b);
        const Vec3 *p[3] = {&A, &B, &C};
        VPVertexStruct *v[3] = {a, b, c};
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                v[i]->Coord[k] = (*p[i])[k];
        polys = VPAllocPolygon(0, a, polys);
    };
    // Each block joins four neighbouring centres, so a layer only one pixel wide or high has no
    // blocks.
    for (int j = 0; j + 1 < h; j++)
        for (int i = 0; i + 1 < w; i++) {
            const bool r00 = reached(i, j), r10 = reached(i + 1, j), r01 = reached(i, j + 1),
                       r11 = reached(i + 1, j + 1);
            const int count = r00 + r10 + r01 + r11;
            if (count == 4) {
                triangle(point(i, j), point(i + 1, j), point(i + 1, j + 1));
                triangle(point(i, j), point(i + 1, j + 1), point(i, j + 1));
            } else if (count == 3) {
                // Collecting the reached corners round the block keeps the same turning direction
                // as the full case. Without (i + 1, j) the triangle is (i, j), (i + 1, j + 1), (i,
                // j + 1).
                Vec3 q[4];
                int n = 0;
                if (r00)
                    q[n++] = point(i, j);
                if (r10)
                    q[n++] = point(i + 1, j);
                if (r11)
                    q[n++] = point(i + 1, j + 1);
                if (r01)
                    q[n++] = point(i, j + 1);
                triangle(q[0], q[1], q[2]);
            }
        }
    // This is reached both when no block has three reached corners and when the jump test dropped
    // all the triangles.
    if (polys == nullptr) {
        VornFatalError("GMOglZPeelTesselate: the layer reaches no block of pixels\n");
        return nullptr;
    }
    VPObjectStruct *obj = VPGenPOLYObject(polys);
    char name[32];
    std::snprintf(name, sizeof(name), "peel%d", Index);
    VPSetObjectName(obj, name);
    return obj;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Frees this layer alone and does not follow Pnext; use GMZPeelFreeList for a chain.
void GMZPeelFree(GMZPeelLayerStruct *Layer)
{
    if (Layer == nullptr)
        return;
    VornFree(Layer->Depth);
    VornFree(Layer);
}

void GMZPeelFreeList(GMZPeelLayerStruct *Layers)
{
    while (Layers != nullptr) {
        // The link must be read before the layer that holds it is freed.
        GMZPeelLayerStruct *next = Layers->Pnext;
        GMZPeelFree(Layers);
        Layers = next;
    }
}

} // extern "C"
