// A freeform's tables to geometry and back, one direction at a time.
#include <cstdlib>

#include "SplineEdit.h"
#include "cagd_knot_kind.h"

namespace SplineEdit
{

// Moves knot vectors and control points between a freeform's arrays and the panel's list tables,
// and makes uniform knots. LoadDirection fills a table from a knot vector and reports its end
// condition; DirectionKnots goes back, regenerating uniform knots or checking the table's length
// before copying. Both size the vector by KnotCount, where a periodic direction has Order - 1 more
// knots: length 5 and order 3 give 8, or 10 if periodic.
int KnotCount(int Length, int Order, int EndCond)
{
    return Length + Order + (EndCond == kEndPeriodic ? Order - 1 : 0);
}

int EndCondOf(int Length, int Order, bool Periodic, const double *KV)
{
    // The periodic flag decides first; otherwise the library's classification is used directly as
    // an end condition code.
    return Periodic ? kEndPeriodic : BspIsKnotUniform(Length, Order, KV);
}

bool FillUniformKnots(int EndCond, int Length, int Order, double *KV)
{
    switch (EndCond) {
    case kEndOpen: BspKnotUniformOpen(Length, Order, KV); return true;
    case kEndFloat: BspKnotUniformFloat(Length, Order, KV); return true;
    // Made from the Length + Order - 1 points of the periodic repetition.
    case kEndPeriodic: BspKnotUniformPeriodic(Length + Order - 1, Order, KV); return true;
    // For other end conditions KV stays untouched, and DirectionKnots then takes the knots from
    // the table.
    default: return false;
    }
}

void KnotsToTable(const double *KV, int Count, KelmoMdlrDllListValsClass *Table)
{
    Table->Reset(Count, VRN_MDLR_NO_EXPR);
    for (int i = 0; i < Count; i++)
        Table->SetNumber(i, KV[i]);
}

int CompareReals(const void *A, const void *B)
{
    const double a = *static_cast<const double *>(A), b = *static_cast<const double *>(B);
    // Returns the sign, since a difference cut to int would make 0.25 and 0.75 compare equal.
    return a - b > 0 ? 1 : (a - b < 0 ? -1 : 0);
}

void TableToKnots(KelmoMdlrDllListValsClass *Table, double *KV, bool Sorted)
{
    if (Sorted)
        Table->Sort(sizeof(double), CompareReals);
    for (int i = 0; i < Table->GetLength(); i++)
        KV[i] = Table->GetNumber(i);
}

int LoadDirection(int Length, int Order, bool Periodic, const double *KV,
                  KelmoMdlrDllListValsClass *Table)
{
    // Without a knot vector the table is emptied and the ends count as open.
    if (KV == nullptr) {
        Table->Reset(0, VRN_MDLR_NO_EXPR);
        return kEndOpen;
    }
    const int endCond = EndCondOf(Length, Order, Periodic, KV);
    KnotsToTable(KV, KnotCount(Length, Order, endCond), Table);
    return endCond;
}

bool DirectionKnots(VrnMdlrFuncInfoStruct *FI, char Dir, int Length, int Order, int EndCond,
                    KelmoMdlrDllListValsClass *Table, double *KV, bool Sorted)
{
    const int count = KnotCount(Length, Order, EndCond);
    // A uniform end condition overwrites whatever the table held, so the length check matters only
    // for knots taken from the table.
    if (FillUniformKnots(EndCond, Length, Order, KV))
        KnotsToTable(KV, count, Table);
    if (Table->GetLength() != count) {
        KelmoMdlrDllStatusPrintf(
            FI, 0,
            "%c Knot sequence length (%d) differs from control mesh Length (%d) + order (%d).", Dir,
            Table->GetLength(), count - Order, Order);
        return false;
    }
    // KV needs room for count values.
    TableToKnots(Table, KV, Sorted);
    return true;
}

void PointsToTable(double *const *Points, int N, CagdPointType PType,
                   KelmoMdlrDllListValsClass *Table)
{
    Table->Reset(N, VRN_MDLR_NO_EXPR);
    // Points[0] holds the weights and is read only for rational types; other types start at
    // coordinate 1.
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1, last = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = 0; i < N; i++) {
        CagdCtlPtStruct point = {};
        point.PtType = PType;
        for (int c = first; c <= last; c++)
            point.Coords[c] = Points[c][i];
        Table->SetCtlPt(i, &point);
    }
}

void TableToPoints(KelmoMdlrDllListValsClass *Table, CagdPointType PType, double *const *Points,
                   int N)
{
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1, last = CAGD_NUM_OF_PT_COORD(PType);
    // Stops at the shorter of the two, so points beyond the table's end keep their old
    // coordinates.
    for (int i = 0; i < N && i < Table->GetLength(); i++) {
        const double *coords = Table->GetCtlPt(i)->Coords;
        for (int c = first; c <= last; c++)
            Points[c][i] = coords[c];
    }
}

} // namespace SplineEdit
