// Fitting a model to a point set; kind 0 is the least-squares plane.
#include "geom_fit_data.h"
#include "common/exception_guard.h"

extern "C" double GMFitData(double **Points, unsigned int NumPoints, int FitKind, double *Model,
                            double /* Tolerance */)
try {
    if (Points == nullptr || Model == nullptr || NumPoints < 3 || FitKind != 0) {
        VornGeomFatalError(GEOM_ERR_UNDEFINED);
        return -1.0;
    }
    // The plane fit reads a point list: built on the stack order of Points.
    CagdPtStruct *list = nullptr;
    for (unsigned int i = NumPoints; i-- > 0;) {
        if (Points[i] == nullptr) {
            CagdPtFreeList(list);
            VornGeomFatalError(GEOM_ERR_UNDEFINED);
            return -1.0;
        }
        CagdPtStruct *p = CagdPtNew();
        for (int c = 0; c < 3; ++c)
            p->Pt[c] = Points[i][c];
        p->Pnext = list;
        list = p;
    }
    double plane[4];
    const double rms = CagdPlaneFitToPts(list, plane, nullptr);
    CagdPtFreeList(list);
    if (rms < 0) {
        VornGeomFatalError(GEOM_ERR_UNDEFINED);
        return -1.0;
    }
    for (int c = 0; c < 4; ++c)
        Model[c] = plane[c];
    return rms;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
