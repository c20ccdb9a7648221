// Properties of volumetric models blended by the signed distance to each
// volume element's boundary, slices of them as images, and fields sampled
// into trivariates.
#include "vmdl_blend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/exception_guard.h"
#include "vmdl/solid_boundary.h"
#include "vp.h"

using vorn::vmdl::Triangle;

namespace vorn::vmdl::blending
{

// The ends of the domain are included, so an element gets 9 * 9 * 9 = 729 samples.
constexpr int kSamples = 9;       // property samples per direction of a domain
// Half the width of the transition: Weigh ramps from this distance outside a boundary to the same
// distance inside.
constexpr double kBlendFraction = 0.02; // of the model box's diagonal
// Bounds a slice to 4096 * 4096 * 4 bytes, 64 MiB of pixels.
constexpr int kMaxImageSide = 4096;

// A point of an element's volume with the properties evaluated there, both already divided by the
// weight.
struct Sample {
    double P[3];
    double Prop[3]; // three properties, or one in [0]
};

// What blending needs of one volume element, copied out of the model: the triangles answer
// distance and side, the samples and the colour supply the properties. Retrieve can therefore
// replace trivariates without disturbing it.
struct Element {
    std::vector<Triangle> Tris;
    std::vector<Sample> Samples;
    double Color[3]; // 0..1
    int Coords = 3;  // of its trivariate
};

} // namespace vorn::vmdl::blending

// Built by Prepare and released by VMdlBlendCoordPrepFree. VModel is borrowed and has to outlive
// this for Retrieve to rewrite it. Pt, Weights and Holds are scratch space overwritten by queries,
// so one instance must not serve two threads at once.
struct VMdlBlendInfoStruct {
    VMdlVModelStruct *VModel = nullptr;
    std::vector<vorn::vmdl::blending::Element> Elements;
    double Lo[3] = {0, 0, 0}, Hi[3] = {0, 0, 0};
    double Blend = 0.0;
    double OnBoundary = 0.0; // distances this small count as on the boundary
    // Set by VMdlBlendPropertiesPerPoint; the property functions receive weights but no point, so
    // they read it here.
    double Pt[3] = {0, 0, 0}; // the point being blended
    std::vector<double> Weights;
    std::vector<unsigned char> Holds; // per element, from VMdlBlendBoolTrivariates
};

namespace vorn::vmdl::blending
{

// The closest point of triangle ABC to P (Ericson, Real-Time Collision
// Detection 5.1.5), returned as its squared distance.
double TriangleDistance2(const double *P, const Triangle &T)
{
    const double *a = T.P[0].data(), *b = T.P[1].data(), *c = T.P[2].data();
    double ab[3], ac[3], ap[3];
    for (int i = 0; i < 3; ++i) {
        ab[i] = b[i] - a[i];
        ac[i] = c[i] - a[i];
        ap[i] = P[i] - a[i];
    }
    auto dot = [](const double *u, const double *v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    auto dist2 = [&](const double *q) {
        return (P[0] - q[0]) * (P[0] - q[0]) + (P[1] - q[1]) * (P[1] - q[1]) +
               (P[2] - q[2]) * (P[2] - q[2]);
    };
    auto at = [&](double v, double w) {
        double q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = a[i] + v * ab[i] + w * ac[i];
        return dist2(q);
    };
    // The dot products tell which feature of the triangle is nearest; corners and edges are ruled
    // out before the interior. For A (0,0,0), B (2,0,0), C (0,2,0) and P (1,-1,0), d1 = 2, d2 =
    // -2, d3 = -2 and d4 = -2.
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0.0 && d2 <= 0.0)
        return dist2(a);
    double bp[3], cp[3];
    for (int i = 0; i < 3; ++i) {
        bp[i] = P[i] - b[i];
        cp[i] = P[i] - c[i];
    }
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0.0 && d4 <= d3)
        return dist2(b);
    // vc is not positive when P projects beyond edge AB, and d1 - d3 is the squared length of AB.
    // In the example vc = -8 and v = 2 / 4 = 0.5, so the nearest point is (1, 0, 0) and the result
    // 1.
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
        return at(d1 / (d1 - d3), 0.0);
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0.0 && d5 <= d6)
        return dist2(c);
    // The same test for edge AC, with w as the fraction from A to C.
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
        return at(0.0, d2 / (d2 - d6));
    // The same test for edge BC; w runs from B to C, so the weight of B is 1 - w.
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return at(1.0 - w, w);
    }
    // P projects into the face, and va, vb and vc scaled to sum 1 are the barycentric coordinates
    // of the nearest point.
    const double denom = 1.0 / (va + vb + vc);
    return at(vb * denom, vc * denom);
}

