// Naming and inserting results, shared by every function of the plug-in.
#include "KelmoDllTrivars.h"

#include "vp.h"

void TVInsertNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    VornFree(Obj->ObjName);
    Obj->ObjName = Name != nullptr && Name[0] != '\0' ? VornStrdup(Name) : nullptr;
    KelmoMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, true, true);
}

void TVInsertResult(VrnMdlrFuncInfoStruct *FI, TrivTVStruct *TV, const char *Name,
                    const char *Failure)
{
    // Never an object around a null trivariate: the kernel said why it refused.
    if (TV == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        return;
    }
    TVInsertNamed(FI, VPGenTRIVARObject(TV), Name);
}
