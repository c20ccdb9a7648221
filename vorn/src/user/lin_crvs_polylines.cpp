// Linear curves as polylines: their control points are their vertices.
#include "user_lin_crvs.h"
#include "vp.h"

// Turns a linked list of order-2 curves into a list of polylines, one for each curve and in the
// same order. The first pass refuses a null list or a curve of another order before anything is
// allocated, so a failure leaves nothing to free. The second pass divides out the weights and
// appends both vertices and polylines at the tail.
extern "C" VPPolygonStruct *UserCnvrtLinBspCrvs2VornPolylines(const CagdCrvStruct *Crvs,
                                                             VornBType FilterDups)
{
    if (Crvs == nullptr) {
        VornUserFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    for (const CagdCrvStruct *crv = Crvs; crv != nullptr; crv = crv->Pnext)
        if (crv->Order != 2) {
            VornUserFatalError(CAGD_ERR_WRONG_ORDER);
            return nullptr;
        }
    VPPolygonStruct *polys = nullptr, *last = nullptr;
    for (const CagdCrvStruct *crv = Crvs; crv != nullptr; crv = crv->Pnext) {
        const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
        const int coords = CAGD_NUM_OF_PT_COORD(crv->PType);
        // A periodic curve's last span returns to its first point.
        const int count = crv->Periodic ? crv->Length + 1 : crv->Length;
        VPVertexStruct *head = nullptr, *tail = nullptr;
        for (int k = 0; k < count; ++k) {
            // For a periodic curve of 4 points, k runs 0 to 4 and i gives 0, 1, 2, 3, 0.
            const int i = k % crv->Length;
            double p[3] = {0, 0, 0};
            // A plane curve keeps z at 0, and coordinates past the third are dropped.
            for (int c = 0; c < coords && c < 3; ++c)
                p[c] = rational ? crv->Points[c + 1][i] / crv->Points[0][i] : crv->Points[c + 1][i];
            // The comparison is exact and looks only at the last vertex kept, so a closing point
            // equal to the first one still stays.
            if (FilterDups && tail != nullptr && tail->Coord[0] == p[0] && tail->Coord[1] == p[1] &&
                tail->Coord[2] == p[2])
                continue;
            VPVertexStruct *v = VPAllocVertex2(nullptr);
            for (int c = 0; c < 3; ++c)
                v->Coord[c] = p[c];
            if (tail != nullptr)
                tail->Pnext = v;
            else
                head = v;
            tail = v;
        }
        VPPolygonStruct *poly = VPAllocPolygon(0, head, nullptr);
        if (last != nullptr)
            last->Pnext = poly;
        else
            polys = poly;
        last = poly;
    }
    return polys;
}
