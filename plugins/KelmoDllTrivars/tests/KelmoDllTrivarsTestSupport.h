// Small helpers of the plug-in's headless tests: messages, scene geometry
// and evaluation.
#ifndef KELMO_DLL_TRIVARS_TEST_SUPPORT_H
#define KELMO_DLL_TRIVARS_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <string>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "triv.h"
#include "vp.h"

using TVPt = std::array<double, 3>;

// Messages of every level, scripts' prints included, then the status texts.
inline std::string AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessJoinedTexts(Host, 4);
}

inline bool Said(const KelmoPluginHarness &Host, const std::string &Text)
{
    return AllMessages(Host).find(Text) != std::string::npos;
}

// Euclidean coordinates of a point buffer of type PType (rational: weight first).
inline TVPt Euclid(const double *Buf, CagdPointType PType)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    TVPt p = {0, 0, 0};
    for (int c = 0; c < n && c < 3; c++)
        p[static_cast<size_t>(c)] = rational ? Buf[c + 1] / Buf[0] : Buf[c];
    return p;
}

inline TVPt At(const TrivTVStruct *TV, double u, double v, double w)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    TrivTVEvalToData(TV, u, v, w, buf);
    return Euclid(buf, TV->PType);
}

inline TVPt SrfAt(const CagdSrfStruct *Srf, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(Srf, u, v, buf);
    return Euclid(buf, Srf->PType);
}

inline double Dist(const TVPt &A, const TVPt &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// A bilinear Bezier patch: P(u, v) from its four corners.
inline CagdSrfStruct *Bilinear(const TVPt &P00, const TVPt &P10, const TVPt &P01, const TVPt &P11)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const TVPt *corner[4] = {&P00, &P10, &P01, &P11};
    for (int i = 0; i < 4; i++)
        for (int c = 0; c < 3; c++)
            srf->Points[c + 1][i] = (*corner[i])[static_cast<size_t>(c)];
    return srf;
}

// The plane z = Z over [X0, X0 + 1] x [0, 1].
inline CagdSrfStruct *PlaneAt(double Z, double X0 = 0)
{
    return Bilinear({X0, 0, Z}, {X0 + 1, 0, Z}, {X0, 1, Z}, {X0 + 1, 1, Z});
}

inline VPObjectStruct *WithName(VPObjectStruct *Obj, const char *Name)
{
    VornFree(Obj->ObjName);
    Obj->ObjName = VornStrdup(Name);
    return Obj;
}

inline const TrivTVStruct *TVOf(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_TRIVAR ? Obj->U.Trivars : nullptr;
}

// The box [0, 1]^3 as a B-spline trivariate of order Order and Len points in
// every direction, its control points at their Greville positions (so the
// identity map); a rational copy when Weighted.
inline TrivTVStruct *UnitBox(int Order = 2, int Len = 2)
{
    TrivTVStruct *tv = TrivBspTVNew(Len, Len, Len, Order, Order, Order, CAGD_PT_E3_TYPE);
    for (double *kv : {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector})
        BspKnotUniformOpen(Len, Order, kv);
    for (int k = 0; k < Len; k++)
        for (int j = 0; j < Len; j++)
            for (int i = 0; i < Len; i++) {
                const int idx[3] = {i, j, k};
                for (int c = 0; c < 3; c++) {
                    double g = 0;
                    for (int m = 1; m < Order; m++)
                        g += tv->UKnotVector[idx[c] + m];
                    tv->Points[c + 1][TRIV_MESH_UVW(tv, i, j, k)] = g / (Order - 1);
                }
            }
    return tv;
}

#endif
