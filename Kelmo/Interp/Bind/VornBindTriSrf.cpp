// Triangular Bezier, B-spline and Gregory surfaces from point lists, and
// their points, normals and derivatives.
#include "VornBindTriSrf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "trng.h"

namespace
{

using VornTriSrfPtr = VornOwned<TrngTriangSrfStruct>;

// Control points, plain points and vectors can be mixed in one list, because VornBindPointSlots
// later brings each to the common point type.
bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR ||
           Obj->ObjType == VP_OBJ_CTLPT;
}

// The mesh of a triangular surface of kind GType from the points of PtList
// (in the kernel's mesh order); null with Error set when the list does not
// fit. The list is read, not coerced in place: it belongs to the script.
VornTriSrfPtr TriSrfFromPoints(const VPObjectStruct *PtList, int Length, int Order,
                               TrngGeomType GType, std::string &Error)
{
    const std::vector<VPObjectStruct *> points = VornBindListMembers(PtList);
    for (const VPObjectStruct *p : points)
        if (!IsPointLike(p)) {
            Error = "Non point object found in list";
            return nullptr;
        }
    // This comes before the count check, so a single point is reported as too few even for length
    // 1, whose triangle has exactly one.
    if (points.size() < 2) {
        Error = "Less than 2 points";
        return nullptr;
    }
    // A triangle with Length points on a side holds Length * (Length + 1) / 2 of them: length 4
    // needs 10, or 13 for Gregory with its three extra points. A length below 1 gives -1, which no
    // list size can equal. The wide type keeps a large length from overflowing the product.
    const long long want = Length < 1 ? -1
                                      : static_cast<long long>(Length) * (Length + 1) / 2 +
                                            (GType == TRNG_TRISRF_GREGORY_TYPE ? 3 : 0);
    if (static_cast<long long>(points.size()) != want) {
        Error = "Mismatch in number of vertices";
        return nullptr;
    }
    // E1 is the starting type, from which the kernel finds one type that fits all the points.
    const CagdPointType pType = VPCoerceCommonSpace(PtList, CAGD_PT_E1_TYPE);
    if (pType == CAGD_PT_NONE) {
        // No reason is known here, so the caller's message is printed with an empty one.
        Error = "";
        return nullptr;
    }
    VornTriSrfPtr triSrf;
    switch (GType) {
    case TRNG_TRISRF_BEZIER_TYPE:
        triSrf.reset(TrngBzrTriSrfNew(Length, pType));
        break;
    case TRNG_TRISRF_BSPLINE_TYPE:
        triSrf.reset(TrngBspTriSrfNew(Length, Order, pType));
        break;
    case TRNG_TRISRF_GREGORY_TYPE:
        triSrf.reset(TrngGrgTriSrfNew(Length, pType));
        break;
    default:
        Error = "Bezier, Bspline or Gregory trisrf expected";
        return nullptr;
    }
    if (!triSrf) {
        Error = "";
        return nullptr;
    }
    // Slot 0 holds the weight and exists only for rational types. An E3 mesh fills slots 1 to 3, a
    // P3 mesh 0 to 3.
    const int first = CAGD_IS_RATIONAL_PT(pType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(pType);
    double slots[CAGD_MAX_PT_SIZE];
    for (size_t j = 0; j < points.size(); ++j) {
        VornBindPointSlots(points[j], pType, slots);
        // The mesh stores each coordinate in its own array, so the axis is the first index and the
        // point the second.
        for (int c = first; c <= last; ++c)
            triSrf->Points[c][j] = slots[c];
    }
    return triSrf;
}

// Shared by the Bezier and Gregory constructors. Length is also passed as the order, which has no
// effect because only the B-spline case reads it.
VPObjectStruct *TriSrfWithoutKnots(const char *Name, const double *Length,
                                   const VPObjectStruct *PtList, TrngGeomType GType)
{
    std::string error;
    const int length = VornBindRound(*Length);
    VornTriSrfPtr triSrf = TriSrfFromPoints(PtList, length, length, GType, error);
    if (!triSrf) {
        VornNonFatalError("%s: Ctl mesh, %s, empty object result.\n", Name, error.c_str());
        return nullptr;
    }
    // release() hands the surface to the new object, so the smart pointer must not free it as
    // well.
    return VPGenTRISRFObject(triSrf.release());
}

// Reports the error itself, so callers just return null. The tolerance admits rounded input: three
// times 0.333333 misses one by 0.000001 and passes, but three times 0.333 misses by 0.001 and
// fails.
bool SumsToOne(double U, double V, double W)
{
    if (std::fabs(U + V + W - 1.0) < 1e-5)
        return true;
    VornNonFatalError("Barycentric coordinates of triangular surface must sum to one");
    return false;
}

} // namespace

