/*
 * Compares two geometry objects and answers with an empty string when they match, or with a short
 * text telling the first difference found. The entry point rejects missing objects and unequal
 * types, then picks a comparison by the object's type: list objects recurse into their members,
 * linked records go pair by pair through one chain walker, and polygons and voxel grids have their
 * own comparisons. One absolute tolerance is handed down to the comparisons of numbers, while
 * texts, instance names and voxel bytes must agree exactly. Order counts throughout, so the same
 * records in another order are a difference.
 */
#include "RoundTripCompare.h"

#include <cmath>
#include <cstring>

#include "cagd.h"
#include "mdl.h"
#include "mvar.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"
#include "vmdl.h"

namespace
{

bool Close(double A, double B, double Eps)
{
    // The plain equality comes first because two equal infinities differ by NaN, which fails the
    // tolerance test. Two NaNs count as a match. The tolerance is absolute: with Eps 0.01, 1000
    // and 1000.02 differ, however small that is relative to the values.
    return A == B || std::fabs(A - B) <= Eps || (std::isnan(A) && std::isnan(B));
}

bool CloseArray(const double *A, const double *B, int Count, double Eps)
{
    for (int i = 0; i < Count; i++)
        if (!Close(A[i], B[i], Eps))
            return false;
    return true;
}

// A chain of records, each pair by Same; "" or the first record that differs.
template <typename T, typename SameFn>
std::string CompareChain(const T *A, const T *B, SameFn Same, const char *What)
{
    int index = 0;
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext, index++)
        if (!Same(A, B))
            return std::string(What) + " " + std::to_string(index) + " differs";
    // At least one chain has ended here. With lengths 2 and 3 both pairs are compared first, so a
    // differing record is reported before the unequal length; two empty chains match.
    if (A != nullptr || B != nullptr)
        return std::string("a chain of ") + What + "s of another length";
    return "";
}

// Vertex lists may be rings or null-ended chains.
template <typename T>
const T *NextInList(const T *Item, const T *First)
{
    // Turns the closing link of a ring into null, so callers need one end test for both forms.
    // First must be the item the walk began at, or a ring would be walked forever.
    return Item->Pnext == First ? nullptr : Item->Pnext;
}

// Only vertex positions and counts are compared, not normals or other vertex data. A ring that
// starts at another of its vertices is reported as moved, even if its outline is the same.
std::string ComparePolygons(const VPPolygonStruct *A, const VPPolygonStruct *B, double Eps)
{
    // The heads are kept because A and B advance, and the ring test needs the starting item.
    const VPPolygonStruct *firstA = A, *firstB = B;
    int index = 0;
    for (; A != nullptr && B != nullptr; A = NextInList(A, firstA), B = NextInList(B, firstB), index++) {
        const VPVertexStruct *va = A->PVertex, *vb = B->PVertex;
        int vertex = 0;
        for (; va != nullptr && vb != nullptr;
             va = NextInList(va, A->PVertex), vb = NextInList(vb, B->PVertex), vertex++)
            if (!CloseArray(va->Coord, vb->Coord, 3, Eps))
                return "polygon " + std::to_string(index) + ", vertex " + std::to_string(vertex) +
                       " moved";
        if (va != nullptr || vb != nullptr)
            return "polygon " + std::to_string(index) + " has another number of vertices";
    }
    if (A != nullptr || B != nullptr)
        return "another number of polygons";
    return "";
}

std::string CompareVoxels(const VMdlVoxelVModelStruct *A, const VMdlVoxelVModelStruct *B, double Eps)
{
    return CompareChain(
        A, B,
        [Eps](const VMdlVoxelVModelStruct *X, const VMdlVoxelVModelStruct *Y) {
            // Equal sizes and pixel types must be established first: the byte count below is taken
            // from X alone and then used to read Y's data too.
            if (X->PixelType != Y->PixelType || X->Size[0] != Y->Size[0] || X->Size[1] != Y->Size[1] ||
                X->Size[2] != Y->Size[2] || !CloseArray(X->Min, Y->Min, 3, Eps) ||
                !CloseArray(X->Max, Y->Max, 3, Eps))
                return false;
            // Each factor is widened before multiplying, since a grid of 2048 in each direction
            // already has 8589934592 voxels, more than 32 bits can count.
            const size_t bytes = static_cast<size_t>(X->Size[0]) * static_cast<size_t>(X->Size[1]) *
                                 static_cast<size_t>(X->Size[2]) *
                                 static_cast<size_t>(VMDL_VXL_PIXEL_SIZE(X->PixelType));
            // Data must be present in both or absent in both, and memcmp is reached only when both
            // are present. Eps plays no part in voxel values.
            return (X->Data == nullptr) == (Y->Data == nullptr) &&
                   (X->Data == nullptr || std::memcmp(X->Data, Y->Data, bytes) == 0);
        },
        "voxel model");
}

} // namespace

