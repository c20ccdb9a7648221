// Merge: several objects of one kind (a folder's visible leaves or the
// objects of a table) into one; points, vectors and control points join
// curves as one-point curves. Optionally into a single curve or surface, or
// as triangles.
#include <cassert>
#include <cstring>

#include "KelmoDllGeneric.h"
#include "cagd.h"
#include "geom.h"

namespace
{

// The table of objects: polygons, points, vectors, curves, surfaces, control
// points, trimmed surfaces, trivariates and kinds 15 to 18.
constexpr VrnMdlrExprType kMergeTableType = 0xbdccd;
// Cannot clash with an object kind or with 0, which means that no leaf has been seen yet.
constexpr int kMixedKinds = -1;

// Rows are bound from 1 because row 0 is the result name. The list of individual objects is
// allocated here and deleted with the data, so it keeps its entries between runs of the dialog.
class MergeData : public VrnMdlrKitData
{
  public:
    explicit MergeData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrKitData(FI), IndividualObjs(new KelmoMdlrDllListValsClass(kMergeTableType, 0))
    {
        BindInOrder(1, &MergeFolder, &ListObject, IndividualObjs, &SingleEntity, &SrfsUDir,
                    &ToTriangles);
    }
    ~MergeData() override { delete IndividualObjs; }
    int MergeFolder;
    VrnMdlrObjParamStruct ListObject;
    KelmoMdlrDllListValsClass *IndividualObjs;
    int SingleEntity;
    int SrfsUDir;
    int ToTriangles;
};

// The state of one merge, shared by the two traversal passes.
struct MergeState {
    // Moves from 0 to the kind of the first leaf, and to kMixedKinds on a conflict. It never
    // leaves kMixedKinds again, so the callers can test it once after a whole traversal.
    int MergeType = 0;
    VPObjectStruct *Result = nullptr;
};

bool IsPointLike(int Kind)
{
    return Kind == VP_OBJ_POINT || Kind == VP_OBJ_VECTOR || Kind == VP_OBJ_CTLPT;
}

bool IsGeometryKind(int Kind)
{
    return Kind == VP_OBJ_POLY || Kind == VP_OBJ_CURVE || Kind == VP_OBJ_SURFACE ||
           Kind == VP_OBJ_TRIMSRF || Kind == VP_OBJ_TRIVAR ||
           (Kind >= VP_OBJ_TRISRF && Kind <= VP_OBJ_VMODEL);
}

// The first pass only settles the kind and copies nothing. Points, vectors and control points
// count as curves, so a point and a curve give a curve result, while a point and a surface are
// mixed.
void NoteKind(VPObjectStruct *Leaf, void *Data)
{
    auto &state = *static_cast<MergeState *>(Data);
    const int kind = IsPointLike(Leaf->ObjType) ? VP_OBJ_CURVE : Leaf->ObjType;
    if (state.MergeType == 0)
        state.MergeType = kind;
    else if (state.MergeType != kind)
        state.MergeType = kMixedKinds;
}

// A one-point Bezier curve of the point's type and coordinates.
CagdCrvStruct *PointCurve(const VPObjectStruct *Leaf)
{
    if (Leaf->ObjType == VP_OBJ_CTLPT) {
        const CagdPointType type = Leaf->U.CtlPt.PtType;
        CagdCrvStruct *crv = BzrCrvNew(1, type);
        // Index 0 holds the weight, which only rational types have. An E2 point fills indices 1
        // and 2, a P2 point 0 to 2.
        const int first = CAGD_IS_RATIONAL_PT(type) ? 0 : 1;
        for (int i = first; crv != nullptr && i <= CAGD_NUM_OF_PT_COORD(type); i++)
            crv->Points[i][0] = Leaf->U.CtlPt.Coords[i];
        return crv;
    }
    // Points and vectors have three plain coordinates, so they become E3 curves with x, y, z at
    // indices 1 to 3.
    CagdCrvStruct *crv = BzrCrvNew(1, CAGD_PT_E3_TYPE);
    for (int i = 0; crv != nullptr && i < 3; i++)
        crv->Points[i + 1][0] = Leaf->U.Pt[i];
    return crv;
}

// The second pass appends a copy of each leaf to the result, in traversal order. The input keeps
// its own geometry, which matters because in folder mode it is the user's object.
void CopyLeaf(VPObjectStruct *Leaf, void *Data)
{
    auto &state = *static_cast<MergeState *>(Data);
    if (state.MergeType == kMixedKinds || state.Result == nullptr)
        return;
    VPObjectStruct *result = state.Result;
    if (IsGeometryKind(Leaf->ObjType)) {
        VPObjectStruct *copy = VPCopyObject(nullptr, Leaf, true);
        if (copy == nullptr)
            return;
        // Polygons have an append function of their own. Every other kind goes through U.Crvs,
        // whatever it is: the geometry pointers share one union, and the generic append needs only
        // the list links.
        if (state.MergeType == VP_OBJ_POLY)
            result->U.Pl = VPAppendPolyLists(result->U.Pl, copy->U.Pl);
        else
            result->U.Crvs = static_cast<CagdCrvStruct *>(CagdListAppend(result->U.Crvs, copy->U.Crvs));
        copy->U.Crvs = nullptr; // the geometry now belongs to the result
        VPFreeObject(copy);
    } else if (IsPointLike(Leaf->ObjType)) {
        if (CagdCrvStruct *crv = PointCurve(Leaf))
            result->U.Crvs = static_cast<CagdCrvStruct *>(CagdListAppend(result->U.Crvs, crv));
    } else {
        // NoteKind accepts any kind as long as all leaves agree; a kind that cannot be copied is
        // turned down here, and the caller then frees the result.
        state.MergeType = kMixedKinds;
    }
}

void Traverse(VPObjectStruct *Input, VPTraverseObjFuncType Visit, MergeState &State)
{
    // The traversal mode is global, so the former one is restored afterwards. Both passes go
    // through this function and thus visit the same leaves.
    const VornBType previous = VPTraverseObjHierarchyInitState(true);
    VPTraverseObjListHierarchy2(Input, Visit, &State);
    VPTraverseObjHierarchyInitState(previous);
}

// Joins the chain at Head two at a time from its front into one entity; on a
// failed join the rest is freed, Head left null and the answer is false.
template <class Entity, class JoinTwo>
bool JoinChain(Entity *&Head, JoinTwo Join, void (*Free)(Entity *), void (*FreeList)(Entity *))
{
    // Takes the chain over from Head while it works, so a failure leaves no pointer to freed
    // entities. For A, B, C it joins A with B, then that result with C. A single entity comes back
    // unchanged, and an empty chain gives false.
    Entity *merged = Head;
    Head = nullptr;
    while (merged != nullptr && merged->Pnext != nullptr) {
        Entity *next = merged->Pnext, *rest = next->Pnext;
        // The links are cut so that each join sees two lone entities; rest keeps hold of the
        // remainder of the chain.
        merged->Pnext = next->Pnext = nullptr;
        Entity *joined = Join(merged, next);
        Free(merged);
        Free(next);
        if (joined == nullptr) {
            FreeList(rest);
            return false;
        }
        joined->Pnext = rest;
        merged = joined;
    }
    Head = merged;
    return merged != nullptr;
}

// Merges the Result's chain into one curve or surface in place; false when
// its kind cannot be.
bool MergeToSingleEntity(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Result, bool UDir)
{
    if (Result->ObjType == VP_OBJ_CURVE) {
        auto join = [](const CagdCrvStruct *A, const CagdCrvStruct *B) {
            return CagdMergeCrvCrv(A, B, true, true);
        };
        return JoinChain(Result->U.Crvs, join, CagdCrvFree, CagdCrvFreeList);
    }
    if (Result->ObjType == VP_OBJ_SURFACE) {
        const CagdSrfDirType dir = UDir ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR;
        auto join = [dir](const CagdSrfStruct *A, const CagdSrfStruct *B) {
            return CagdMergeSrfSrf(A, B, dir, 0, true);
        };
        return JoinChain(Result->U.Srfs, join, CagdSrfFree, CagdSrfFreeList);
    }
    // Other kinds only produce the message. Returning true keeps the result as a chain of separate
    // entities, which the caller still inserts.
    KelmoMdlrDllStatusPrintf(
        FI, 0, "Object merge into a single entity is not supported, for this object type.");
    return true;
}

} // namespace

