// Planar gears by sweeping: the profile a rack cuts into a gear blank is the
// envelope of the rack's curves as its pitch line rolls on the gear's pitch
// circle.
//
// In the rack's own frame the rolling contact sits at (R phi, R) when the
// gear has turned by phi. A rack point C(t) is on the envelope exactly when
// its normal passes through that contact point (the law of gearing),
// C'(t) . (C(t) - (R phi, R)) = 0, which is linear in phi: every t gives its
// phi in closed form, and the envelope point is C(t) - (R phi, 0) seen from
// the gear, i.e. turned by -phi. Only the final B-spline fit approximates.
#include "user_gear_sweep.h"

#include "cagd.h"
#include "common/exception_guard.h"
#include "geom.h"

#include <cmath>
#include <memory>
#include <vector>

namespace gear_sweep_detail
{

struct P2 {
    double X, Y;
};

struct CrvDeleter {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;

constexpr int kSamples = 1024;

// The rack curves of Obj: a curve object (its whole chain) or a list of them.
void CollectCurves(const VPObjectStruct *Obj, std::vector<const CagdCrvStruct *> &Crvs)
{
    if (Obj == nullptr)
        return;
    if (VP_IS_CRV_OBJ(Obj)) {
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            Crvs.push_back(c);
    }
    else if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            CollectCurves(m, Crvs);
    }
}

// A cubic (or lower, for few points) through the points, chord-length
// parameters; consecutive points closer than 1e-12 are merged.
CagdCrvStruct *FitThrough(const std::vector<P2> &Pts)
{
    std::vector<P2> kept;
    for (const P2 &p : Pts)
        if (kept.empty() || std::hypot(p.X - kept.back().X, p.Y - kept.back().Y) > 1e-12)
            kept.push_back(p);
    if (kept.size() < 2)
        return nullptr;
    CagdCtlPtStruct *head = nullptr, *tail = nullptr;
    for (const P2 &p : kept) {
        CagdCtlPtStruct *c = CagdCtlPtNew(CAGD_PT_E2_TYPE);
        c->Coords[1] = p.X;
        c->Coords[2] = p.Y;
        (tail != nullptr ? tail->Pnext : head) = c;
        tail = c;
    }
    const int order = kept.size() < 4 ? static_cast<int>(kept.size()) : 4;
    CagdCrvStruct *crv = BspCrvInterpPts2(head, order, 0, CAGD_CHORD_LEN_PARAM, FALSE, TRUE);
    CagdCtlPtFreeList(head);
    return crv;
}

// The envelope of one rack curve: one fitted curve per run of samples whose
// tangent is not perpendicular to the pitch line.
bool RackEnvelope(const CagdCrvStruct *Crv, double R, std::vector<CagdCrvStruct *> &Out)
{
    CrvPtr deriv(CagdCrvDerive(Crv));
    double t0, t1;
    if (!deriv || !CagdCrvDomain(Crv, &t0, &t1))
        return false;
    std::vector<P2> run;
    auto flush = [&]() {
        if (run.size() >= 2)
            if (CagdCrvStruct *c = FitThrough(run))
                Out.push_back(c);
        run.clear();
    };
    for (int i = 0; i <= kSamples; i++) {
        const double t = t0 + (t1 - t0) * i / kSamples;
        double c[3], d[3];
        if (!CagdCrvEvalToE3(Crv, t, c) || !CagdCrvEvalToE3(deriv.get(), t, d))
            return false;
        const double len = std::hypot(d[0], d[1]);
        if (!(len > 0.0) || std::fabs(d[0]) < 1e-9 * len) {
            flush();
            continue;
        }
        const double phi = (d[0] * c[0] + d[1] * (c[1] - R)) / (R * d[0]);
        const double x = c[0] - R * phi, y = c[1], cs = std::cos(phi), sn = std::sin(phi);
        run.push_back({cs * x + sn * y, -sn * x + cs * y});
    }
    flush();
    return true;
}

VPObjectStruct *CurvesToList(const std::vector<CagdCrvStruct *> &Crvs)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int i = 0;
    for (CagdCrvStruct *c : Crvs)
        VPListObjectInsert(list, i++, VPGenCRVObject(c));
    VPListObjectInsert(list, i, nullptr);
    return list;
}

