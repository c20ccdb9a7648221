// Conversion to triangles, naming and insertion of a made primitive.
#include "KelmoDllPrims.h"
#include "VrnMdlrPolyTriangles.h"

// A null Obj is dropped silently, with no status line.
void KelmoPrimsInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                      bool TrianglesOnly)
{
    if (Obj == nullptr)
        return;
    if (TrianglesOnly) {
        // A refused conversion does not stop the insertion: the object still goes in below,
        // unconverted.
        if (VP_IS_POLY_OBJ(Obj))
            VrnMdlrTriangulatePolys(Obj);
        else
            KelmoMdlrDllStatusPrintf(
                FI, 0, "Non polygonal object cannot be converted to triangles.  Request ignored.");
    }
    VrnMdlrInsertResult(FI, Obj, Name);
}