// Inside by the parity of the faces above P along z; P is nudged off the
// symmetry of regular meshes.
bool Inside(const Element &E, const double *P)
{
    const double x = P[0] + 1.37e-9, y = P[1] + 0.91e-9;
    int crossings = 0;
    for (const Triangle &t : E.Tris) {
        // Twice the signed area of the triangle seen along z. A face standing parallel to z
        // projects to a line, cannot be crossed once by the ray, and would divide by zero below.
        const double d = (t.P[1][0] - t.P[0][0]) * (t.P[2][1] - t.P[0][1]) -
                         (t.P[2][0] - t.P[0][0]) * (t.P[1][1] - t.P[0][1]);
        if (d == 0.0)
            continue;
        const double b1 = ((x - t.P[0][0]) * (t.P[2][1] - t.P[0][1]) -
                           (t.P[2][0] - t.P[0][0]) * (y - t.P[0][1])) /
                          d;
        const double b2 = ((t.P[1][0] - t.P[0][0]) * (y - t.P[0][1]) -
                           (x - t.P[0][0]) * (t.P[1][1] - t.P[0][1])) /
                          d;
        const double b0 = 1.0 - b1 - b2;
        // Borders count as hits, so a ray through a shared edge would count both faces and spoil
        // the parity; the nudge of x and y is there to keep rays off such edges.
        if (b0 < 0.0 || b1 < 0.0 || b2 < 0.0)
            continue;
        // Interpolates the face's z above (x, y) and adds 1 if it is strictly higher than P. An
        // odd total means inside, which presumes a closed boundary.
        crossings += b0 * t.P[0][2] + b1 * t.P[1][2] + b2 * t.P[2][2] > P[2];
    }
    return crossings % 2 == 1;
}

// The distance from P to E's boundary, negative outside; In tells the side
// also where the distance is 0.
double SignedDistance(const Element &E, const double *P, bool &In)
{
    // Without triangles the distance stays infinite and the point counts as outside, which Weigh
    // turns into a weight of 0. The root is taken once, after the minimum of the squares is known.
    double best = HUGE_VAL;
    for (const Triangle &t : E.Tris)
        best = std::min(best, TriangleDistance2(P, t));
    const double d = std::sqrt(best);
    In = Inside(E, P);
    return In ? d : -d;
}