bool CutByRack(UserGr2DSwpStruct *State)
{
    std::vector<const CagdCrvStruct *> rack;
    CollectCurves(State->Obj1, rack);
    if (rack.empty()) {
        VornFatalError("UserGr2DSwpMain: expected the rack's curves.");
        return false;
    }
    if (!(State->X1 > 0.0)) {
        VornFatalError("UserGr2DSwpMain: the pitch radius must be positive.");
        return false;
    }
    std::vector<CagdCrvStruct *> envelope;
    bool ok = true;
    for (const CagdCrvStruct *c : rack)
        ok = ok && RackEnvelope(c, State->X1, envelope);
    if (!ok || envelope.empty()) {
        for (CagdCrvStruct *c : envelope)
            CagdCrvFree(c);
        VornFatalError("UserGr2DSwpMain: the rack cuts no profile.");
        return false;
    }
    State->Obj2 = CurvesToList(envelope);
    return true;
}

CagdCrvStruct *Transformed(const CagdCrvStruct *Crv, VornHmgnMatType Mat)
{
    VPObjectStruct *obj = VPGenCRVObject(CagdCrvCopy(Crv));
    VPObjectStruct *moved = GMTransformObject(obj, Mat);
    VPFreeObject(obj);
    if (moved == nullptr)
        return nullptr;
    CagdCrvStruct *crv = CagdCrvCopy(moved->U.Crvs);
    VPFreeObject(moved);
    return crv;
}

bool WholeGear(UserGr2DSwpStruct *State)
{
    if (State->Obj2 == nullptr || !VP_IS_CRV_OBJ(State->Obj2)) {
        VornFatalError("UserGr2DSwpMain: expected a tooth's flank curve.");
        return false;
    }
    if (State->I1 < 1) {
        VornFatalError("UserGr2DSwpMain: the number of teeth must be positive.");
        return false;
    }
    const CagdCrvStruct *flank = State->Obj2->U.Crvs;
    VornHmgnMatType mirror;
    MatGenUnitMat(mirror);
    const double c2 = std::cos(2.0 * State->X2), s2 = std::sin(2.0 * State->X2);
    mirror[0][0] = c2;
    mirror[0][1] = s2;
    mirror[1][0] = s2;
    mirror[1][1] = -c2;
    CrvPtr other(Transformed(flank, mirror));
    if (!other)
        return false;
    std::vector<CagdCrvStruct *> flanks;
    for (int k = 0; k < State->I1; k++) {
        VornHmgnMatType turn;
        MatGenMatRotZ1(2.0 * M_PI * k / State->I1, turn);
        for (const CagdCrvStruct *c : {flank, static_cast<const CagdCrvStruct *>(other.get())})
            if (CagdCrvStruct *t = Transformed(c, turn))
                flanks.push_back(t);
    }
    if (flanks.size() != 2 * static_cast<size_t>(State->I1)) {
        for (CagdCrvStruct *c : flanks)
            CagdCrvFree(c);
        return false;
    }
    State->Obj3 = CurvesToList(flanks);
    return true;
}

} // namespace gear_sweep_detail

VornBType UserGr2DSwpMain(UserGr2DSwpStruct *State)
{
    return vorn::GuardedEntry("UserGr2DSwpMain", static_cast<VornBType>(FALSE), [&]() -> VornBType {
        if (State == nullptr)
            return FALSE;
        switch (State->Operation) {
        case 1:
            return gear_sweep_detail::CutByRack(State) ? TRUE : FALSE;
        case 2:
            return gear_sweep_detail::WholeGear(State) ? TRUE : FALSE;
        case 7:
            return TRUE;
        case 3:
        case 4:
        case 5:
        case 6:
            VornFatalErrorPrintf("UserGr2DSwpMain: operation %d is not available.", State->Operation);
            return FALSE;
        default:
            VornFatalErrorPrintf("UserGr2DSwpMain: undefined operation %d.", State->Operation);
            return FALSE;
        }
    });
}