void KelmoGenericMerge(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<MergeData>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        data->IndividualObjs->Reset(1, VRN_MDLR_NO_EXPR);
        return;
    }
    VPObjectStruct *input = nullptr, *fetched = nullptr;
    // Parameter 2 is the folder and 3 the list of individual objects; only the one in use is
    // enabled.
    KelmoMdlrDllEnableInputParameter(FI, data->MergeFolder != 0, 2, -1);
    KelmoMdlrDllEnableInputParameter(FI, data->MergeFolder == 0, 3, -1);
    if (data->MergeFolder != 0) {
        input = static_cast<VPObjectStruct *>(data->ListObject.GetObj());
        if (input == nullptr)
            return;
    } else {
        if (data->IndividualObjs->GetLength() <= 1) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Not enough objects to merge.");
            return;
        }
        // The fetched list belongs to this function and is freed on every later exit. In folder
        // mode fetched stays null and input is the user's object, which must not be freed.
        fetched = KelmoMdlrDllFetchObjectList(FI, "Merge", data->IndividualObjs);
        if (fetched == nullptr)
            return;
        KelmoMdlrDllSetObjectName(FI, fetched, data->GetName());
        input = fetched;
    }
    // Points into input, so the messages that use it have to be printed before fetched is freed.
    const char *inputName = input->ObjName != nullptr ? input->ObjName : "";
    MergeState state;
    Traverse(input, NoteKind, state);
    if (state.MergeType == 0 || state.MergeType == kMixedKinds) {
        if (state.MergeType == 0)
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "No object found in \"%s\" to merge.  Maybe object \"%s\" is "
                                     "completely invisible?",
                                     inputName, inputName);
        else
            KelmoMdlrDllStatusPrintf(
                FI, 0, "Object \"%s\"'s geometry is not homogeneous and cannot be merged.",
                inputName);
        VPFreeObject(fetched);
        return;
    }
    state.Result = VPAllocObject(nullptr, static_cast<VPObjStructType>(state.MergeType), nullptr);
    Traverse(input, CopyLeaf, state);
    // Tested again because the second pass can still find a kind it cannot copy.
    bool failed = state.MergeType == kMixedKinds || state.Result == nullptr;
    // Polygons are already gathered in one object by the copying, so the single entity option
    // passes over them.
    if (!failed && data->SingleEntity != 0 && state.Result->ObjType != VP_OBJ_POLY)
        failed = !MergeToSingleEntity(FI, state.Result, data->SrfsUDir != 0);
    if (failed) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Object \"%s\"'s geometry type cannot be merged.", inputName);
        VPFreeObject(state.Result);
        VPFreeObject(fetched);
        return;
    }
    if (data->ToTriangles != 0) {
        if (state.Result->ObjType == VP_OBJ_POLY) {
            // If the conversion yields nothing, the polygons are kept and inserted as they are.
            if (VPObjectStruct *triangles = GMConvertPolysToTriangles(state.Result)) {
                VPFreeObject(state.Result);
                state.Result = triangles;
            }
        } else {
            KelmoMdlrDllStatusPrintf(FI, 0, "Cannot convert to triangles a non polygonal object.");
        }
    }
    // The result holds copies only, so the fetched list can be freed after it.
    VrnMdlrInsertResult(FI, state.Result, data->GetName());
    VPFreeObject(fetched);
}
