// Naming and insertion of a generic operation's result.
#include "KelmoDllGeneric.h"

void KelmoGenericInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr)
        return;
    KelmoMdlrDllSetObjectName(FI, Obj, Name);
    KelmoMdlrDllInsertModelingFuncObj(FI, Obj, false, false, 2, true, true);
}
