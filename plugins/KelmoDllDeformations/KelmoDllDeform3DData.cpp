// The bend-and-twist local data's destructor, in a unit of its own: the
// headless tests compile it to read that data, and the sanitizer build's
// vptr check needs the class's type information, which lives beside it.
#include "KelmoDllDeform3D.h"

VrnMdlrDeform3DLclClass::~VrnMdlrDeform3DLclClass()
{
    delete Controller;
    VPFreeObject(OrigObj);
    VPFreeObject(WorkObj);
    VornFree(HighlightName);
}
