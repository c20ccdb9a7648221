// A chain of arcs and segments (of a bi-arc approximation) as curves.
#include "cagd.h"
#include "symb_arcs.h"
#include "common/exception_guard.h"

extern "C" {

// Walks the chain in order and returns one new curve per element, linked through Pnext in that
// same order. An empty chain gives nullptr, and so does a failed piece.
CagdCrvStruct *SymbArcs2Crvs(const SymbArcStruct *Arcs)
try {
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (const SymbArcStruct *arc = Arcs; arc != nullptr; arc = arc->Pnext) {
        CagdCrvStruct *crv = nullptr;
        if (arc->Arc) {
            crv = BzrCrvCreateArc(arc->Pt1, arc->Cntr, arc->Pt2);
        } else if ((crv = BzrCrvNew(2, CAGD_PT_E3_TYPE)) != nullptr) {
            for (int j = 0; j < 3; ++j) {
                // Points[0] is the weight row, so x, y and z go to rows 1 to 3.
                crv->Points[j + 1][0] = arc->Pt1[j];
                crv->Points[j + 1][1] = arc->Pt2[j];
            }
        }
        // The pieces built so far are freed, so no caller receives a shortened chain.
        if (crv == nullptr) {
            CagdCrvFreeList(head);
            return nullptr;
        }
        (tail != nullptr ? tail->Pnext : head) = crv;
        tail = crv;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
