// The local data of the "Surface Constructors" group, shared by the
// handlers and the generic-event callbacks that feed them (drops, hands).
#ifndef KELMO_DLL_SURFACE_CONSTRUCTORS_H
#define KELMO_DLL_SURFACE_CONSTRUCTORS_H

#include <cassert>
#include <vector>

#include "KelmoDllSurfaces.h"
#include "KernelBased.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrLoftSections.h"
#include "VrnMdlrRevolutionData.h"
#include "trim.h"

// The kernel's infinity: open ends of value domains.
inline constexpr double kKelmoSrfInfinity = 2.3197171528332553e25;

struct SrfBilinearData : VrnMdlrLclDataClass {
    explicit SrfBilinearData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        const double corners[4][3] = {{-1, -1, 1}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 1}};
        for (int i = 0; i < 4; i++) {
            for (int c = 0; c < 3; c++)
                Corner[i].Pt[c] = corners[i][c];
            ParamPtr[i + 1] = Corner[i].Pt;
        }
    }
    CagdPtStruct Corner[4] = {}; // [0][0], [0][1], [1][0], [1][1]
};

struct SrfExtrudeData : VrnMdlrKitData {
    explicit SrfExtrudeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Crv, Dir);
        BindInOrder(3, &Scale, &Taper, &Solid, &JacobianIters);
    }
    VrnMdlrObjParamStruct Crv;
    double Dir[3] = {0, 0, 1};
    double Scale;
    double Taper;
    int Solid;
    int JacobianIters;
    // Hand input: the drag's origin, the second hand's state and the plane
    // of the last dropped curve (its first three reals are the normal).
    double Origin[3] = {0, 0, 0};
    bool SecondaryActive = false;
    double SecondaryRef = 0;
    double Plane[4] = {0, 0, 0, 0};
    VPObjectStruct *Dropped = nullptr;
    int PendingDrop = 0;
};

struct SrfRuledData : KelmoKernelBasedData {
    explicit SrfRuledData(const VrnMdlrFuncInfoStruct *FI) : KelmoKernelBasedData(FI, 5)
    {
        BindInOrder(1, &RulingOrder, &RulingLength);
        PointParams(3, &Crv1, &Crv2);
    }
    int RulingOrder;
    int RulingLength;
    VrnMdlrObjParamStruct Crv1, Crv2;
};

struct SrfRevData : VrnMdlrRevolutionData {
    using VrnMdlrRevolutionData::VrnMdlrRevolutionData;
    VPObjectStruct *Dropped = nullptr;
    int PendingDrop = 0;
};

struct SrfBoolSumData : KelmoKernelBasedData {
    explicit SrfBoolSumData(const VrnMdlrFuncInfoStruct *FI) : KelmoKernelBasedData(FI, 6)
    {
        PointParams(1, &Left, &Right, &Top, &Bottom);
        Bind(5, &JacobianIters);
    }
    VrnMdlrObjParamStruct Left, Right, Top, Bottom;
    int JacobianIters;
};

struct SrfBoolOneData : VrnMdlrKitData {
    explicit SrfBoolOneData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = &Crv;
        Bind(2, &JacobianIters);
    }
    VrnMdlrObjParamStruct Crv;
    int JacobianIters;
};

struct SrfFromCrvsData : VrnMdlrLoftData {
    explicit SrfFromCrvsData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLoftData(FI, kCurveTable) {}
    static constexpr VrnMdlrExprType kCurveTable = 0x80040;
    int PendingDrop = 0;
    std::vector<VPObjectStruct *> DroppedCrvs;
};

struct SrfAlgData : VrnMdlrKitData {
    explicit SrfAlgData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Crv1, &Crv2);
        BindInOrder(3, &Sum, &Product, &Swung);
    }
    VrnMdlrObjParamStruct Crv1, Crv2;
    int Sum;
    int Product;
    int Swung;
};

struct SrfSweepData : VrnMdlrKitData {
    explicit SrfSweepData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Section, &Trajectory, &ScaleCrv);
        BindInOrder(4, &SectionScale, &Refinement);
        ParamPtr[6] = Binormal;
    }
    VrnMdlrObjParamStruct Section, Trajectory, ScaleCrv;
    double SectionScale;
    int Refinement;
    double Binormal[3] = {0, 0, 0};
    bool SecondaryActive = false;
    double SecondaryRef = 0;
    int PendingDrop = 0;
    VPObjectStruct *Dropped[3] = {nullptr, nullptr, nullptr}; // section, trajectory, scale
};

struct SrfTrimData : VrnMdlrKitData {
    explicit SrfTrimData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Srf, &Crvs);
        Bind(3, &Tolerance);
    }
    VrnMdlrObjParamStruct Srf, Crvs;
    double Tolerance;
};

// The caps of a solid extrusion over a sketched surface or trimmed surface
// along the curve's uv curves: the piece left on the surface first, the
// pieces to move to the far end behind it; null when none is made.
TrimSrfStruct *VrnMdlrSrfExtrudeCapsOnSrf(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf,
                                          const CagdCrvStruct *UVCrvs);
TrimSrfStruct *VrnMdlrSrfExtrudeCapsOnTrimSrf(VrnMdlrFuncInfoStruct *FI, const TrimSrfStruct *TrimSrf,
                                              const CagdCrvStruct *UVCrvs);

// The callback's record: in the spatial payload (kind 3) or the event's.
VrnMdlrFuncInfoStruct *SrfEventRecord(const VrnMdlrGenericEventStruct *Event);

#endif
