// Planar slices of solids: the boundary triangles cut by the plane z = level
// give the section's outline as segments, each image row is filled between
// its crossings with them (even-odd), and covered pixels get a colour from
// the trivariate or their distance to the outline.
#include "vmdl_slicer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/exception_guard.h"
#include "img.h"
#include "triv_extra.h"
#include "user_implicit_tile.h"
#include "vmdl/solid_boundary.h"
#include "vp.h"

using vorn::vmdl::Triangle;

namespace vorn::vmdl::slicing
{

// Limit for Given: a value of this magnitude or more, like NaN or infinity, counts as absent, and
// Init puts its own default in its place.
constexpr double kNotGiven = 1e25;
constexpr int kDefaultSide = 256;
constexpr int kMaxSide = 4096;
// The end values of the domain are included, so a full set is 17 * 17 * 17 = 4913 samples, a
// sixteenth of the domain apart in each direction.
constexpr int kColorSamples = 17; // per direction of the trivariate's domain

bool Given(double V) { return std::isfinite(V) && std::fabs(V) < kNotGiven; }

// Compared exactly, without a tolerance, because Outline looks points up as map keys. That works
// because TriangleSection computes a shared edge's crossing from the same numbers in the same
// order for both triangles.
struct Point2 {
    double X, Y;
    bool operator<(const Point2 &O) const { return X < O.X || (X == O.X && Y < O.Y); }
    bool operator==(const Point2 &O) const { return X == O.X && Y == O.Y; }
};

// The direction from A to B carries no meaning: Outline turns segments round as needed, and the
// even-odd fill ignores it.
struct Segment {
    Point2 A, B;
};

struct ColorSample {
    double P[3];
    unsigned char RGB[3];
};

} // namespace vorn::vmdl::slicing

// Geometry and raster are set once by Init; Segs, Covered, RGB and Dist are overwritten by each
// slice. Pixel (i, j) has its centre at X0 + (i + 0.5) / Ppu, Y0 + (j + 0.5) / Ppu, so row 0 is
// the one with the lowest y. The per-pixel arrays are indexed j * Width + i.
struct VMdlSlicerInfoStruct {
    std::vector<Triangle> Tris;
    double X0 = 0.0, Y0 = 0.0, Ppu = 1.0;
    int Width = 0, Height = 0;
    std::vector<vorn::vmdl::slicing::ColorSample> Colors; // empty: white
    // The last slice.
    std::vector<vorn::vmdl::slicing::Segment> Segs;
    std::vector<unsigned char> Covered;
    // Section empties both RGB and Dist and the slice call then fills one of them, so their sizes
    // tell the readers which kind of slice came last.
    std::vector<std::array<unsigned char, 3>> RGB; // material slice colours
    std::vector<double> Dist; // coverage slice: model units, -1 empty
    // Tris and Colors already have this factor applied, as do X0, Y0 and the Z passed to a slice.
    // The implicit tile does not, so points are divided by Scale before it is evaluated.
    double Scale = 1.0;       // of the geometry about the origin
    // Owned by the slicer and freed in the destructor, which is why copying is deleted: two copies
    // would free the same tile.
    UserImplicitTileStruct *Implicit = nullptr; // the implicit tile sliced, if any
    VMdlSlicerInfoStruct() = default;
    VMdlSlicerInfoStruct(const VMdlSlicerInfoStruct &) = delete;
    VMdlSlicerInfoStruct &operator=(const VMdlSlicerInfoStruct &) = delete;
    ~VMdlSlicerInfoStruct() { UserImplicitTileFree(Implicit); }
};

