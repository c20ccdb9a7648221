// The belt circle nearest a pick.
#include "KelmoDllApplicationsBeltPick.h"

#include "KelmoDllApplicationsCommon.h"

int BeltCurveNearestCircle(const VrnMdlrMouseEventStruct *Event, KelmoMdlrDllListValsClass *Circles)
{
    if (Event == nullptr || Event->PObj == nullptr || !VP_IS_POLY_OBJ(Event->PObj) || Circles == nullptr)
        return -1;
    double best = kAppsInfinity;
    int index = -1;
    for (int i = 0; i < Circles->GetLength(); i++) {
        const double *row = Circles->GetPtVec(i);
        const double dx = row[0] - Event->Coord[0], dy = row[1] - Event->Coord[1], dz = row[2] - Event->Coord[2];
        const double d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index;
}
