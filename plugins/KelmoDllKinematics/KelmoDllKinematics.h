// The kinematics simulation function: its local data and the operations of
// its panel, solver and result.
#ifndef KELMO_DLL_KINEMATICS_H
#define KELMO_DLL_KINEMATICS_H

#include "KelmoDllExtensions.h"
#include "KelmoDllKinematicsModel.h"
#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrKitData.h"

// Parameter indices of the panel.
enum KnmtcsParam {
    KNMTCS_POINT_ROWS = 2, KNMTCS_POINT_COORDS = 3, KNMTCS_POINT_KIND = 4, KNMTCS_CENTER = 5,
    KNMTCS_POINT_CRV = 6, KNMTCS_POINT_SRF = 7, KNMTCS_POINT_ATTACH = 8,
    KNMTCS_BAR_ROWS = 10, KNMTCS_BAR_PT1 = 11, KNMTCS_BAR_PT2 = 12, KNMTCS_BAR_ATTACH = 13,
    KNMTCS_CONSTRAINT_ROWS = 15, KNMTCS_CONSTRAINT_KIND = 16, KNMTCS_ELEMENT1 = 17,
    KNMTCS_ELEMENT2 = 18, KNMTCS_DIST_TO_CRV_SRF = 19, KNMTCS_CONSTRAINT_VALUE = 20,
    KNMTCS_MIN_DOMAIN = 22, KNMTCS_MAX_DOMAIN = 23, KNMTCS_TOLERANCES = 24, KNMTCS_SOLVE = 25,
    KNMTCS_SOL_SET = 26, KNMTCS_SOL_SET_PT = 27, KNMTCS_CYCLIC = 28, KNMTCS_TRACES = 29
};

// What a list grid did to a row (the record's ChangedValue).
enum KnmtcsListOp {
    KNMTCS_ROW_EDITED = 1, KNMTCS_ROW_COPIED = 4, KNMTCS_ROW_DOWN = 5, KNMTCS_ROW_UP = 6,
    KNMTCS_ROW_DELETED = 7, KNMTCS_ROWS_CLEARED = 8, KNMTCS_ROW_INSERTED = 9,
    KNMTCS_ROW_APPENDED = 10, KNMTCS_ROW_SELECTED = 11
};

inline constexpr int VRN_MDLR_ATTR_KNMTCS_PTS = 510;
inline constexpr int VRN_MDLR_ATTR_KNMTCS_BARS = 200;
inline constexpr int VRN_MDLR_ATTR_KNMTCS_CNSTRNTS = 235;

class VrnMdlrKinematicsLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrKinematicsLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrKinematicsLclClass() override;

    KelmoMdlrDllListValsClass *PointRows;
    double PointCoords[3] = {0, 0, 0};
    VrnMdlrOptionsParamStruct PointKind;
    double CenterPoint[3] = {0, 0, 0};
    VrnMdlrObjParamStruct PointCrv, PointSrf, PointAttach;
    KelmoMdlrDllListValsClass *BarRows;
    VrnMdlrOptionsParamStruct BarPt1, BarPt2;
    VrnMdlrObjParamStruct BarAttach;
    KelmoMdlrDllListValsClass *ConstraintRows;
    VrnMdlrOptionsParamStruct ConstraintKind, Element1, Element2;
    int DistToCrvSrf = 0;
    double ConstraintValue = 0;
    double MinDomain[3] = {-5, -5, -5};
    double MaxDomain[3] = {5, 5, 5};
    double Tolerances[3] = {0.01, 0.01, 1e-8};
    int SolSet = 0, SolSetPt = 0;
    VrnMdlrOptionsParamStruct CyclicDisplay;
    int ShowTraces = 0;

    UserKnmtcsSolutionStruct *Solution = nullptr;
    int NumSolSets = 0;
    int Solved = 0;
    KnmtcPointStruct *CurPoint = nullptr;
    KnmtcBarStruct *CurBar = nullptr;
    KnmtcConstraintStruct *CurConstraint = nullptr;
    KnmtcsPointList Points{5};
    KnmtcsBarList Bars{5};
    KnmtcsConstraintList Constraints{5};
    // Entities whose rows were deleted: kept until the solution that may
    // refer to their kernel records is released.
    KnmtcsPointList RemovedPoints{5};
    KnmtcsBarList RemovedBars{5};
    KnmtcsConstraintList RemovedConstraints{5};
};

// The handler and the mouse handler.
void VrnMdlrKinematics(VrnMdlrFuncInfoStruct *FI);
int KnmtcsMouseEvent(VrnMdlrMouseEventStruct *Event);

// Panel operations.
const char *KnmtcsCheckElement(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, int A, int B);
void KnmtcsUpdateParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D);
// Releases the solution, then the entities removed while it was held.
void KnmtcsReleaseSolution(VrnMdlrKinematicsLclClass *D);

// Solver, display and result.
bool KnmtcsSolve(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D);
bool KnmtcsEvalSolution(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, int Set, int Pt);
// The step rules of the three cyclic modes: Set and Pt after the user moved
// Pt (possibly off either end); NumPts gives the points of a set.
void KnmtcsStepIndices(int Mode, int NumSets, int (*NumPts)(const void *, int), const void *Sol,
                       int &Set, int &Pt);
void KnmtcsStepSolution(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D);
VPObjectStruct *KnmtcsDisplay(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, const int *HP,
                              const int *HB, bool Result);
void KnmtcsCommit(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D);

#endif
