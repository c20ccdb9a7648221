/*
 * Holds the view host that the program installs and works out the active view's direction from it.
 * Callers reach the host through the getter, which hands out a default-built one while none is
 * installed; the direction is the viewer's z axis taken back through the inverted view matrix.
 */
#include "VrnMdlrViewHost.h"

#include <cmath>
#include <initializer_list>

#include "geom.h"

namespace
{

VrnMdlrViewHost *InstalledHost = nullptr;

constexpr double kSnapTolerance = 1e-5;

double Snapped(double Value)
{
    for (double target : {0.0, 1.0, -1.0})
        if (std::fabs(Value - target) < kSnapTolerance)
            return target;
    return Value;
}

} // namespace

VrnMdlrViewHost &VrnMdlrGetViewHost()
{
    static VrnMdlrViewHost defaults;
    return InstalledHost != nullptr ? *InstalledHost : defaults;
}

void VrnMdlrSetViewHost(VrnMdlrViewHost *Host)
{
    InstalledHost = Host;
}

bool VrnMdlrActiveViewDir(double Direction[3])
{
    double array[16];
    if (!VrnMdlrGetViewHost().GetViewMatrix(array))
        return false;
    // The toolkit's column-major array read row by row is the matrix in the
    // kernel's row-vector form.
    VornHmgnMatType view, inverse;
    for (int i = 0; i < 16; i++)
        view[i / 4][i % 4] = array[i];
    if (!MatInverseMatrix(view, inverse))
        return false;
    const double viewer[3] = {0.0, 0.0, 1.0};
    MatMultVecby4by4(Direction, viewer, inverse);
    GMVecNormalize(Direction);
    for (int i = 0; i < 3; i++)
        Direction[i] = Snapped(Direction[i]);
    // Snapping can change the length, so normalise again: (0.000004, 0.6, 0.8) becomes (0, 0.6,
    // 0.8).
    GMVecNormalize(Direction);
    return true;
}