// Fills Out from one element. The triangles come from its boundary surfaces if it has them, else
// from its trivariate, but the samples need the trivariate in both cases, so an element without
// one fails.
bool BuildElement(VMdlVModelStruct *VModel, int Index, const VMdlVolumeElementStruct *VE,
                  Element &Out)
{
    // A holder borrowing the element's volume (or boundary model).
    VPObjectStruct *holder = nullptr;
    if (VE->BndrySrfs != nullptr) {
        MdlModelStruct *b = VMdlGetBndryVElement(VModel, Index);
        if (b == nullptr)
            return false;
        holder = VPAllocObject(nullptr, VP_OBJ_MODEL, nullptr);
        if (holder != nullptr)
            holder->U.Mdls = b;
    } else if (VE->TV != nullptr) {
        holder = VPAllocObject(nullptr, VP_OBJ_TRIVAR, nullptr);
        if (holder != nullptr)
            holder->U.Trivars = VE->TV;
    }
    if (holder == nullptr)
        return false;
    // Pnext chains would be walked by the converter: the element alone.
    const bool ok = vorn::vmdl::SolidBoundaryTriangles(holder, 1e-3, Out.Tris);
    // The trivariate still belongs to the element, so the holder lets go of it before being freed.
    holder->U.Trivars = nullptr;
    VPFreeObject(holder);
    if (!ok || VE->TV == nullptr)
        return false;
    const TrivTVStruct *tv = VE->TV;
    Out.Coords = CAGD_NUM_OF_PT_COORD(tv->PType);
    int r = 255, g = 255, b = 255;
    // The trivariate's own colour wins over the element's; with neither, the element is white.
    if (!AttrIDGetRGBColor(tv->Attr, &r, &g, &b) && !AttrIDGetRGBColor(VE->Attr, &r, &g, &b))
        r = g = b = 255;
    Out.Color[0] = r / 255.0;
    Out.Color[1] = g / 255.0;
    Out.Color[2] = b / 255.0;
    double dom[6];
    if (!TrivTVDomain(tv, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]))
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
    for (int k = 0; k < kSamples; ++k)
        for (int j = 0; j < kSamples; ++j)
            for (int i = 0; i < kSamples; ++i) {
                const int idx[3] = {i, j, k};
                double t[3];
                // Even steps from one end of the domain to the other: over 0..1, index 4 gives 4 /
                // 8 = 0.5.
                for (int d = 0; d < 3; ++d)
                    t[d] = dom[2 * d] + (dom[2 * d + 1] - dom[2 * d]) * idx[d] / (kSamples - 1);
                const double *p = TrivTVEval(tv, t[0], t[1], t[2]);
                if (p == nullptr)
                    return false;
                // Rational points come weight first, others from x on.
                const double w = rational && p[0] != 0.0 ? p[0] : 1.0;
                const double *xyz = rational ? p + 1 : p;
                Sample s{};
                for (int c = 0; c < 3; ++c) {
                    s.P[c] = xyz[c] / w;
                    // Coordinates from the fourth on are the properties, and absent ones read as
                    // 0. With Coords = 4, Prop[0] is the fourth coordinate while Prop[1] and
                    // Prop[2] are 0.
                    s.Prop[c] = c + 4 <= Out.Coords ? xyz[c + 3] / w : 0.0;
                }
                Out.Samples.push_back(s);
            }
    return true;
}

// Linear scan of the element's samples; on a tie the earlier one stays. There is no interpolation,
// so a property changes in steps within an element. The result points into E.Samples and is null
// if that is empty.
const Sample *Nearest(const Element &E, const double *P)
{
    const Sample *best = nullptr;
    double bestD = HUGE_VAL;
    for (const Sample &s : E.Samples) {
        const double d = (s.P[0] - P[0]) * (s.P[0] - P[0]) + (s.P[1] - P[1]) * (s.P[1] - P[1]) +
                         (s.P[2] - P[2]) * (s.P[2] - P[2]);
        if (d < bestD) {
            bestD = d;
            best = &s;
        }
    }
    return best;
}