VPObjectStruct *GenBezierTriSrfObject(const double *Length, VPObjectStruct *PtList)
{
    return TriSrfWithoutKnots("TSBEZIER", Length, PtList, TRNG_TRISRF_BEZIER_TYPE);
}

VPObjectStruct *GenGregoryTriSrfObject(const double *Length, VPObjectStruct *PtList)
{
    return TriSrfWithoutKnots("TSGREGORY", Length, PtList, TRNG_TRISRF_GREGORY_TYPE);
}

// Builds the mesh first, then reads and checks the knots, and copies them in last. Any failure on
// the way returns null, and the owning pointer frees the partly built surface.
VPObjectStruct *GenBsplineTriSrfObject(const double *Length, const double *Order,
                                       VPObjectStruct *PtList, VPObjectStruct *KnotList)
{
    const int length = VornBindRound(*Length);
    const int order = VornBindRound(*Order);
    std::string error;
    // The mesh is checked against the length before the order: a mesh that
    // does not fit reports that first. An order above the length is refused
    // before the kernel is asked for such a patch.
    VornTriSrfPtr triSrf = TriSrfFromPoints(PtList, length, std::min(order, length),
                                            TRNG_TRISRF_BSPLINE_TYPE, error);
    if (!triSrf) {
        VornNonFatalError("TSBSPLINE: Ctl mesh, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    if (length < order) {
        VornNonFatalError("TBSPLINE: TriSrf mesh length smaller than order.");
        return nullptr;
    }
    // Goes in as the mesh length and comes back as the number of knots.
    int count = length;
    std::vector<double> knots;
    if (!GetKnotVector(KnotList, order, count, knots, error, true)) {
        VornNonFatalError("TSBSPLINE: Knot vector, %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    // Length 4 with order 3 needs 7 knots. The test must precede the copy, which writes into the
    // surface's own knot array; that array was made for this order, since an order above the
    // length was refused earlier.
    if (count != order + length) {
        VornNonFatalError("Wrong knot vector length");
        return nullptr;
    }
    std::copy(knots.begin(), knots.end(), triSrf->KnotVector);
    return VPGenTRISRFObject(triSrf.release());
}

// Returns a control point of the surface's own point type, so a rational surface gives a rational
// point.
VPObjectStruct *EvalTriSrfObject(VPObjectStruct *TriSrf, const double *U, const double *V,
                                 const double *W)
{
    if (!SumsToOne(*U, *V, *W))
        return nullptr;
    const TrngTriangSrfStruct *t = TriSrf->U.TriSrfs;
    double coords[CAGD_MAX_PT_SIZE] = {};
    if (!TrngTriSrfEvalToData(t, *U, *V, *W, coords))
        return nullptr;
    return VPGenCTLPTObject(t->PType, coords);
}

// W serves only the sum check; the kernel takes U and V, which already fix the third coordinate.
VPObjectStruct *NormalTriSrfObject(VPObjectStruct *TriSrf, const double *U, const double *V,
                                   const double *W)
{
    if (!SumsToOne(*U, *V, *W))
        return nullptr;
    double n[3];
    if (!TrngTriSrfNrmlToData(TriSrf->U.TriSrfs, *U, *V, n))
        return nullptr;
    return VPGenVECObject(&n[0], &n[1], &n[2]);
}

// Dir is rounded and cast to the kernel's direction type with no range check here, and a null
// derivative is returned as null.
VPObjectStruct *DeriveTriSrfObject(VPObjectStruct *TriSrf, const double *Dir)
{
    TrngTriangSrfStruct *d =
        TrngTriSrfDerive(TriSrf->U.TriSrfs, static_cast<CagdSrfDirType>(VornBindRound(*Dir)));
    return d != nullptr ? VPGenTRISRFObject(d) : nullptr;
}
