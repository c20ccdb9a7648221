// COORD: one coordinate, element, member or control point of an object.
// Lists count from 1, everything else from 0; every index is checked against
// the object before anything is read.
#include <cstring>
#include <vector>

#include "VornBuiltinsSizes.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "mvar.h"
#include "triv.h"

namespace
{

constexpr const char *kCoordFailure = "Coord: Out of range or wrong object type.";

// Reports the one COORD message and gives null, so a case can end with "return Failure()" and the
// script gets no object.
VPObjectStruct *Failure()
{
    VornInterpPutStr(kCoordFailure);
    return nullptr;
}

VPObjectStruct *Number(double Value) { return VPGenNUMValObject(Value); }

bool InRange(int I, int Count) { return I >= 0 && I < Count; }

// Element I of a chain of several records, or control point I of a single one.
template <typename Record, typename PointFunc>
VPObjectStruct *ChainElementOrPoint(const VPObjectStruct *Obj, const Record *First, int I,
                                    PointFunc Point)
{
    int count = 0;
    for (const Record *r = First; r != nullptr; r = r->Pnext)
        ++count;
    // With two or more records the index picks a record, with a single one it picks a control
    // point. In a chain of three curves index 2 gives the third curve; on one curve it gives that
    // curve's third control point.
    if (count > 1) {
        if (!InRange(I, count))
            return Failure();
        VPObjectStruct *elements = VPLinkedListToObjList(Obj);
        // The member is copied before the temporary list is freed, so the result does not depend
        // on the list.
        VPObjectStruct *element = VPCopyObject(nullptr, VPListObjectGet(elements, I), TRUE);
        VPFreeObject(elements);
        return element;
    }
    if (First == nullptr)
        return Failure();
    CagdCtlPtStruct pt{};
    // Point fills pt and refuses an index outside the record, as the range depends on the record's
    // type. The cast is there because the library's edit functions take a non-const record, even
    // when, as here, they are asked only to read.
    if (!Point(const_cast<Record *>(First), pt))
        return Failure();
    // Slot 0 of Coords is the weight, which only rational types have. Other types start at slot 1,
    // so the pointer is moved on by one for them.
    return VPGenCTLPTObject(pt.PtType, CAGD_IS_RATIONAL_PT(pt.PtType) ? pt.Coords : pt.Coords + 1);
}

VPObjectStruct *PolygonOrVertex(const VPObjectStruct *Obj, int I)
{
    const int polygons = VPPolyListLen(Obj->U.Pl);
    // The same rule as for the other geometry: several polygons are indexed as polygons, a single
    // one by its vertices.
    if (polygons > 1) {
        if (!InRange(I, polygons))
            return Failure();
        const VPPolygonStruct *pl = Obj->U.Pl;
        for (int k = 0; k < I; ++k)
            pl = pl->Pnext;
        // The copy gets its own vertices and a null successor, so it is a chain of one and the
        // source chain stays untouched.
        VPPolygonStruct *copy = VPAllocPolygon(pl->Tags & ~VP_POLY_PLANE_TAG,
                                               VPCopyVertexList(pl->PVertex), nullptr);
        for (int k = 0; k < 4; ++k)
            copy->Plane[k] = pl->Plane[k];
        VPObjectStruct *result = VPGenPOLYObject(copy);
        // Whether the records are polygons, polylines or points is kept in the object's tags, not
        // in the record, so these bits come from the source object. Without them a polyline could
        // come back as another kind.
        result->Tags = (result->Tags & ~VP_POLY_TAG_MASK) | (Obj->Tags & VP_POLY_TAG_MASK);
        result->Attr = AttrCopyAttributes(pl->Attr);
        return result;
    }
    if (polygons == 0)
        return Failure();
    const VPVertexStruct *first = Obj->U.Pl->PVertex;
    // The index is checked against the vertex count before the walk, so the loop below never steps
    // past the last vertex.
    if (!InRange(I, VPVrtxListLen(first)))
        return Failure();
    const VPVertexStruct *v = first;
    for (int k = 0; k < I; ++k)
        v = v->Pnext;
    VPObjectStruct *vec = VPGenVECObject(&v->Coord[0], &v->Coord[1], &v->Coord[2]);
    vec->Attr = AttrCopyAttributes(v->Attr);
    return vec;
}

VPObjectStruct *MatrixElement(VornHmgnMatType &Mat, int I)
{
    if (!InRange(I, 16))
        return Failure();
    // Elements count row by row: index 6 is row 6 / 4 = 1, column 6 % 4 = 2.
    return Number(Mat[I / 4][I % 4]);
}

} // namespace

