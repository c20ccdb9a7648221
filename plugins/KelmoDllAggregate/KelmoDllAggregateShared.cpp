// What the four aggregation rows share: the orientation matrix, the
// boundary mask, the transformation check and the naming of results.
#include <cmath>
#include <string>

#include "KelmoDllAggregate.h"
#include "KelmoDllAggregateMath.h"
#include "cagd_crv_frame.h"
#include "geom.h"

// Each aggregation row draws on these helpers around its own mapping step. VrnMdlrAgrgtBaseAndTile
// comes first: it has the host fetch the parameters, then turns away null objects and a tile that
// carries a matrix at any depth. A finished result leaves through one of the two insert functions,
// one of which numbers the members of a list first. The orientation matrix and the boundary mask
// are computed from their arguments alone, with FI used to show messages. No state is kept here
// between calls.
bool VrnMdlrAgrgtOrientMatrix(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv, double t,
                              double **Nrmls, int *NumNrmls, VornHmgnMatType Mat)
{
    double x[3], y[3];
    if (!CagdCrvOrientationFrame(Crv, t, x, y, Nrmls, NumNrmls, false)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate orientation.");
        return false;
    }
    // This is y cross x, not x cross y: x = (1, 0, 0) and y = (0, 1, 0) give z = (0, 0, -1).
    VornVecType z = {y[1] * x[2] - y[2] * x[1], y[2] * x[0] - y[0] * x[2],
                     y[0] * x[1] - y[1] * x[0]};
    // Parallel or zero axes span no plane, so there is no direction to build on. This must come
    // before the normalising, which would blow rounding noise up to unit length.
    if (std::fabs(z[0]) < 1e-14 && std::fabs(z[1]) < 1e-14 && std::fabs(z[2]) < 1e-14)
        return false;
    VornVecType xAxis = {x[0], x[1], x[2]};
    VornVecType *axes[2] = {&xAxis, &z};
    for (VornVecType *v : axes) {
        const double len = std::sqrt((*v)[0] * (*v)[0] + (*v)[1] * (*v)[1] + (*v)[2] * (*v)[2]);
        if (len < 1e-30) {
            VornWarningMsg("Attempt to normalize a zero length vector\n");
            continue;
        }
        for (double &c : *v)
            c /= len;
    }
    GMGenMatrixZ2Dir2(Mat, z, xAxis);
    return true;
}

int VrnMdlrAgrgtBoundaryMask(VrnMdlrFuncInfoStruct *FI, const uint8_t *Shell, const uint8_t *Cap)
{
    bool contradiction = false;
    // A contradiction only adds a message; the mask is still returned and the caller carries on
    // with it.
    const int mask = KelmoAgrgtMaskBits(Shell, Cap, contradiction);
    if (contradiction)
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Capping and shelling must be mutually exclusive.  Contradictory request ignored.");
    return mask;
}

bool VrnMdlrAgrgtHasNoTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return true;
    if (KelmoMdlrDllGetObjectMatrix(FI, Obj) != nullptr)
        return false;
    // A matrix on a nested member counts as well, and the first one found ends the walk.
    if (VP_IS_OLST_OBJ(Obj))
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            if (!VrnMdlrAgrgtHasNoTransform(FI, member))
                return false;
    return true;
}

bool VrnMdlrAgrgtBaseAndTile(VrnMdlrFuncInfoStruct *FI, const VrnMdlrObjParamStruct &Base,
                             const VrnMdlrObjParamStruct &Tile, VPObjectStruct *&BaseObj,
                             VPObjectStruct *&TileObj)
{
    if (!KelmoMdlrDllGetInputParameters(FI))
        return false;
    BaseObj = static_cast<VPObjectStruct *>(Base.GetObj());
    TileObj = static_cast<VPObjectStruct *>(Tile.GetObj());
    if (BaseObj == nullptr || TileObj == nullptr)
        return false;
    // Only the tile is checked; a base with a matrix passes. Both references are already set when
    // this fails, so callers must go by the return value.
    if (!VrnMdlrAgrgtHasNoTransform(FI, TileObj)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Tile contains transformations (Apply \"Apply Object Transform\" to tile).");
        return false;
    }
    return true;
}

void VrnMdlrAgrgtFirstPanel(VrnMdlrFuncInfoStruct *FI, int FirstCount, int LastCount)
{
    for (int i = FirstCount; i <= LastCount; i++)
        KelmoMdlrDllSetIntInputDomain(FI, 1, 2147483647, i, 0);
    KelmoMdlrDllQuickOkApply(FI, true);
}

void VrnMdlrAgrgtInsertNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Result, const char *Name)
{
    if (Result == nullptr)
        return;
    // Members count from 1, so "Lattice" gives "Lattice_1", "Lattice_2" and so on. Without a name
    // they keep the ones they have.
    if (Name != nullptr && Name[0] != '\0' && VP_IS_OLST_OBJ(Result))
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Result, i); i++)
            VPSetObjectName(member, (std::string(Name) + "_" + std::to_string(i + 1)).c_str());
    VrnMdlrInsertResult(FI, Result, Name);
}

void VrnMdlrAgrgtInsertList(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *List, const char *Name)
{
    VrnMdlrInsertResult(FI, List, Name);
}