namespace vorn::vmdl::slicing
{

// Appends at most one segment. A triangle lying flat in the plane has all its vertices counted as
// above and adds nothing; its neighbours that reach below the plane supply the outline there.
void TriangleSection(const Triangle &T, double Z, std::vector<Segment> &Out)
{
    // A vertex on the plane counts as above, so that each edge is cut once.
    Point2 pts[2];
    // Going once round three vertices changes side either never or twice, so n ends as 0 or 2.
    int n = 0;
    for (int k = 0; k < 3; ++k) {
        const std::array<double, 3> *a = &T.P[k], *b = &T.P[(k + 1) % 3];
        if (((*a)[2] >= Z) == ((*b)[2] >= Z))
            continue;
        // The same edge of the neighbouring triangle gives the same point.
        if (*b < *a)
            std::swap(a, b);
        // The two ends lie on different sides, so the divisor is not zero. With Z = 1 and ends at
        // z = 0 and z = 4, t is 0.25, a quarter of the way from a to b.
        const double t = (Z - (*a)[2]) / ((*b)[2] - (*a)[2]);
        if (n < 2)
            pts[n++] = {(*a)[0] + t * ((*b)[0] - (*a)[0]), (*a)[1] + t * ((*b)[1] - (*a)[1])};
    }
    // A triangle that touches the plane with one vertex from below can give that vertex twice;
    // such a segment has no length and would only disturb the chaining in Outline.
    if (n == 2 && !(pts[0] == pts[1]))
        Out.push_back({pts[0], pts[1]});
}

// Projects the point on the segment's line and clamps the foot to the segment. For a segment from
// (0, 0) to (4, 0) and the point (6, 0), t = 24 / 16 = 1.5 becomes 1 and the distance is 2. A
// segment without length is measured from A.
double SegmentDistance(double X, double Y, const Segment &S)
{
    const double dx = S.B.X - S.A.X, dy = S.B.Y - S.A.Y, l2 = dx * dx + dy * dy;
    double t = l2 > 0.0 ? ((X - S.A.X) * dx + (Y - S.A.Y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(X - (S.A.X + t * dx), Y - (S.A.Y + t * dy));
}

// First step of every kind of slice. It rebuilds Segs and Covered for the level Z, given in scaled
// units, and drops the colours and distances of the previous slice so that they can't be read
// against the new coverage.
void Section(VMdlSlicerInfoStruct *S, double Z)
{
    S->Segs.clear();
    S->RGB.clear();
    S->Dist.clear();
    for (const Triangle &t : S->Tris)
        TriangleSection(t, Z, S->Segs);
    S->Covered.assign(static_cast<size_t>(S->Width) * S->Height, 0);
    std::vector<double> xs;
    for (int j = 0; j < S->Height; ++j) {
        const double y = S->Y0 + (j + 0.5) / S->Ppu;
        xs.clear();
        // One end counts as above only when strictly greater. Horizontal segments are thus skipped
        // without a division by zero, and where the outline passes through a vertex at exactly
        // this y, one of the two segments meeting there is counted, which keeps the crossings of a
        // closed outline even.
        for (const Segment &g : S->Segs)
            if ((g.A.Y > y) != (g.B.Y > y))
                xs.push_back(g.A.X + (y - g.A.Y) / (g.B.Y - g.A.Y) * (g.B.X - g.A.X));
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are taken in pairs, entering and leaving; a gap between pairs is a hole
        // or the outside. An unpaired last crossing is ignored.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // A pixel is covered when its centre lies between the crossings. For crossings 1.2 and
            // 3.7 pixels from X0, i0 = ceil(0.7) = 1 and i1 = floor(3.2) = 3, with centres at 1.5,
            // 2.5 and 3.5. The max and min keep the run inside the image; a run wholly outside
            // ends up empty.
            const int i0 = std::max(0, static_cast<int>(std::ceil((xs[k] - S->X0) * S->Ppu - 0.5)));
            const int i1 = std::min(S->Width - 1,
                                    static_cast<int>(std::floor((xs[k + 1] - S->X0) * S->Ppu - 0.5)));
            for (int i = i0; i <= i1; ++i)
                S->Covered[static_cast<size_t>(j) * S->Width + i] = 1;
        }
    }
}

// Needs the Segs and Covered of a preceding Section. Every covered pixel is measured against every
// segment, so the time grows with the product of the two. Uncovered pixels keep -1, which can't be
// mistaken for a distance.
void Distances(VMdlSlicerInfoStruct *S)
{
    S->Dist.assign(S->Covered.size(), -1.0);
    for (int j = 0; j < S->Height; ++j)
        for (int i = 0; i < S->Width; ++i) {
            const size_t p = static_cast<size_t>(j) * S->Width + i;
            if (!S->Covered[p])
                continue;
            const double x = S->X0 + (i + 0.5) / S->Ppu, y = S->Y0 + (j + 0.5) / S->Ppu;
            double best = HUGE_VAL;
            for (const Segment &g : S->Segs)
                best = std::min(best, SegmentDistance(x, y, g));
            S->Dist[p] = best;
        }
}

// Maps 0..1 to 0..255 with rounding, clamping what lies outside: 0.5 gives 127.5 and so 128, and
// 1.7 gives 255.
unsigned char ToByte(double V)
{
    return static_cast<unsigned char>(std::lround(std::clamp(V, 0.0, 1.0) * 255.0));
}

// Colour samples of a trivariate of four or more coordinates.
void SampleColors(const TrivTVStruct *TV, double Scale, std::vector<ColorSample> &Out)
{
    // Coordinates beyond x, y and z are read as colour: six or more give red, green and blue from
    // the fourth on, four or five give a grey from the fourth. With three, Out stays as it is and
    // NearestColor answers white.
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    if (coords < 4)
        return;
    double dom[6];
    if (!TrivTVDomain(TV, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]))
        return;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int k = 0; k < kColorSamples; ++k)
        for (int j = 0; j < kColorSamples; ++j)
            for (int i = 0; i < kColorSamples; ++i) {
                const int idx[3] = {i, j, k};
                double t[3];
                for (int d = 0; d < 3; ++d)
                    t[d] = dom[2 * d] + (dom[2 * d + 1] - dom[2 * d]) * idx[d] / (kColorSamples - 1);
                const double *p = TrivTVEval(TV, t[0], t[1], t[2]);
                // Samples gathered before a failed evaluation are kept and used.
                if (p == nullptr)
                    return;
                // Rational points come weight first, others from x on.
                const double w = rational && p[0] != 0.0 ? p[0] : 1.0;
                const double *xyz = rational ? p + 1 : p;
                ColorSample s;
                // The weight is divided out of positions and colours alike, but the scale applies
                // to the position alone, to match the scaled triangles.
                for (int c = 0; c < 3; ++c)
                    s.P[c] = xyz[c] / w * Scale;
                if (coords >= 6)
                    for (int c = 0; c < 3; ++c)
                        s.RGB[c] = ToByte(xyz[c + 3] / w);
                else
                    s.RGB[0] = s.RGB[1] = s.RGB[2] = ToByte(xyz[3] / w);
                Out.push_back(s);
            }
}