std::string KelmoRoundTripDifference(const VPObjectStruct *Made, const VPObjectStruct *Loaded,
                                     double Eps)
{
    if (Made == nullptr || Loaded == nullptr)
        return Made == Loaded ? "" : "an object is missing";
    // Must precede the switch, which reads both unions through the member that Made's type
    // selects.
    if (Made->ObjType != Loaded->ObjType)
        return "an object of type " + std::to_string(Made->ObjType) + " came back as type " +
               std::to_string(Loaded->ObjType);
    const auto &a = Made->U;
    const auto &b = Loaded->U;
    switch (Made->ObjType) {
    case VP_OBJ_LIST_OBJ: {
        const int count = VPListObjectLength(Made);
        if (count != VPListObjectLength(Loaded))
            return "a list of " + std::to_string(count) + " came back with " +
                   std::to_string(VPListObjectLength(Loaded)) + " members";
        for (int i = 0; i < count; i++) {
            const std::string why = KelmoRoundTripDifference(
                VPListObjectGet(const_cast<VPObjectStruct *>(Made), i),
                VPListObjectGet(const_cast<VPObjectStruct *>(Loaded), i), Eps);
            // Each level of nesting puts its index in front, giving for example "member 2: member
            // 0: another number".
            if (!why.empty())
                return "member " + std::to_string(i) + ": " + why;
        }
        return "";
    }
    case VP_OBJ_POLY:
        // Only the tag bits that tell the kind are compared; other tags may differ.
        if ((Made->Tags & VP_POLY_TAG_MASK) != (Loaded->Tags & VP_POLY_TAG_MASK))
            return "polygons came back as another kind (polygon, polyline, points)";
        return ComparePolygons(a.Pl, b.Pl, Eps);
    case VP_OBJ_NUMERIC: return Close(a.R, b.R, Eps) ? "" : "another number";
    case VP_OBJ_POINT: return CloseArray(a.Pt, b.Pt, 3, Eps) ? "" : "another point";
    case VP_OBJ_VECTOR: return CloseArray(a.Vec, b.Vec, 3, Eps) ? "" : "another vector";
    case VP_OBJ_PLANE: return CloseArray(a.Plane, b.Plane, 4, Eps) ? "" : "another plane";
    case VP_OBJ_MATRIX:
        return CloseArray(&(*a.Mat)[0][0], &(*b.Mat)[0][0], 16, Eps) ? "" : "another matrix";
    case VP_OBJ_STRING: return std::string(a.Str) == b.Str ? "" : "another text";
    case VP_OBJ_CTLPT:
        return a.CtlPt.PtType == b.CtlPt.PtType &&
                       CloseArray(a.CtlPt.Coords, b.CtlPt.Coords, CAGD_MAX_PT_SIZE, Eps)
                   ? ""
                   : "another control point";
    case VP_OBJ_CURVE:
        return CompareChain(
            a.Crvs, b.Crvs,
            [Eps](const CagdCrvStruct *X, const CagdCrvStruct *Y) { return CagdCrvsSame(X, Y, Eps); },
            "curve");
    case VP_OBJ_SURFACE:
        return CompareChain(
            a.Srfs, b.Srfs,
            [Eps](const CagdSrfStruct *X, const CagdSrfStruct *Y) { return CagdSrfsSame(X, Y, Eps); },
            "surface");
    case VP_OBJ_TRIMSRF:
        return CompareChain(
            a.TrimSrfs, b.TrimSrfs,
            [Eps](const TrimSrfStruct *X, const TrimSrfStruct *Y) { return TrimSrfsSame(X, Y, Eps); },
            "trimmed surface");
    case VP_OBJ_TRIVAR:
        return CompareChain(
            a.Trivars, b.Trivars,
            [Eps](const TrivTVStruct *X, const TrivTVStruct *Y) { return TrivTVsSame(X, Y, Eps); },
            "trivariate");
    case VP_OBJ_TRISRF:
        return CompareChain(
            a.TriSrfs, b.TriSrfs,
            [Eps](const TrngTriangSrfStruct *X, const TrngTriangSrfStruct *Y) {
                return TrngTriSrfsSame(X, Y, Eps);
            },
            "triangular surface");
    case VP_OBJ_MODEL:
        return CompareChain(
            a.Mdls, b.Mdls,
            [Eps](const MdlModelStruct *X, const MdlModelStruct *Y) { return MdlModelsSame(X, Y, Eps); },
            "model");
    case VP_OBJ_MULTIVAR:
        return CompareChain(
            a.MultiVars, b.MultiVars,
            [Eps](const MvarMVStruct *X, const MvarMVStruct *Y) { return MvarMVsSame(X, Y, Eps); },
            "multivariate");
    case VP_OBJ_VMODEL: {
        // The volumetric comparison takes its tolerance in a parameter block, so the defaults are
        // copied and only that field is replaced. Capturing it by reference works because the
        // chain walk ends before this scope does.
        VMdlParamsStruct params = VMdlDefaultParams();
        params.Tolerance = Eps;
        return CompareChain(
            a.VMdls, b.VMdls,
            [&params](const VMdlVModelStruct *X, const VMdlVModelStruct *Y) {
                return VMdlVModelsSame(X, Y, &params);
            },
            "volumetric model");
    }
    case VP_OBJ_VXL_VMODEL: return CompareVoxels(a.VxlVMdls, b.VxlVMdls, Eps);
    case VP_OBJ_INSTANCE:
        return std::string(a.Instance->Name) == b.Instance->Name &&
                       CloseArray(&a.Instance->Mat[0][0], &b.Instance->Mat[0][0], 16, Eps)
                   ? ""
                   : "another instance";
    // For a type without a case above, an empty answer means only that the types agree; the
    // contents were not compared.
    default: return "";
    }
}
