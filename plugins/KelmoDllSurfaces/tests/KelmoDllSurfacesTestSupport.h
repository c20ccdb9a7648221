// Small helpers of the plug-in's headless tests: messages, scene surfaces,
// codings of control-point tables and evaluation.
#ifndef KELMO_DLL_SURFACES_TEST_SUPPORT_H
#define KELMO_DLL_SURFACES_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "cagd_srf_extra.h"
#include "vp.h"

// Messages of every level, scripts' prints included, then the status texts.
inline std::string AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessJoinedTexts(Host, 4);
}

// The Euclidean point of Srf at (u, v).
inline std::array<double, 3> At(const CagdSrfStruct *Srf, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(Srf, u, v, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    std::array<double, 3> p = {0, 0, 0};
    // Rational: the weight first; polynomial: the coordinates from 0.
    for (int c = 0; c < n && c < 3; c++)
        p[static_cast<size_t>(c)] = rational ? buf[c + 1] / buf[0] : buf[c];
    return p;
}

// A bicubic B-spline of 5 x 5 wavy points over [0, 1] x [0, VSpan].
inline CagdSrfStruct *Wavy(double VSpan = 1)
{
    CagdSrfStruct *srf = BspSrfNew(5, 5, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 4, srf->UKnotVector);
    BspKnotUniformOpen(5, 4, srf->VKnotVector);
    for (int i = 0; i < CAGD_SRF_VKV_LEN(srf); i++)
        srf->VKnotVector[i] *= VSpan;
    for (int j = 0; j < 5; j++)
        for (int k = 0; k < 5; k++) {
            srf->Points[1][j * 5 + k] = k;
            srf->Points[2][j * 5 + k] = j;
            srf->Points[3][j * 5 + k] = std::sin(k * 1.3 + j * 0.7);
        }
    return srf;
}

inline double Dist(const std::array<double, 3> &A, const std::array<double, 3> &B)
{
    double d = 0;
    for (size_t i = 0; i < 3; i++)
        d += (A[i] - B[i]) * (A[i] - B[i]);
    return std::sqrt(d);
}

// "LP<n>,E3 x y z,...;" for a control-point table.
inline std::string TableCoding(const std::vector<std::array<double, 3>> &Points,
                               const char *Kind = "E3")
{
    std::ostringstream out;
    out.precision(17);
    out << "LP" << Points.size();
    for (const auto &p : Points)
        out << "," << Kind << " " << p[0] << " " << p[1] << " " << p[2];
    out << ";";
    return out.str();
}

// The result given the name Base (the scene upper-cases it and adds its
// unique id: "BASE_@000012"); null when none.
inline const VPObjectStruct *Named(const KelmoPluginHarness &Host, const std::string &Base)
{
    return Host.Result(Base);
}

// Obj named Name (a scene object without a name would read as "no object").
inline VPObjectStruct *WithName(VPObjectStruct *Obj, const char *Name)
{
    VornFree(Obj->ObjName);
    Obj->ObjName = VornStrdup(Name);
    return Obj;
}

inline int ChainLength(const CagdSrfStruct *Srf)
{
    int n = 0;
    for (; Srf != nullptr; Srf = Srf->Pnext)
        n++;
    return n;
}

#endif
