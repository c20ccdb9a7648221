// One freehand sketch: the picked points (and their surface parameters), the
// curve fitted through them in space or in the surface's parameter domain
// (unwrapped and folded across the seams of closed surfaces, then mapped
// onto the surface), shown through the host and committed with the
// attributes that let it be edited again and follow its surface.
#ifndef KELMO_DLL_CRV_SKETCH_FIT_H
#define KELMO_DLL_CRV_SKETCH_FIT_H

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "cagd.h"

inline constexpr VornAttrIDType kSketchAttrPoints = 526;
inline constexpr VornAttrIDType kSketchAttrUVPoints = 658;
inline constexpr VornAttrIDType kSketchAttrUVCurves = 656;

using VrnMdlrSketchPt = std::array<double, 3>;

// Parameter points of a closed surface made continuous across its seams (a
// jump of more than half a period moves the rest of the stroke by a period);
// tells whether the surface is closed in u and in v.
std::vector<VrnMdlrSketchPt> VrnMdlrCrvSketchUnwrap(const std::deque<VrnMdlrSketchPt> &Points,
                                                     const CagdSrfStruct *Srf, bool *ClosedU,
                                                     bool *ClosedV);
// The parameter-space curves Crvs (copied) cut where they leave the domain of
// Srf on the sides of Flags (1 u below, 2 u above, 4 v below, 8 v above) and
// moved back by a period: a chain of pieces inside the domain.
CagdCrvStruct *VrnMdlrCrvSketchFold(const CagdCrvStruct *Crvs, const CagdSrfStruct *Srf,
                                    int Flags);
// The surface of a sketched-on object (a surface or a trimmed surface), or
// null; Message gets the complaint about several surfaces, if any.
const CagdSrfStruct *VrnMdlrCrvSketchSurfaceOf(const VPObjectStruct *Obj, const char **Message);

class VrnMdlrCrvSketchClass
{
  public:
    VrnMdlrCrvSketchClass(int Order, int EndCond, int Param, double ParamAccuracy,
                          double EuclidAccuracy, const char *Name);
    ~VrnMdlrCrvSketchClass();
    VrnMdlrCrvSketchClass(const VrnMdlrCrvSketchClass &) = delete;
    VrnMdlrCrvSketchClass &operator=(const VrnMdlrCrvSketchClass &) = delete;

    void SetParameters(int Order, int EndCond, int Param, double ParamAccuracy,
                       double EuclidAccuracy, const char *Name);
    // The object sketched on, kept by name: it is looked up again whenever
    // it is needed, so a deleted or re-evaluated surface never dangles.
    void SetSurfaceObject(const VPObjectStruct *Obj);
    bool SetSurfaceObjectReport(const VPObjectStruct *Obj);
    void AddPoint(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Picked, const double Point[3],
                  const double *UV);
    bool Fit(VrnMdlrFuncInfoStruct *FI, bool Periodic);
    void Refit(VrnMdlrFuncInfoStruct *FI);
    void Commit(VrnMdlrFuncInfoStruct *FI);
    void Clear();
    void Load(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Curve, const VPObjectStruct *Surface);
    void Show(VrnMdlrFuncInfoStruct *FI, bool Final);

    const std::deque<VrnMdlrSketchPt> &Points() const { return SketchedPoints; }
    const std::deque<VrnMdlrSketchPt> &UVPoints() const { return ParamPoints; }
    const CagdCrvStruct *FittedCurves() const { return Fitted; }
    const CagdCrvStruct *ParamCurves() const { return ParamCrvs; }
    bool SurfaceChanged() const { return Changed; }
    const std::string &SurfaceName() const { return SurfaceObjName; }
    int EndCond() const { return EndCondition; }

  private:
    // The surface object in world space: a moved object's transformed copy,
    // which the host refreshes at every look-up (so a surface taken from an
    // earlier look-up must not be used after the next); with Own, the
    // scene's object itself, which keeps the list of its dependents.
    VPObjectStruct *SurfaceObject(VrnMdlrFuncInfoStruct *FI, bool Own = false) const;
    const CagdSrfStruct *Surface(VrnMdlrFuncInfoStruct *FI) const;
    bool FitInParamSpace(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf, bool Periodic, int M);
    void FreeCurves();

    std::deque<VrnMdlrSketchPt> SketchedPoints; // most recent first
    std::deque<VrnMdlrSketchPt> ParamPoints;    // (u, v, 0), most recent first
    std::string SurfaceObjName;
    bool HasSurfaceObj = false;
    CagdCrvStruct *Fitted = nullptr;
    CagdCrvStruct *ParamCrvs = nullptr;
    bool Changed = false;
    double ParamAcc = 1.0, EuclidAcc = 0;
    int EndCondition = 1, Parametrization = 1502, Order = 3;
    std::string CrvName = "None";
};

#endif