VPObjectStruct *GetObjectCoord(VPObjectStruct *Obj, const double *Index)
{
    const int i = VornRoundToInt(*Index);
    switch (Obj->ObjType) {
    case VP_OBJ_POLY:
        return PolygonOrVertex(Obj, i);
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        return InRange(i, 3) ? Number(Obj->U.Pt[i]) : Failure();
    case VP_OBJ_PLANE:
        return InRange(i, 4) ? Number(Obj->U.Plane[i]) : Failure();
    case VP_OBJ_MATRIX:
        return MatrixElement(*Obj->U.Mat, i);
    case VP_OBJ_INSTANCE:
        return MatrixElement(Obj->U.Instance->Mat, i);
    case VP_OBJ_STRING:
        // The result is the character's code. The cast to unsigned char keeps bytes above 127
        // positive (128 to 255) where char is signed, and strlen leaves the terminator out of
        // range.
        return InRange(i, static_cast<int>(std::strlen(Obj->U.Str)))
                   ? Number(static_cast<unsigned char>(Obj->U.Str[i]))
                   : Failure();
    case VP_OBJ_LIST_OBJ:
        // Script index 1 is member 0, hence i - 1 in both the test and the fetch. A list of three
        // members accepts 1, 2 and 3.
        if (!InRange(i - 1, VPListObjectLength(Obj))) {
            VornNonFatalError("Out of range of list.");
            return Failure();
        }
        return VPCopyObject(nullptr, VPListObjectGet(Obj, i - 1), TRUE);
    case VP_OBJ_CTLPT: {
        const CagdPointType type = Obj->U.CtlPt.PtType;
        // The lowest valid index depends on the type: a point with three coordinates accepts 1 to
        // 3 when it is not rational and 0 to 3 when it is, 0 being the weight.
        const int low = CAGD_IS_RATIONAL_PT(type) ? 0 : 1;
        if (i < low || i > CAGD_NUM_OF_PT_COORD(type))
            return Failure();
        return Number(Obj->U.CtlPt.Coords[i]);
    }
    case VP_OBJ_CURVE:
        return ChainElementOrPoint(Obj, Obj->U.Crvs, i, [i](CagdCrvStruct *C, CagdCtlPtStruct &P) {
            return InRange(i, C->Length) && CagdEditSingleCrvPt(C, &P, i, FALSE);
        });
    case VP_OBJ_SURFACE:
        return ChainElementOrPoint(Obj, Obj->U.Srfs, i, [i](CagdSrfStruct *S, CagdCtlPtStruct &P) {
            // The mesh is stored with U running fastest. With ULength 4, index 6 is U 6 % 4 = 2, V
            // 6 / 4 = 1. The range test comes first, so the library sees only valid indices.
            return InRange(i, S->ULength * S->VLength) &&
                   CagdEditSingleSrfPt(S, &P, i % S->ULength, i / S->ULength, FALSE);
        });
    case VP_OBJ_TRIMSRF:
        return ChainElementOrPoint(Obj, Obj->U.TrimSrfs, i, [i](TrimSrfStruct *T,
                                                                 CagdCtlPtStruct &P) {
            // Control points are those of the underlying surface; the trimming curves play no part
            // in the index.
            CagdSrfStruct *s = T->Srf;
            return InRange(i, s->ULength * s->VLength) &&
                   CagdEditSingleSrfPt(s, &P, i % s->ULength, i / s->ULength, FALSE);
        });
    case VP_OBJ_TRIVAR:
        return ChainElementOrPoint(Obj, Obj->U.Trivars, i, [i](TrivTVStruct *T,
                                                                CagdCtlPtStruct &P) {
            const int uv = T->ULength * T->VLength;
            // U runs fastest, then V, then W. With lengths 3, 2 and 2 a UV layer has 6 points, so
            // index 10 is W 10 / 6 = 1 with 4 left over, giving U 4 % 3 = 1 and V 4 / 3 = 1.
            return InRange(i, uv * T->WLength) &&
                   TrivEditSingleTVPt(T, &P, i % uv % T->ULength, i % uv / T->ULength, i / uv,
                                      FALSE);
        });
    case VP_OBJ_MULTIVAR:
        return ChainElementOrPoint(Obj, Obj->U.MultiVars, i, [i](MvarMVStruct *M,
                                                                  CagdCtlPtStruct &P) {
            // One index per parameter direction. The order of the tests below matters: the range
            // is checked, then the indices are filled, and only then is the point read with them.
            std::vector<int> indices(M->Dim);
            return InRange(i, MVAR_CTL_MESH_LENGTH(M)) &&
                   MvarMeshIndicesFromIndex(i, M, indices.data()) &&
                   MvarEditSingleMVPt(M, &P, indices.data(), FALSE);
        });
    case VP_OBJ_MODEL:
        // Models have no control points to give, so fewer than two are refused here. A longer
        // chain is indexed by element, and the function passed along is then not called.
        if (CagdListLength(Obj->U.Mdls) < 2)
            return Failure();
        return ChainElementOrPoint(Obj, Obj->U.Mdls, i,
                                   [](MdlModelStruct *, CagdCtlPtStruct &) { return false; });
    case VP_OBJ_VMODEL:
        if (CagdListLength(Obj->U.VMdls) < 2)
            return Failure();
        return ChainElementOrPoint(Obj, Obj->U.VMdls, i,
                                   [](VMdlVModelStruct *, CagdCtlPtStruct &) { return false; });
    default:
        return Failure();
    }
}
