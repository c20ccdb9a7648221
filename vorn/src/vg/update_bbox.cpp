// The bounding box cached on an object, in its own fields.
#include "vg.h"

#include "geom.h"
#include "common/exception_guard.h"

extern "C" {

VornBType VGUpdateObjectBBox(VPObjectStruct *Obj)
try {
    if (Obj == nullptr) {
        VornFatalError("VGUpdateObjectBBox: null object\n");
        return FALSE;
    }
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, TRUE);
    for (int i = 0; i < 3; i++) {
        Obj->BBox[0][i] = box.Min[i];
        Obj->BBox[1][i] = box.Max[i];
    }
    Obj->BBoxValid = box.Dim > 0 ? TRUE : FALSE;
    return Obj->BBoxValid;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
