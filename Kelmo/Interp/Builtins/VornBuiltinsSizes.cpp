// Measuring built-ins of the script language.
#include "VornBuiltinsSizes.h"

#include <cstring>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "cagd.h"
#include "geom.h"
#include "symb.h"

namespace
{

// These built-ins measure an object and return a number, except ComputeBBOXObject, which returns a
// list. Each one chooses its measure by the object's kind. A kind it cannot measure usually gives
// 0, with a message in some functions and silently in others, so 0 alone does not tell an empty
// object from an unsuitable one. The size functions read lengths straight from the geometry
// records, while areas, volumes and bounding boxes are left to the library.
constexpr double kSurfaceAreaTol = 0.001;
constexpr int kVolumeAttrId = 384;
// A script's direction argument is compared with these codes after rounding. Multivariates do not
// use them.
constexpr int kDirCol = 1301, kDirRow = 1302, kDirDepth = 1303;

// Elements of a geometry chain.
template <typename Record> int ChainLength(const Record *First)
{
    int count = 0;
    for (const Record *r = First; r != nullptr; r = r->Pnext)
        ++count;
    return count;
}

// The count of a chain of several, else Single of its only record.
template <typename Record, typename SizeFunc> double ChainOrSize(const Record *First, SizeFunc Single)
{
    // Single runs only when there is exactly one record, so it never sees a null; an empty chain
    // gives 0. Three curves give 3, but one curve of Length 7 gives 7, so the result alone does
    // not show which of the two was counted.
    const int count = ChainLength(First);
    if (count != 1)
        return count;
    return Single(First);
}

} // namespace

double PolyCountPolys(VPObjectStruct *Obj)
{
    if (Obj->ObjType != VP_OBJ_POLY) {
        VornFatalError("Geometric property requested on non polygonal object");
        // This return matters only if the error call comes back.
        return 0.0;
    }
    return VPPolyListLen(Obj->U.Pl);
}

double GetObjectArea(VPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        return GMPolyObjectArea(Obj, FALSE);
    case VP_OBJ_CURVE:
        return SymbCrvEnclosedAreaEval(Obj->U.Crvs);
    case VP_OBJ_SURFACE:
        return CagdSrfArea(Obj->U.Srfs, kSurfaceAreaTol);
    case VP_OBJ_VXL_VMODEL: {
        const double level = AttrIDGetObjectRealAttrib(Obj, kVolumeAttrId);
        // A missing attribute reads as a value above the test limit, and the area is then 0.
        // Otherwise the attribute's value is passed on as the level at which the area is measured.
        return level > VORN_ATTR_MISSING_REAL_TEST ? 0.0 : VMdlVxlAreaVxlVMdl(Obj->U.VxlVMdls, level);
    }
    default:
        return 0.0;
    }
}

double GetObjectVolume(VPObjectStruct *Obj)
{
    if (Obj->ObjType == VP_OBJ_POLY)
        return GMPolyObjectVolume(Obj);
    if (Obj->ObjType == VP_OBJ_VXL_VMODEL)
        return VMdlVxlVolumeVxlVMdl(Obj->U.VxlVMdls);
    return 0.0;
}