// The result belongs to the caller. One element that cannot be built discards the whole, so
// Elements keeps the same order and count as the model's list.
VMdlBlendInfoStruct *Prepare(VMdlVModelStruct *VModel)
{
    if (VModel == nullptr || VModel->VolElements == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    auto *info = new VMdlBlendInfoStruct;
    info->VModel = VModel;
    int index = 0;
    for (const VMdlVolumeElementStruct *e = VModel->VolElements; e != nullptr;
         e = e->Pnext, ++index) {
        Element el;
        if (!BuildElement(VModel, index, e, el)) {
            delete info;
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        info->Elements.push_back(std::move(el));
    }
    // The first box found seeds the limits; starting from the zeros in Lo and Hi would stretch the
    // box to the origin.
    bool first = true;
    for (const Element &el : info->Elements) {
        double lo[3], hi[3];
        if (!vorn::vmdl::TrianglesBox(el.Tris, lo, hi))
            continue;
        for (int c = 0; c < 3; ++c) {
            info->Lo[c] = first ? lo[c] : std::min(info->Lo[c], lo[c]);
            info->Hi[c] = first ? hi[c] : std::max(info->Hi[c], hi[c]);
        }
        first = false;
    }
    // For a box diagonal of 10, Blend is 0.2 and OnBoundary is 1e-9 * 0.2 / 0.02 = 1e-8, a
    // billionth of the diagonal.
    info->Blend = kBlendFraction * std::hypot(info->Hi[0] - info->Lo[0],
                                              info->Hi[1] - info->Lo[1],
                                              info->Hi[2] - info->Lo[2]);
    info->OnBoundary = 1e-9 * info->Blend / kBlendFraction;
    // Sized here because VMdlBlendPropertiesPerPoint hands the raw array to the distance function,
    // which writes one weight per element.
    info->Weights.assign(info->Elements.size(), 0.0);
    info->Holds.assign(info->Elements.size(), 0);
    return info;
}

// Weights must have room for one value per element. Returns the element count, or 0 with zeroed
// weights for a point that no element holds.
int Weigh(VMdlBlendInfoStruct *Info, const double *P, double *Weights)
{
    const int n = static_cast<int>(Info->Elements.size());
    double sum = 0.0;
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        bool in = false;
        const double d = SignedDistance(Info->Elements[i], P, in);
        // A point on an element's boundary belongs to it.
        inside = inside || in || std::fabs(d) <= Info->OnBoundary;
        // Smooth step over the blend band. With Blend = 0.2, a point 0.1 inside one element has t
        // = 0.75 and weight 0.84375; 0.1 outside its neighbour gives t = 0.25 and 0.15625. On a
        // boundary the weight is 0.5.
        const double t = std::clamp((d + Info->Blend) / (2.0 * Info->Blend), 0.0, 1.0);
        Weights[i] = t * t * (3.0 - 2.0 * t);
        sum += Weights[i];
    }
    // A point near the model but outside it may have positive weights; the flag makes sure
    // blending does not spill past the outer surface.
    if (!inside || sum <= 0.0) {
        std::fill(Weights, Weights + n, 0.0);
        return 0;
    }
    // Normalised to sum 1, so that a property equal in the elements involved passes through
    // unchanged.
    for (int i = 0; i < n; ++i)
        Weights[i] /= sum;
    return n;
}

// Blends the elements' Count properties, read by Read(element, sample).
template <class Read>
int Blend(VMdlBlendInfoStruct *Info, const double *Weights, double *Props, int Count, Read Get)
{
    // Props is cleared first because the elements' shares are added up in it. The samples are
    // looked up at Info->Pt, so that must already hold the point the weights were computed for.
    for (int c = 0; c < Count; ++c)
        Props[c] = 0.0;
    for (size_t i = 0; i < Info->Elements.size(); ++i) {
        // Saves the sample scan for elements out of reach of the point.
        if (Weights[i] == 0.0)
            continue;
        const Sample *s = Nearest(Info->Elements[i], Info->Pt);
        if (s == nullptr)
            continue;
        for (int c = 0; c < Count; ++c)
            Props[c] += Weights[i] * Get(Info->Elements[i], *s, c);
    }
    return Count;
}

// Clamping first keeps the rounded value within 0..255; 0.5 becomes 127.5 and rounds to 128.
unsigned char ToByte(double V)
{
    return static_cast<unsigned char>(std::lround(std::clamp(V, 0.0, 1.0) * 255.0));
}

// Shared body of the vector fields. With a null In or Out it only reports the number of values,
// and does so before touching Info; Retrieve relies on this to size its result.
int FieldOf(VMdlBlendInfoStruct *Info, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out,
            VMdlBlendPropFuncType Prop, int Count)
{
    if (In == nullptr || Out == nullptr)
        return Count;
    // CagdCoerceToE3 takes one array per coordinate and an index. Pointing slot c at Coords[c] and
    // passing index 0 presents the single point in that form.
    double *slots[CAGD_MAX_PT_SIZE];
    auto *coords = const_cast<double *>(In->Coords);
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        slots[c] = coords + c;
    double p[3];
    CagdCoerceToE3(p, slots, 0, In->PtType);
    double props[CAGD_MAX_PT_COORD] = {};
    // The return value is not needed: outside the model props stays zero, so the field is zero
    // there.
    VMdlBlendPropertiesPerPoint(Info, p, props, VMdlBlendComputeDistCoordinates, Prop);
    std::memset(Out->Coords, 0, sizeof(Out->Coords));
    // A non-rational point keeps its values from index 1 on, leaving the weight slot at 0.
    Out->PtType = CAGD_MAKE_PT_TYPE(FALSE, Count);
    for (int c = 0; c < Count; ++c)
        Out->Coords[c + 1] = props[c];
    return Count;
}

// With AsTV, samples the field on a regular grid over the model's box into a new trivariate owned
// by the caller. Otherwise appends the field to the elements' own trivariates and returns the
// first one, which stays with the model.
TrivTVStruct *Retrieve(VMdlBlendInfoStruct *Info, int Resolution, bool AsTV,
                       VMdlEncVectorFieldFuncType Field)
{
    const int n = Field != nullptr ? Field(Info, nullptr, nullptr) : 0;
    // Rewriting needs three coordinates for the position, so it leaves room for three fewer
    // values. Resolution matters for the grid alone, where at least 2 is needed because the step
    // divides by Resolution - 1.
    if (Info == nullptr || n < 1 || n > CAGD_MAX_PT_COORD - (AsTV ? 0 : 3) ||
        (AsTV && (Resolution < 2 || Resolution > 256))) {
        VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    CagdCtlPtStruct in{}, out{};
    in.PtType = CAGD_PT_E3_TYPE;
    if (AsTV) {
        TrivTVStruct *tv = TrivBspTVNew(Resolution, Resolution, Resolution, 2, 2, 2,
                                        CAGD_MAKE_PT_TYPE(FALSE, n));
        if (tv == nullptr)
            return nullptr;
        for (int k = 0; k < Resolution; ++k)
            for (int j = 0; j < Resolution; ++j)
                for (int i = 0; i < Resolution; ++i) {
                    const int idx[3] = {i, j, k};
                    for (int c = 0; c < 3; ++c)
                        in.Coords[c + 1] =
                            Info->Lo[c] + (Info->Hi[c] - Info->Lo[c]) * idx[c] / (Resolution - 1);
                    Field(Info, &in, &out);
                    const int p = TRIV_MESH_UVW(tv, i, j, k);
                    // The control points carry just the field's values; positions are implied by
                    // the grid over Lo..Hi.
                    for (int c = 0; c < n; ++c)
                        tv->Points[c + 1][p] = out.Coords[c + 1];
                }
        return tv;
    }
    // Rewrite every element's trivariate; the fields are read from the
    // blending information made before, so the order does not matter.
    for (VMdlVolumeElementStruct *e = Info->VModel->VolElements; e != nullptr; e = e->Pnext) {
        TrivTVStruct *old = e->TV;
        if (old == nullptr)
            continue;
        // Working on a copy leaves the element's trivariate in place until the new one is
        // complete. Elements already handled before a failed allocation keep their new trivariate.
        TrivTVStruct *tv = TrivTVCopy(old);
        if (tv == nullptr)
            return nullptr;
        // Replace the point arrays by ones of the wider type.
        const int count = old->UVPlane * old->WLength;
        for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c) {
            VornFree(tv->Points[c]);
            tv->Points[c] = nullptr;
        }
        // Three position coordinates followed by the n field values, without weights, so Points[0]
        // stays null. With n = 3 the values go to Points[4] to Points[6].
        tv->PType = CAGD_MAKE_PT_TYPE(FALSE, 3 + n);
        bool ok = true;
        for (int c = 1; c <= 3 + n; ++c) {
            tv->Points[c] = static_cast<double *>(VornMalloc(sizeof(double) * count));
            ok = ok && tv->Points[c] != nullptr;
        }
        for (int p = 0; ok && p < count; ++p) {
            double e3[3];
            CagdCoerceToE3(e3, old->Points, p, old->PType);
            // The control point itself is both stored as the position and used as the place where
            // the field is evaluated.
            for (int c = 0; c < 3; ++c)
                in.Coords[c + 1] = tv->Points[c + 1][p] = e3[c];
            Field(Info, &in, &out);
            for (int c = 0; c < n; ++c)
                tv->Points[c + 4][p] = out.Coords[c + 1];
        }
        if (!ok) {
            TrivTVFree(tv);
            return nullptr;
        }
        e->TV = tv;
        TrivTVFree(old);
    }
    // Prepare refuses a model without elements, so there is a first one to read.
    return Info->VModel->VolElements->TV;
}

} // namespace vorn::vmdl::blending

