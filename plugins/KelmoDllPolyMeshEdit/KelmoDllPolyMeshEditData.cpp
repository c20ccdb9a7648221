// The editor's local data, in a unit of its own: the headless tests compile
// it to read that data, and the sanitizer build's vptr check needs the
// class's type information, which lives beside its destructor.
#include "KelmoDllPolyMeshEdit.h"

VrnMdlrPolyMeshEditLclClass::VrnMdlrPolyMeshEditLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    PointParams(1, &PolyMesh, &EditMode, &DeformZone, &DecayFactor, &ScreenDefDir,
                &SmoothNormalsAngle, &RefineTol, &MaxEdgeLength, &SymmetryMode, SymPlaneNormal,
                &SymPlaneOffset);
}

// Whatever the handler left behind goes with the panel.
VrnMdlrPolyMeshEditLclClass::~VrnMdlrPolyMeshEditLclClass()
{
    for (VPObjectStruct *obj : {LocalObject, ObjectStart})
        if (obj != nullptr)
            VPFreeObject(obj);
    CagdSrfFree(SymPlaneSrf);
    CagdCrvFree(ClipCrv);
}

VrnMdlrPolyMeshEditLclClass *PolyMeshEditData(VrnMdlrFuncInfoStruct *FI)
{
    return static_cast<VrnMdlrPolyMeshEditLclClass *>(FI->LclData());
}