double GetObjectSize(VPObjectStruct *Obj)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY: {
        const int polygons = VPPolyListLen(Obj->U.Pl);
        // An empty list has to leave here, because the next line reads the first polygon. A single
        // polygon gives its number of vertices, several give the number of polygons.
        if (polygons == 0)
            return 0.0;
        return polygons > 1 ? polygons : VPVrtxListLen(Obj->U.Pl->PVertex);
    }
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        return 3.0;
    case VP_OBJ_PLANE:
        return 4.0;
    case VP_OBJ_STRING:
        return static_cast<double>(std::strlen(Obj->U.Str));
    case VP_OBJ_LIST_OBJ:
        return VPListObjectLength(Obj);
    case VP_OBJ_CTLPT: {
        const CagdPointType type = Obj->U.CtlPt.PtType;
        const int coords = CAGD_NUM_OF_PT_COORD(type);
        // The sign carries the rational flag: three coordinates give 3 for a plain point and -3
        // for a rational one.
        return CAGD_IS_RATIONAL_PT(type) ? -coords : coords;
    }
    case VP_OBJ_CURVE:
        return ChainOrSize(Obj->U.Crvs, [](const CagdCrvStruct *C) { return C->Length; });
    case VP_OBJ_SURFACE:
        return ChainOrSize(Obj->U.Srfs,
                           [](const CagdSrfStruct *S) { return S->ULength * S->VLength; });
    case VP_OBJ_TRIMSRF:
        return ChainOrSize(Obj->U.TrimSrfs, [](const TrimSrfStruct *T) {
            // A trimmed surface is measured by the mesh of the surface under it; the trimming
            // curves play no part.
            return T->Srf->ULength * T->Srf->VLength;
        });
    case VP_OBJ_TRIVAR:
        return ChainOrSize(Obj->U.Trivars, [](const TrivTVStruct *T) {
            return T->ULength * T->VLength * T->WLength;
        });
    case VP_OBJ_TRISRF:
        return ChainOrSize(Obj->U.TriSrfs, [](const TrngTriangSrfStruct *T) {
            // A triangular mesh has rows of 1, 2 and so on up to Length points, so Length 4 gives
            // 4 * 5 / 2 = 10. One of two neighbouring numbers is even, so the division is exact.
            return T->Length * (T->Length + 1) / 2;
        });
    case VP_OBJ_MULTIVAR:
        return ChainOrSize(Obj->U.MultiVars,
                           [](const MvarMVStruct *M) { return MVAR_CTL_MESH_LENGTH(M); });
    case VP_OBJ_MODEL:
        // Models are counted even when there is just one, which gives 1 and not a measure of its
        // content.
        return CagdListLength(Obj->U.Mdls);
    case VP_OBJ_VMODEL:
        return CagdListLength(Obj->U.VMdls);
    default:
        VornInterpPutStr("Sizeof: cannot compute object size.");
        return 0.0;
    }
}

// Only the first record of a chain is measured. Curves and triangular surfaces have a single
// length, so for them the direction is ignored, even an undefined one.
double GetMeshSize(VPObjectStruct *Obj, const double *Direction)
{
    const int dir = VornRoundToInt(*Direction);
    auto undefined = [] {
        VornInterpPutStr("MeshSize: undefined direction.");
        return 0.0;
    };
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        return Obj->U.Crvs->Length;
    case VP_OBJ_TRISRF:
        return Obj->U.TriSrfs->Length;
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF: {
        const CagdSrfStruct *srf =
            Obj->ObjType == VP_OBJ_SURFACE ? Obj->U.Srfs : Obj->U.TrimSrfs->Srf;
        if (dir == kDirCol)
            return srf->ULength;
        if (dir == kDirRow)
            return srf->VLength;
        return undefined();
    }
    case VP_OBJ_TRIVAR: {
        const TrivTVStruct *tv = Obj->U.Trivars;
        if (dir == kDirCol)
            return tv->ULength;
        if (dir == kDirRow)
            return tv->VLength;
        if (dir == kDirDepth)
            return tv->WLength;
        return undefined();
    }
    case VP_OBJ_MULTIVAR: {
        const MvarMVStruct *mv = Obj->U.MultiVars;
        // Here the direction is a plain index from 0, unlike the codes used for surfaces and
        // trivariates: a multivariate of dimension 3 accepts 0, 1 and 2.
        if (dir >= 0 && dir < mv->Dim)
            return mv->Lengths[dir];
        VornInterpPutStr("MeshSize: invalid direction.");
        return 0.0;
    }
    default:
        VornInterpPutStr("MeshSize: cannot compute non surface object size.");
        return 0.0;
    }
}

VPObjectStruct *ComputeBBOXObject(VPObjectStruct *Obj)
{
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(Obj, &box, FALSE) == nullptr)
        return nullptr;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    // Each axis adds its minimum and then its maximum, so a box of dimension 3 gives six numbers,
    // with axis d at positions 2d and 2d + 1. The length follows the box's dimension, so readers
    // of the list should not count on six.
    for (int d = 0; d < box.Dim; ++d) {
        VPListObjectAppend(list, VPGenNUMValObject(box.Min[d]));
        VPListObjectAppend(list, VPGenNUMValObject(box.Max[d]));
    }
    return list;
}
