// Naming and inserting results, shared by every function of the plug-in.
#include "KelmoDllSurfaces.h"

#include "vp.h"

void InsertNamedResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    VornFree(Obj->ObjName);
    Obj->ObjName = Name != nullptr && Name[0] != '\0' ? VornStrdup(Name) : nullptr;
    KelmoMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, true, true);
}

void InsertSrfResult(VrnMdlrFuncInfoStruct *FI, CagdSrfStruct *Srf, const char *Name,
                     const char *Failure)
{
    // Never an object around a null surface: the kernel said why it refused.
    if (Srf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        return;
    }
    InsertNamedResult(FI, VPGenSRFObject(Srf), Name);
}
