// The intersection curves of two models: face against face through the
// surface-surface intersection, clipped to both faces' trimmed domains.
#include <utility>
#include <vector>

#include "attr.h"
#include "mdl.h"
#include "mdl/mdl_records.h"
#include "mdl_cnvrt.h"
#include "misc.h"
#include "mvar.h"
#include "mvar_crv_proj.h"

namespace vorn::mdl
{

// (u1, v1, u2, v2) <-> (u2, v2, u1, v1), so that the second face's domain can
// be clipped by the same first-two-coordinates rule.
static void SwapUVPairs(MvarPolylineStruct *Polys)
{
    for (MvarPolylineStruct *poly = Polys; poly != nullptr; poly = poly->Pnext)
        for (MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext)
            if (pt->Dim >= 4) {
                std::swap(pt->Pt[0], pt->Pt[2]);
                std::swap(pt->Pt[1], pt->Pt[3]);
            }
}

MvarPolylineStruct *ClipToBothFaces(const MvarPolylineStruct *Polys, const TrimSrfStruct *Face1,
                                    const TrimSrfStruct *Face2)
{
    MvarPolylineStruct *in1 = MvarClipPolysToTrimSrf(Polys, Face1);
    SwapUVPairs(in1);
    MvarPolylineStruct *in2 = MvarClipPolysToTrimSrf(in1, Face2);
    MvarPolylineFreeList(in1);
    SwapUVPairs(in2);
    return in2;
}

} // namespace vorn::mdl

extern "C" {

CagdCrvStruct *MdlBooleanInterCrv(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                  int InterOnly, MdlModelStruct **InterMdl, int Reserved)
{
    (void)InterOnly;
    (void)Reserved;
    if (InterMdl != nullptr)
        *InterMdl = nullptr;
    if (Model1 == nullptr || Model2 == nullptr) {
        VornWarningMsg("MdlBooleanInterCrv: undefined model");
        return nullptr;
    }
    TrimSrfStruct *faces1 = MdlCnvrtMdl2TrimmedSrfs(Model1, FALSE),
                  *faces2 = MdlCnvrtMdl2TrimmedSrfs(Model2, FALSE);
    double subdivTol, numerTol, traceTol;
    vorn::mdl::GetBooleanTolerances(&subdivTol, &numerTol, &traceTol);
    CagdCrvStruct *head = nullptr, **tail = &head;
    // The trimmed surfaces come in face order, as the model's own faces.
    MdlTrimSrfStruct *modelFace = Model1->TrimSrfList;
    for (const TrimSrfStruct *f1 = faces1; f1 != nullptr && modelFace != nullptr;
         f1 = f1->Pnext, modelFace = modelFace->Pnext) {
        for (const TrimSrfStruct *f2 = faces2; f2 != nullptr; f2 = f2->Pnext) {
            MvarPolylineStruct *all = MvarSrfSrfInter(f1->Srf, f2->Srf, traceTol, subdivTol, numerTol);
            if (all == nullptr)
                continue;
            MvarPolylineStruct *inside = vorn::mdl::ClipToBothFaces(all, f1, f2);
            MvarPolylineFreeList(all);
            CagdCrvStruct *crvs = MvarCnvrtMVPolysToVornCrvs(inside, 4);
            MvarPolylineFreeList(inside);
            for (CagdCrvStruct *c = crvs; c != nullptr; c = c->Pnext)
                AttrIDSetRefPtrAttrib(&c->Attr, VORN_ATTR_ID_MODEL_FACE_REF, modelFace);
            *tail = crvs;
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
        }
    }
    TrimSrfFreeList(faces1);
    TrimSrfFreeList(faces2);
    return head;
}

} // extern "C"
