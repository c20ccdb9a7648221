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
    VrnMdlrInsertOrReport(FI, Srf != nullptr ? VPGenSRFObject(Srf) : nullptr, Name, Failure);
}
