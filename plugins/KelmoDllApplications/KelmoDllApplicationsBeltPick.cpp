// The belt circle nearest a pick.
#include "KelmoDllApplicationsBeltPick.h"

#include <cstring>

#include "KelmoDllApplicationsCommon.h"
#include "geom.h"

// Relates a viewport event to the belt's circle table in two ways: by the table row nearest the
// event's space position, and by the place on a horizontal plane under its window position.
// Neither function keeps state between calls.
int BeltCurveNearestCircle(const VrnMdlrMouseEventStruct *Event, KelmoMdlrDllListValsClass *Circles)
{
    if (Event == nullptr || Event->PObj == nullptr || !VP_IS_POLY_OBJ(Event->PObj) || Circles == nullptr)
        return -1;
    double best = kAppsInfinity;
    int index = -1;
    for (int i = 0; i < Circles->GetLength(); i++) {
        const double *row = Circles->GetPtVec(i);
        const double dx = row[0] - Event->Coord[0], dy = row[1] - Event->Coord[1], dz = row[2] - Event->Coord[2];
        // The squared distance orders the rows as the true one would, so no root is taken.
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}

bool BeltCurvePointUnder(const VrnMdlrMouseEventStruct &Event, double Height, double Centre[2])
{
    VornHmgnMatType matrix, inverse;
    std::memcpy(matrix, Event.ViewMat, sizeof(matrix));
    // The inverse takes window positions back to the space the circles lie in.
    if (!MatInverseMatrix(matrix, inverse))
        return false;
    // The ray through two depths, each divided by its w (a perspective view).
    const double nearEnd[3] = {Event.WinX, Event.WinY, -1.0}, farEnd[3] = {Event.WinX, Event.WinY, 1.0};
    double from[3], to[3], direction[3], point[3], t = 0;
    MatMultPtby4by4(from, nearEnd, inverse);
    MatMultPtby4by4(to, farEnd, inverse);
    for (int i = 0; i < 3; i++)
        direction[i] = to[i] - from[i];
    // Coefficients of Ax + By + Cz + D = 0: a Height of 2 gives (0, 0, 1, -2), which is z = 2.
    const double plane[4] = {0, 0, 1, -Height};
    if (!GMPointFromLinePlane(from, direction, plane, point, &t))
        return false;
    Centre[0] = point[0];
    Centre[1] = point[1];
    return true;
}
