// The editor's local data, in a unit of its own: the headless tests compile
// it to read that data, and the sanitizer build's vptr check needs the
// class's type information, which lives beside its destructor.
#include "KelmoDllPolyMeshEdit.h"

VrnMdlrPolyMeshEditLclClass::VrnMdlrPolyMeshEditLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    ParamPtr[1] = &PolyMesh;
    ParamPtr[2] = &EditMode;
    ParamPtr[3] = &DeformZone;
    ParamPtr[4] = &DecayFactor;
    ParamPtr[5] = &ScreenDefDir;
    ParamPtr[6] = &SmoothNormalsAngle;
    ParamPtr[7] = &RefineTol;
    ParamPtr[8] = &MaxEdgeLength;
    ParamPtr[9] = &SymmetryMode;
    ParamPtr[10] = SymPlaneNormal;
    ParamPtr[11] = &SymPlaneOffset;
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
