// Orthogonal projection of a curve onto a model: each face's projection,
// kept only where that face is the nearest one to the curve point.
#include <cmath>
#include <limits>
#include <vector>

#include "attr.h"
#include "mdl_cnvrt.h"
#include "mvar_crv_proj.h"
#include "common/exception_guard.h"

// A named namespace: the folder is compiled in unity batches.
namespace proj_on_model
{

// One projected point with its distance to the curve point it comes from.
struct Sample {
    MvarPtStruct *Pt; // owned by the face's polylines
    double T, Dist;
};

using Run = std::vector<Sample>;

// The distance from the curve point to the face's point, negative when the
// face's point is not a foot of the perpendicular: the nearest point of the
// untrimmed surface clamped to its boundary. Such a point is no projection,
// and beside a hole it is farther than the hole's rim.
double FootDistance(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, const MvarPtStruct *Pt)
{
    double c[3] = {0, 0, 0}, s[3] = {0, 0, 0}, n[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, Pt->Pt[2], c);
    CagdSrfEvalToE3(Srf, Pt->Pt[0], Pt->Pt[1], s);
    const double d[3] = {c[0] - s[0], c[1] - s[1], c[2] - s[2]};
    const double dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (dist < 1e-10 || !CagdSrfNormalToData(Srf, Pt->Pt[0], Pt->Pt[1], TRUE, n))
        return dist;
    // The part of d across the normal; the margin absorbs the solver's error.
    const double along = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
    const double across = std::sqrt(std::fmax(0.0, dist * dist - along * along));
    return across <= 1e-6 * (1 + dist) ? dist : -1;
}

// The face's distance at curve parameter t, interpolated along the run that
// covers t; infinite where no run of the face does.
double DistanceAt(const std::vector<Run> &Runs, double t)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Run &run : Runs)
        for (size_t i = 0; i + 1 < run.size(); i++) {
            const double a = run[i].T, b = run[i + 1].T;
            if (t < std::fmin(a, b) || t > std::fmax(a, b))
                continue;
            const double f = b != a ? (t - a) / (b - a) : 0.0;
            best = std::fmin(best, run[i].Dist + f * (run[i + 1].Dist - run[i].Dist));
        }
    return best;
}

MvarPolylineStruct *NewPolyline(const std::vector<MvarPtStruct *> &Pts, TrimSrfStruct *Face)
{
    for (size_t i = 0; i + 1 < Pts.size(); i++)
        Pts[i]->Pnext = Pts[i + 1];
    Pts.back()->Pnext = nullptr;
    MvarPolylineStruct *poly = MvarPolylineNew(Pts.front());
    AttrIDSetRefPtrAttrib(&poly->Attr, VORN_ATTR_ID_MODEL_FACE_REF, Face);
    return poly;
}

} // namespace proj_on_model

extern "C" {

MvarPolylineStruct *MvarMVOrthoCrvProjOnModel(const CagdCrvStruct *Crv, const MdlModelStruct *Model,
                                              double Tol, TrimSrfStruct **BaseTrimSrfs)
try {
    using namespace proj_on_model;
    if (BaseTrimSrfs != nullptr)
        *BaseTrimSrfs = nullptr;
    if (Crv == nullptr || Model == nullptr || BaseTrimSrfs == nullptr || !(Tol > 0)) {
        VornWarningMsg("MvarMVOrthoCrvProjOnModel: undefined curve, model or tolerance");
        return nullptr;
    }
    TrimSrfStruct *faces = MdlCnvrtMdl2TrimmedSrfs(Model, FALSE);
    if (faces == nullptr)
        return nullptr;
    std::vector<TrimSrfStruct *> faceList;
    std::vector<MvarPolylineStruct *> projected;
    std::vector<std::vector<Run>> runs;
    for (TrimSrfStruct *face = faces; face != nullptr; face = face->Pnext) {
        faceList.push_back(face);
        projected.push_back(MvarMVOrthoCrvProjOnTrimSrf(Crv, face, Tol));
        runs.emplace_back();
        // Runs of feet only: a run is cut where the face's point is clamped.
        for (MvarPolylineStruct *poly = projected.back(); poly != nullptr; poly = poly->Pnext) {
            Run run;
            for (MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext) {
                const double dist = FootDistance(Crv, face->Srf, pt);
                if (dist >= 0) {
                    run.push_back({pt, pt->Pt[2], dist});
                } else if (!run.empty()) {
                    runs.back().push_back(std::move(run));
                    run.clear();
                }
            }
            if (!run.empty())
                runs.back().push_back(std::move(run));
        }
    }
    // Where two faces are as near (along a shared edge) both keep their
    // points; the margin absorbs the distance solver's error.
    MvarPolylineStruct *head = nullptr, **tail = &head;
    for (size_t f = 0; f < faceList.size(); f++) {
        for (const Run &run : runs[f]) {
            std::vector<MvarPtStruct *> kept;
            auto flush = [&]() {
                if (kept.size() >= 2) {
                    *tail = NewPolyline(kept, faceList[f]);
                    tail = &(*tail)->Pnext;
                } else {
                    for (MvarPtStruct *p : kept)
                        MvarPtFree(p);
                }
                kept.clear();
            };
            for (const Sample &s : run) {
                bool nearest = true;
                for (size_t g = 0; g < faceList.size() && nearest; g++)
                    if (g != f && DistanceAt(runs[g], s.T) < s.Dist - 1e-8 * (1 + s.Dist))
                        nearest = false;
                if (nearest) {
                    MvarPtStruct *copy = MvarPtCopy(s.Pt);
                    copy->Pnext = nullptr;
                    kept.push_back(copy);
                } else {
                    flush();
                }
            }
            flush();
        }
    }
    for (MvarPolylineStruct *p : projected)
        MvarPolylineFreeList(p);
    if (head == nullptr) {
        TrimSrfFreeList(faces);
        return nullptr;
    }
    *BaseTrimSrfs = faces;
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
