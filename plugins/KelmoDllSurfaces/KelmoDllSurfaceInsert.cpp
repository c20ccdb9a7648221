// Naming and inserting results, shared by every function of the plug-in.
#include "KelmoDllSurfaces.h"

#include "vp.h"

void InsertNamedResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    VrnMdlrInsertResult(FI, Obj, Name);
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
