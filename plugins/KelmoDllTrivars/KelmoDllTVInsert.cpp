// Naming and inserting results, shared by every function of the plug-in.
#include "KelmoDllTrivars.h"

#include "vp.h"

void TVInsertNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    VrnMdlrInsertResult(FI, Obj, Name);
}

void TVInsertResult(VrnMdlrFuncInfoStruct *FI, TrivTVStruct *TV, const char *Name,
                    const char *Failure)
{
    // Never an object around a null trivariate: the kernel said why it refused.
    VrnMdlrInsertOrReport(FI, TV != nullptr ? VPGenTRIVARObject(TV) : nullptr, Name, Failure);
}
