// Exploded views of objects: still to come, and it says so.
#include "geom.h"

extern "C" {

VPObjectStruct *GMObjExplodeObject(const VPObjectStruct *, int, const VornVecType, double, const VornVecType, int)
{
    VornNotAvailable("GMObjExplodeObject");
    return nullptr;
}

} // extern "C"