namespace bld = vorn::vmdl::blending;

extern "C" {

VMdlBlendInfoStruct *VMdlBlendCoordPrep(const VMdlParamsStruct * /*Params*/, VMdlVModelStruct *VModel)
{
    return vorn::GuardedEntry("VMdlBlendCoordPrep", [&] { return bld::Prepare(VModel); });
}

// Releases the blending data; the model it was prepared from is left alone.
void VMdlBlendCoordPrepFree(VMdlBlendInfoStruct *Info)
{
    vorn::GuardedEntry("VMdlBlendCoordPrepFree", [&] { delete Info; });
}

// Returns how many elements contain Pt and leaves a flag per element in Info->Holds. This is the
// plain parity test, without the boundary tolerance that Weigh applies.
int VMdlBlendBoolTrivariates(VMdlBlendInfoStruct *Info, const double *Pt, int /*Mode*/)
{
    return vorn::GuardedEntry("VMdlBlendBoolTrivariates", [&]() -> int {
        if (Info == nullptr || Pt == nullptr)
            return 0;
        int holds = 0;
        for (size_t i = 0; i < Info->Elements.size(); ++i) {
            Info->Holds[i] = bld::Inside(Info->Elements[i], Pt);
            holds += Info->Holds[i];
        }
        return holds;
    });
}

// The default distance function: it can be passed as Dist to the per-point and slice functions.
int VMdlBlendComputeDistCoordinates(VMdlBlendInfoStruct *Info, const double *Pt, double *Weights)
{
    return vorn::GuardedEntry("VMdlBlendComputeDistCoordinates", [&]() -> int {
        if (Info == nullptr || Pt == nullptr || Weights == nullptr)
            return 0;
        return bld::Weigh(Info, Pt, Weights);
    });
}

// Runs Dist for the weights, then Prop to combine the properties. Props must hold
// CAGD_MAX_PT_COORD values, as that many are cleared whatever Prop writes. Returns 0 when Dist
// finds no element at the point, otherwise what Prop returns.
int VMdlBlendPropertiesPerPoint(VMdlBlendInfoStruct *Info, const double *Pt, double *Props,
                                VMdlBlendDistFuncType Dist, VMdlBlendPropFuncType Prop)
{
    return vorn::GuardedEntry("VMdlBlendPropertiesPerPoint", [&]() -> int {
        if (Info == nullptr || Pt == nullptr || Props == nullptr || Dist == nullptr ||
            Prop == nullptr)
            return 0;
        std::fill(Props, Props + CAGD_MAX_PT_COORD, 0.0);
        // Stored before Prop runs, since the default property functions find their samples from
        // Info->Pt.
        std::copy(Pt, Pt + 3, Info->Pt);
        if (Dist(Info, Pt, Info->Weights.data()) == 0)
            return 0;
        return Prop(Info, Info->Weights.data(), Props);
    });
}

// Called with neither weights nor properties, it answers with the point type of its result, even
// for a null Info. That query has to be tested before the null check, which would return 0 for it.
int VMdlBlendDflt3DPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                    double *Props)
try {
    if (Weights == nullptr && Props == nullptr)
        return CAGD_PT_E3_TYPE;
    if (Info == nullptr || Weights == nullptr || Props == nullptr)
        return 0;
    return vorn::GuardedEntry("VMdlBlendDflt3DPropertyFunction", [&] {
        return bld::Blend(Info, Weights, Props, 3,
                     [](const bld::Element &, const bld::Sample &S, int C) { return S.Prop[C]; });
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// As the 3D function, but it blends the first property alone and reports a one-coordinate type.
int VMdlBlendDflt1DPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                    double *Props)
try {
    if (Weights == nullptr && Props == nullptr)
        return CAGD_PT_E1_TYPE;
    if (Info == nullptr || Weights == nullptr || Props == nullptr)
        return 0;
    return vorn::GuardedEntry("VMdlBlendDflt1DPropertyFunction", [&] {
        return bld::Blend(Info, Weights, Props, 1,
                     [](const bld::Element &, const bld::Sample &S, int) { return S.Prop[0]; });
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Blends the elements' colours in 0..1. The colour is constant within an element, so it varies
// only where weights overlap.
int VMdlBlendDfltRGBPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                     double *Props)
try {
    if (Weights == nullptr && Props == nullptr)
        return CAGD_PT_E3_TYPE;
    if (Info == nullptr || Weights == nullptr || Props == nullptr)
        return 0;
    return vorn::GuardedEntry("VMdlBlendDfltRGBPropertyFunction", [&] {
        return bld::Blend(Info, Weights, Props, 3,
                     [](const bld::Element &E, const bld::Sample &, int C) { return E.Color[C]; });
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Renders the model at height Z, one PerPoint call per pixel. The image struct and its pixel
// buffer are two separate VornMalloc blocks that pass to the caller.
VMdlSlicerOutputImageStruct *VMdlBlendPropertiesSlice(VMdlBlendInfoStruct *Info, double Z,
                                                      const int Size[2],
                                                      VMdlBlendDistFuncType Dist,
                                                      VMdlBlendPropFuncType Prop,
                                                      VMdlBlendPerPointFuncType PerPoint,
                                                      int Alpha)
{
    return vorn::GuardedEntry("VMdlBlendPropertiesSlice", [&]() -> VMdlSlicerOutputImageStruct * {
        if (Info == nullptr || Size == nullptr || Size[0] < 1 || Size[1] < 1 ||
            Size[0] > bld::kMaxImageSide || Size[1] > bld::kMaxImageSide || Dist == nullptr ||
            Prop == nullptr || PerPoint == nullptr) {
            VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
        const int w = Size[0], h = Size[1];
        auto *img = static_cast<VMdlSlicerOutputImageStruct *>(
            VornMalloc(sizeof(VMdlSlicerOutputImageStruct)));
        if (img == nullptr)
            return nullptr;
        img->Width = w;
        img->Height = h;
        img->RGBA = static_cast<unsigned char *>(VornMalloc(static_cast<size_t>(w) * h * 4));
        if (img->RGBA == nullptr) {
            VornFree(img);
            return nullptr;
        }
        const unsigned char alpha = static_cast<unsigned char>(std::clamp(Alpha, 0, 255));
        double props[CAGD_MAX_PT_COORD];
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Pixels are sampled at their centres: 4 pixels over 0..8 sit at 1, 3, 5 and 7.
                // Row 0 is at the low y end of the box.
                const double p[3] = {Info->Lo[0] + (i + 0.5) * (Info->Hi[0] - Info->Lo[0]) / w,
                                     Info->Lo[1] + (j + 0.5) * (Info->Hi[1] - Info->Lo[1]) / h, Z};
                unsigned char *px = img->RGBA + (static_cast<size_t>(j) * w + i) * 4;
                const int n = PerPoint(Info, p, props, Dist, Prop);
                // No element here: the pixel becomes transparent black whatever Alpha is.
                if (n == 0) {
                    std::memset(px, 0, 4);
                    continue;
                }
                // Fewer than three values give a grey pixel from the first one.
                for (int c = 0; c < 3; ++c)
                    px[c] = bld::ToByte(props[n >= 3 ? c : 0]);
                px[3] = alpha;
            }
        return img;
    });
}

// Info is an untyped pointer to suit the field callback and must be a VMdlBlendInfoStruct.
int VMdlEncDflt3DVectorField(void *Info, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out)
{
    return vorn::GuardedEntry("VMdlEncDflt3DVectorField", [&] {
        return bld::FieldOf(static_cast<VMdlBlendInfoStruct *>(Info), In, Out,
                       VMdlBlendDflt3DPropertyFunction, 3);
    });
}

int VMdlEncDflt1DVectorField(void *Info, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out)
{
    return vorn::GuardedEntry("VMdlEncDflt1DVectorField", [&] {
        return bld::FieldOf(static_cast<VMdlBlendInfoStruct *>(Info), In, Out,
                       VMdlBlendDflt1DPropertyFunction, 1);
    });
}

int VMdlEncDfltRGBVectorField(void *Info, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out)
{
    return vorn::GuardedEntry("VMdlEncDfltRGBVectorField", [&] {
        return bld::FieldOf(static_cast<VMdlBlendInfoStruct *>(Info), In, Out,
                       VMdlBlendDfltRGBPropertyFunction, 3);
    });
}

// A nonzero AsTV asks for a new grid trivariate; zero rewrites the model's own volumes and ignores
// Resolution.
TrivTVStruct *VMdlEncRetrieveProperties(VMdlBlendInfoStruct *Info, int Resolution, int AsTV,
                                        int /*Reserved1*/, VMdlEncVectorFieldFuncType Field,
                                        int /*Reserved2*/)
{
    return vorn::GuardedEntry("VMdlEncRetrieveProperties",
                              [&] { return bld::Retrieve(Info, Resolution, AsTV != 0, Field); });
}

} // extern "C"