// Searches lists depth first and returns a pointer into Obj, not a copy. The depth limit ends the
// recursion on lists nested too deeply or containing themselves.
const TrivTVStruct *FirstTV(const VPObjectStruct *Obj, int Depth)
{
    if (Obj == nullptr || Depth > 64)
        return nullptr;
    if (Obj->ObjType == VP_OBJ_TRIVAR)
        return Obj->U.Trivars;
    // Only the first element of a volumetric model is looked at, so its colours serve the whole
    // model.
    if (Obj->ObjType == VP_OBJ_VMODEL && Obj->U.VMdls != nullptr &&
        Obj->U.VMdls->VolElements != nullptr)
        return Obj->U.VMdls->VolElements->TV;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            if (const TrivTVStruct *tv = FirstTV(m, Depth + 1))
                return tv;
    return nullptr;
}

// V holds pixels per unit in V[0], the window's lower x, lower y, upper x and upper y in V[1] to
// V[4], the triangulation tolerance in V[5], the largest image side in V[6] and the scale in V[7].
// Window and tolerance are in scaled units. The result is freed with VMdlSlicerFree.
VMdlSlicerInfoStruct *Init(const VPObjectStruct *Geom, TrivTVStruct **TV, int Resolution,
                           const double V[8])
{
    // Cleared before anything can fail, so the caller finds null here on each early return.
    if (TV != nullptr)
        *TV = nullptr;
    const double scale = Given(V[7]) && V[7] > 0.0 ? V[7] : 1.0;
    std::vector<Triangle> coarse;
    double lo[3], hi[3];
    // A first triangulation at a fixed tolerance, in unscaled units, gives the box. The pixel size
    // and hence the final tolerance depend on that box, so they can't be known yet.
    if (!vorn::vmdl::SolidBoundaryTriangles(Geom, 0.01, coarse) ||
        !vorn::vmdl::TrianglesBox(coarse, lo, hi)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    for (int c = 0; c < 3; ++c) {
        lo[c] *= scale;
        hi[c] *= scale;
    }
    const double x0 = Given(V[1]) ? V[1] : lo[0], y0 = Given(V[2]) ? V[2] : lo[1];
    const double x1 = Given(V[3]) ? V[3] : hi[0], y1 = Given(V[4]) ? V[4] : hi[1];
    // Capped at 32768 before the conversion, since a huge double doesn't fit an int.
    const int maxSide = Given(V[6]) && V[6] >= 1.0 ? static_cast<int>(std::min(V[6], 32768.0))
                                                   : kMaxSide;
    // Written with negations so that a NaN fails the test as well as an empty or reversed window.
    if (!(x1 > x0) || !(y1 > y0)) {
        VornMdlFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    // V[0] wins over Resolution, which is also in pixels per unit. With neither, the longer side
    // gets 256 pixels: a window of 2 by 1 has 128 pixels per unit and an image of 256 by 128.
    double ppu = Given(V[0]) && V[0] > 0.0 ? V[0]
                 : Resolution > 0         ? Resolution
                                          : kDefaultSide / std::max(x1 - x0, y1 - y0);
    // The small subtraction keeps rounding noise from adding a pixel: 2.0000000001 gives 2, not 3.
    const double w = std::ceil((x1 - x0) * ppu - 1e-9), h = std::ceil((y1 - y0) * ppu - 1e-9);
    // Checked while still doubles, so the conversions to int below stay in range.
    if (!(w >= 1.0 && h >= 1.0 && w <= maxSide && h <= maxSide)) {
        VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    auto *s = new VMdlSlicerInfoStruct;
    s->X0 = x0;
    s->Y0 = y0;
    s->Ppu = ppu;
    s->Width = static_cast<int>(w);
    s->Height = static_cast<int>(h);
    s->Scale = scale;
    // By default a tenth of a pixel, which keeps the facets from showing in the image.
    const double tol = Given(V[5]) && V[5] > 0.0 ? V[5] : 0.1 / ppu;
    // The tolerance is brought back to the unscaled geometry before the comparison. With a scale
    // of 10 and a tolerance of 0.05, 0.005 is finer than the first pass's 0.01, so the solid is
    // triangulated again; otherwise the coarse triangles are reused.
    if (tol / scale < 0.01) {
        if (!vorn::vmdl::SolidBoundaryTriangles(Geom, tol / scale, s->Tris)) {
            delete s;
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
    } else {
        s->Tris = std::move(coarse);
    }
    if (scale != 1.0)
        for (Triangle &t : s->Tris)
            for (auto &p : t.P)
                for (double &c : p)
                    c *= scale;
    const TrivTVStruct *tv = FirstTV(Geom, 0);
    if (tv != nullptr) {
        SampleColors(tv, scale, s->Colors);
        // The caller receives its own copy, since tv points into Geom.
        if (TV != nullptr)
            *TV = TrivTVCopy(tv);
    }
    return s;
}

// Linear search over all samples by squared distance; on a tie the earlier sample wins. The result
// points into S->Colors or at the static white, so it must not be freed and lasts no longer than
// the slicer.
const unsigned char *NearestColor(const VMdlSlicerInfoStruct *S, double X, double Y, double Z)
{
    static const unsigned char kWhite[3] = {255, 255, 255};
    const ColorSample *best = nullptr;
    double bestD = HUGE_VAL;
    for (const ColorSample &c : S->Colors) {
        const double d = (c.P[0] - X) * (c.P[0] - X) + (c.P[1] - Y) * (c.P[1] - Y) +
                         (c.P[2] - Z) * (c.P[2] - Z);
        if (d < bestD) {
            bestD = d;
            best = &c;
        }
    }
    return best != nullptr ? best->RGB : kWhite;
}

// Returns null when there are no segments. Every segment ends up in exactly one polyline.
VPObjectStruct *Outline(const std::vector<Segment> &Segs)
{
    // Chain the segments end to end: each section point ends two segments.
    std::multimap<Point2, size_t> ends;
    for (size_t i = 0; i < Segs.size(); ++i) {
        ends.insert({Segs[i].A, i});
        ends.insert({Segs[i].B, i});
    }
    std::vector<bool> used(Segs.size(), false);
    VPPolygonStruct *loops = nullptr;
    for (size_t first = 0; first < Segs.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        std::vector<Point2> chain = {Segs[first].A, Segs[first].B};
        for (;;) {
            // Copied by value, because the push_back below may move the vector's storage and leave
            // a reference dangling.
            const Point2 tail = chain.back();
            size_t next = Segs.size();
            auto range = ends.equal_range(tail);
            for (auto it = range.first; it != range.second; ++it)
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            // The chain ends when no unused segment touches its tail. For a closed loop that
            // happens on returning to the start, whose first segment is already used, so the first
            // point is repeated: a square of four segments gives five points.
            if (next == Segs.size())
                break;
            used[next] = true;
            chain.push_back(Segs[next].A == tail ? Segs[next].B : Segs[next].A);
        }
        VPVertexStruct *head = nullptr;
        for (size_t k = chain.size(); k-- > 0;) {
            head = VPAllocVertex2(head);
            head->Coord[0] = chain[k].X;
            head->Coord[1] = chain[k].Y;
            // The outline lies at z = 0 whatever the level of the slice.
            head->Coord[2] = 0.0;
        }
        loops = VPAllocPolygon(0, head, loops);
    }
    return loops != nullptr ? VPGenPOLYLINEObject(loops) : nullptr;
}

// Puts the number before the extension: "out/a.png" with index 7 becomes "out/a0007.png". Numbers
// over 9999 take more digits rather than being cut.
std::string IndexedName(const char *FileName, int Index)
{
    std::string name(FileName);
    const size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    // A dot inside a directory name is no extension: "v1.2/slice" becomes "v1.2/slice0007".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = name.size();
    char digits[32];
    std::snprintf(digits, sizeof(digits), "%04d", Index);
    return name.substr(0, dot) + digits + name.substr(dot);
}

// Draws the slice last computed and does no slicing. Method 0 reads the colours and any other
// value the distances; if the last slice was of the other kind, the image comes out fully
// transparent.
VMdlSlicerOutputImageStruct *MakeImage(const VMdlSlicerInfoStruct *S, int Method)
{
    auto *img = static_cast<VMdlSlicerOutputImageStruct *>(
        VornMalloc(sizeof(VMdlSlicerOutputImageStruct)));
    if (img == nullptr)
        return nullptr;
    img->Width = S->Width;
    img->Height = S->Height;
    img->RGBA = static_cast<unsigned char *>(
        VornMalloc(static_cast<size_t>(S->Width) * S->Height * 4));
    if (img->RGBA == nullptr) {
        VornFree(img);
        return nullptr;
    }
    for (int j = 0; j < S->Height; ++j)
        for (int i = 0; i < S->Width; ++i) {
            unsigned char *px = img->RGBA + (static_cast<size_t>(j) * S->Width + i) * 4;
            if (Method == 0) {
                double v[4];
                VMdlSlicerAssignValueToDataXY(S, i, j, v);
                // The coverage stands first in v but goes last in the pixel, as alpha.
                px[0] = static_cast<unsigned char>(v[1]);
                px[1] = static_cast<unsigned char>(v[2]);
                px[2] = static_cast<unsigned char>(v[3]);
                px[3] = static_cast<unsigned char>(v[0]);
            } else {
                const int g = VMdlSlicerGetCurrSliceXY(S, i, j, nullptr, 0);
                if (g == VMDL_SLICER_EMPTY_PIXEL) {
                    std::memset(px, 0, 4);
                } else {
                    // The distance in whole pixels is spread over three bytes, the highest offset
                    // by 128: g = 300 gives 128, 1 and 44. VMdlSlicerGetCurrSliceXY caps g at
                    // 8000000, so the first byte reaches 122 + 128 = 250 at most and doesn't wrap.
                    px[0] = static_cast<unsigned char>(g / 65536 + 128);
                    px[1] = static_cast<unsigned char>(g / 256);
                    px[2] = static_cast<unsigned char>(g % 256);
                    px[3] = 255;
                }
            }
        }
    return img;
}

} // namespace vorn::vmdl::slicing

namespace slc = vorn::vmdl::slicing;

extern "C" {

VMdlSlicerInfoStruct *VMdlSlicerPlanarSlicerInitInfo(const VPObjectStruct *Geom,
                                                     const VPObjectStruct * /*Extra*/,
                                                     const VMdlParamsStruct * /*Params*/,
                                                     TrivTVStruct **TV, int Resolution,
                                                     int /*Reserved*/, const double Values[8])
{
    return vorn::GuardedEntry("VMdlSlicerPlanarSlicerInitInfo", [&]() -> VMdlSlicerInfoStruct * {
        // Init reads all eight entries without further checks, so the array must be complete.
        if (Values == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        return slc::Init(Geom, TV, Resolution, Values);
    });
}

void VMdlSlicerFree(VMdlSlicerInfoStruct *Slicer)
{
    vorn::GuardedEntry("VMdlSlicerFree", [&] {
        if (Slicer == nullptr)
            return;
        delete Slicer;
    });
}

VornBType VMdlSlicerImplicitTileInitInfo(VMdlSlicerInfoStruct *Slicer, const VPObjectStruct *Tiles)
{
    return vorn::GuardedEntry("VMdlSlicerImplicitTileInitInfo", [&]() -> VornBType {
        if (Slicer == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return FALSE;
        }
        // The new tile is made before the old one is freed, so a failure leaves the slicer with
        // the tile it had.
        UserImplicitTileStruct *tile = UserImplicitTileNew(Tiles);
        if (tile == nullptr)
            return FALSE;
        UserImplicitTileFree(Slicer->Implicit);
        Slicer->Implicit = tile;
        return TRUE;
    });
}

void VMdlSlicerImplicitTileInfoFree(VMdlSlicerInfoStruct *Slicer)
{
    vorn::GuardedEntry("VMdlSlicerImplicitTileInfoFree", [&] {
        if (Slicer == nullptr)
            return;
        UserImplicitTileFree(Slicer->Implicit);
        // Reset so that the destructor, or a second call, doesn't free the tile again.
        Slicer->Implicit = nullptr;
    });
}

// Leaves RGB and Dist empty, so the pixel readers report nothing until another slice is made; the
// result is in the returned image, to be freed with VMdlSlicerOutputImageFree.
VMdlSlicerOutputImageStruct *VMdlSlicerImplicitSliceAtZLevel(VMdlSlicerInfoStruct *Slicer,
                                                             double Z)
{
    return vorn::GuardedEntry("VMdlSlicerImplicitSliceAtZLevel",
                              [&]() -> VMdlSlicerOutputImageStruct * {
        if (Slicer == nullptr || Slicer->Implicit == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        // The map's section says which pixels lie in the tile's space; each
        // of them is carried back to the map's parameters, where the tile's
        // field says solid (IsoVal 0 or more) or void.
        slc::Section(Slicer, Z);
        auto *img = static_cast<VMdlSlicerOutputImageStruct *>(
            VornMalloc(sizeof(VMdlSlicerOutputImageStruct)));
        if (img == nullptr)
            return nullptr;
        img->Width = Slicer->Width;
        img->Height = Slicer->Height;
        const size_t bytes = static_cast<size_t>(Slicer->Width) * Slicer->Height * 4;
        img->RGBA = static_cast<unsigned char *>(VornMalloc(bytes));
        if (img->RGBA == nullptr) {
            VornFree(img);
            return nullptr;
        }
        // Uncovered, void and unsolved pixels are skipped below and stay transparent black from
        // here.
        std::memset(img->RGBA, 0, bytes);
        double uvw[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}; // the last pixel's, to start from
        for (int j = 0; j < Slicer->Height; ++j)
            for (int i = 0; i < Slicer->Width; ++i) {
                const size_t p = static_cast<size_t>(j) * Slicer->Width + i;
                if (!Slicer->Covered[p])
                    continue;
                const double pt[3] = {(Slicer->X0 + (i + 0.5) / Slicer->Ppu) / Slicer->Scale,
                                      (Slicer->Y0 + (j + 0.5) / Slicer->Ppu) / Slicer->Scale,
                                      Z / Slicer->Scale};
                double f = 0.0;
                if (!UserImplicitTileEvalAtPoint(Slicer->Implicit, pt, uvw, &f)) {
                    // After a failure uvw is no use as a start for the next pixel, so it goes back
                    // to its initial state.
                    uvw[0] = uvw[1] = uvw[2] = HUGE_VAL;
                    continue;
                }
                if (f >= 0.0)
                    std::memset(img->RGBA + p * 4, 255, 4);
            }
        return img;
    });
}

// Material slice: every covered pixel takes the colour of the sample nearest to its centre in
// space. The time grows with covered pixels times samples, up to 4913 for each pixel.
VornBType VMdlSlicerSliceAtZLevel(const VPObjectStruct * /*Extra*/, VMdlSlicerInfoStruct *Slicer,
                                  double Z, int /*Reserved*/)
{
    return vorn::GuardedEntry("VMdlSlicerSliceAtZLevel", [&]() -> VornBType {
        if (Slicer == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return FALSE;
        }
        slc::Section(Slicer, Z);
        Slicer->RGB.assign(Slicer->Covered.size(), {0, 0, 0});
        for (int j = 0; j < Slicer->Height; ++j)
            for (int i = 0; i < Slicer->Width; ++i) {
                const size_t p = static_cast<size_t>(j) * Slicer->Width + i;
                if (!Slicer->Covered[p])
                    continue;
                const unsigned char *c =
                    slc::NearestColor(Slicer, Slicer->X0 + (i + 0.5) / Slicer->Ppu,
                                 Slicer->Y0 + (j + 0.5) / Slicer->Ppu, Z);
                Slicer->RGB[p] = {c[0], c[1], c[2]};
            }
        return TRUE;
    });
}

// Methods 1 to 4 compute the same coverage and distances; they differ in that 1 also returns the
// outline, which the caller frees. A null result is therefore normal for 2 to 4, and for 1 when
// the plane misses the solid.
VPObjectStruct *VMdlSlicerSliceAtZLevelCoverage(const VPObjectStruct * /*Extra*/, int Method,
                                                VMdlSlicerInfoStruct *Slicer, double Z)
{
    return vorn::GuardedEntry("VMdlSlicerSliceAtZLevelCoverage", [&]() -> VPObjectStruct * {
        if (Slicer == nullptr || Method < 1 || Method > 4) {
            VornMdlFatalError(Slicer == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        slc::Section(Slicer, Z);
        slc::Distances(Slicer);
        return Method == 1 ? slc::Outline(Slicer->Segs) : nullptr;
    });
}

void VMdlSlicerGetSliceSize(const VMdlSlicerInfoStruct *Slicer, int *Width, int *Height)
{
    if (Width != nullptr)
        *Width = Slicer != nullptr ? Slicer->Width : 0;
    if (Height != nullptr)
        *Height = Slicer != nullptr ? Slicer->Height : 0;
}

// Returns the distance to the outline rounded to whole pixels and stores it unrounded, in model
// units, in Dist. At 128 pixels per unit, 0.25 units returns 32.
int VMdlSlicerGetCurrSliceXY(const VMdlSlicerInfoStruct *Slicer, int X, int Y, double *Dist,
                             int /*Reserved*/)
{
    if (Dist != nullptr)
        *Dist = -1.0;
    // The size test catches slices without distances, where Dist is empty, before it is indexed.
    if (Slicer == nullptr || X < 0 || Y < 0 || X >= Slicer->Width || Y >= Slicer->Height ||
        Slicer->Dist.size() != static_cast<size_t>(Slicer->Width) * Slicer->Height)
        return VMDL_SLICER_EMPTY_PIXEL;
    const double d = Slicer->Dist[static_cast<size_t>(Y) * Slicer->Width + X];
    if (d < 0.0)
        return VMDL_SLICER_EMPTY_PIXEL;
    if (Dist != nullptr)
        *Dist = d;
    return static_cast<int>(std::lround(std::min(d * Slicer->Ppu, 8.0e6)));
}

// Values receives 255 for a covered pixel, then red, green and blue in 0..255; otherwise all four
// are 0.
void VMdlSlicerAssignValueToDataXY(const VMdlSlicerInfoStruct *Slicer, int X, int Y,
                                   double Values[4])
{
    vorn::GuardedEntry("VMdlSlicerAssignValueToDataXY", [&] {
        if (Values == nullptr)
            return;
        Values[0] = Values[1] = Values[2] = Values[3] = 0.0;
        if (Slicer == nullptr || X < 0 || Y < 0 || X >= Slicer->Width || Y >= Slicer->Height)
            return;
        const size_t p = static_cast<size_t>(Y) * Slicer->Width + X;
        // After a coverage or implicit slice RGB is empty, so the size test makes every pixel read
        // as empty.
        if (p >= Slicer->RGB.size() || !Slicer->Covered[p])
            return;
        Values[0] = 255.0;
        for (int c = 0; c < 3; ++c)
            Values[c + 1] = Slicer->RGB[p][c];
    });
}

VornBType VMdlSlicerSaveImage(const VMdlSlicerOutputImageStruct *Image, const char *FileName)
{
    return vorn::GuardedEntry("VMdlSlicerSaveImage", [&]() -> VornBType {
        if (Image == nullptr || Image->RGBA == nullptr || FileName == nullptr ||
            *FileName == '\0') {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return FALSE;
        }
        const char *dot = std::strrchr(FileName, '.');
        int type = dot != nullptr ? VrnImgWriteGetType(dot) : VRN_IMG_TYPE_UNKNOWN;
        // A missing or unrecognised extension falls back to PNG; the file name itself is not
        // changed.
        if (type == VRN_IMG_TYPE_UNKNOWN)
            type = VRN_IMG_TYPE_PNG;
        VrnImgWriterStruct *w =
            VrnImgWriteOpenFile(nullptr, FileName, type, 1, Image->Width, Image->Height);
        if (w == nullptr)
            return FALSE;
        // The writer takes colour and alpha as separate rows, so each RGBA row is split into these
        // two buffers, reused from row to row.
        std::vector<unsigned char> rgb(static_cast<size_t>(Image->Width) * 3),
            alpha(static_cast<size_t>(Image->Width));
        // Rows go out in storage order, beginning with the lowest y.
        for (int j = 0; j < Image->Height; ++j) {
            const unsigned char *row = Image->RGBA + static_cast<size_t>(j) * Image->Width * 4;
            for (int i = 0; i < Image->Width; ++i) {
                std::memcpy(&rgb[static_cast<size_t>(i) * 3], row + 4 * i, 3);
                alpha[i] = row[4 * i + 3];
            }
            VrnImgWritePutLine(w, alpha.data(), rgb.data());
        }
        return VrnImgWriteCloseFile(w);
    });
}

void VMdlSlicerOutputImageFree(VMdlSlicerOutputImageStruct *Image)
try {
    if (Image == nullptr)
        return;
    // The pixels go first, as their pointer is stored in the image itself.
    VornFree(Image->RGBA);
    VornFree(Image);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VMdlSlicerOutputImageStruct *VMdlSlicerWriteSlice(const VMdlSlicerInfoStruct *Slicer, int Method)
{
    return vorn::GuardedEntry("VMdlSlicerWriteSlice", [&]() -> VMdlSlicerOutputImageStruct * {
        if (Slicer == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        return slc::MakeImage(Slicer, Method);
    });
}

// Slices at ZMin, ZMin + DZ and so on up to ZMax, saves each level to its own numbered file and
// returns how many were saved. The slicer is left holding the last level sliced.
int VMdlSlicerSliceAtZBatchToFiles2(const VMdlParamsStruct * /*Params*/, int Method,
                                    VMdlSlicerInfoStruct *Slicer, double ZMin, double ZMax,
                                    double DZ, const char *FileName)
{
    return vorn::GuardedEntry("VMdlSlicerSliceAtZBatchToFiles2", [&]() -> int {
        // The negated comparisons also turn away NaN, and the bound on the number of steps keeps
        // the conversion to int in range.
        if (Slicer == nullptr || FileName == nullptr || *FileName == '\0' || !(DZ > 0.0) ||
            !(ZMax >= ZMin) || (ZMax - ZMin) / DZ > 100000.0 || Method < 0 || Method > 4) {
            VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
            return 0;
        }
        // The small addition saves a last level lost to rounding: 0.3 / 0.1 comes out just under
        // 3, and without it the level at 0.3 would be missing. Here it gives 3 + 1 = 4 levels.
        const int levels = static_cast<int>(std::floor((ZMax - ZMin) / DZ + 1e-9)) + 1;
        int written = 0;
        for (int k = 0; k < levels; ++k) {
            // Computed from k rather than by repeated addition, so rounding errors don't pile up
            // over many levels.
            const double z = ZMin + k * DZ;
            if (Method == 0)
                VMdlSlicerSliceAtZLevel(nullptr, Slicer, z, 0);
            else
                VPFreeObject(VMdlSlicerSliceAtZLevelCoverage(nullptr, Method, Slicer, z));
            VMdlSlicerOutputImageStruct *img = slc::MakeImage(Slicer, Method);
            if (img == nullptr)
                break;
            // A failed save is not counted but the loop goes on, and the file number stays tied to
            // the level k.
            written += VMdlSlicerSaveImage(img, slc::IndexedName(FileName, k).c_str()) ? 1 : 0;
            VMdlSlicerOutputImageFree(img);
        }
        return written;
    });
}

} // extern "C"

// ---- The boundary of volumetric models as models.
extern "C" MdlModelStruct *VMdlGetOuterBoundarySurfacesVModel(const VMdlVModelStruct *VModel)
{
    // Builds one linked list of models, in element order, for the caller to own. Each element
    // contributes its stored boundary if it has one, otherwise the boundary surfaces of its
    // trivariate. Boundaries shared by two elements are not sought out or removed.
    return vorn::GuardedEntry("VMdlGetOuterBoundarySurfacesVModel", [&]() -> MdlModelStruct * {
        if (VModel == nullptr || VModel->VolElements == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        MdlModelStruct *head = nullptr, *tail = nullptr;
        // Adds m at the end, or makes it the head of an empty list; null is ignored, so a failed
        // copy or conversion just leaves a gap.
        auto append = [&](MdlModelStruct *m) {
            if (m == nullptr)
                return;
            m->Pnext = nullptr;
            (tail == nullptr ? head : tail->Pnext) = m;
            tail = m;
        };
        // Advanced together with e in the loop header, so it stays the element's position even
        // when an element is skipped by continue.
        int index = 0;
        for (const VMdlVolumeElementStruct *e = VModel->VolElements; e != nullptr;
             e = e->Pnext, ++index) {
            if (e->BndrySrfs != nullptr) {
                const MdlModelStruct *b = VMdlGetBndryVElement(VModel, index);
                // Copied so that the returned list doesn't relink or share the model's own
                // boundary through Pnext.
                append(b != nullptr ? MdlModelCopy(b) : nullptr);
                continue;
            }
            CagdSrfStruct *srfs[6] = {};
            if (e->TV == nullptr || !TrivBndrySrfsFromTV(e->TV, srfs))
                continue;
            for (CagdSrfStruct *srf : srfs)
                if (srf != nullptr)
                    append(MdlModelNewFromSrf(srf));
        }
        // Reached with an empty list when no element yielded a boundary; the error is raised and
        // null returned.
        if (head == nullptr)
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return head;
    });
}
