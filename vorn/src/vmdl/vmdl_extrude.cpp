// Volumetric models swept from trimmed surfaces. Their side walls follow the
// Euclidean images of the trimming curves, which need the composition of a
// curve with a surface; until that is built these entry points say so.
#include "mdl.h"
#include "vmdl.h"

extern "C" {

VMdlVModelStruct *VMdlExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const VornVecType Vec,
                                     double Number)
{
    (void)TrimSrf, (void)Vec, (void)Number;
    VornNotAvailable("VMdlExtrudeTrimSrf");
    return nullptr;
}

MdlModelStruct *VMdlGetBndryVElement(const VMdlVModelStruct *VModel, int Index)
{
    (void)VModel, (void)Index;
    VornNotAvailable("VMdlGetBndryVElement");
    return nullptr;
}

} // extern "C"
