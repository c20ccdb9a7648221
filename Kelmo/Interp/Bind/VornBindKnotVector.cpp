// GetKnotVector: the knot-list argument of the built-ins that take knots.
#include <cmath>

#include "VornBindConventions.h"

namespace {

// The knots of a uniform vector of Kind for Length points of Order, into
// Knots (Length becomes the knot count). False for an unknown kind or when
// the kernel cannot make it.
bool UniformKnots(int Kind, int Order, int &Length, std::vector<double> &Knots)
{
    double *made = nullptr;
    // Right for the kinds without wrapping: 4 points of order 3 have 4 + 3 = 7 knots.
    int count = Length + Order;
    switch (Kind) {
    case kVornKvDiscOpen:
        made = BspKnotDiscontUniformOpen(Length, Order, nullptr);
        break;
    case kVornKvPeriodic:
        // The vector is made for Length + Order - 1 points, and the count follows from that: 4
        // points of order 3 become 6, with 6 + 3 = 9 knots. The assign below reads this many
        // values, so both lines must change together.
        count = Length + 2 * Order - 1;
        made = BspKnotUniformPeriodic(Length + Order - 1, Order, nullptr);
        break;
    case kVornKvFloat:
        made = BspKnotUniformFloat(Length, Order, nullptr);
        break;
    case kVornKvOpen:
        made = BspKnotUniformOpen(Length, Order, nullptr);
        break;
    default:
        return false;
    }
    if (made == nullptr)
        return false;
    Knots.assign(made, made + count);
    VornFree(made);
    Length = count;
    return true;
}

} // namespace

// A list with a single number below kVornKvKindBelow names a kind of uniform vector, and any other
// list is taken as the knots themselves. Length goes in as a number of points and comes out as a
// number of knots.
bool GetKnotVector(const VPObjectStruct *KnotList, int Order, int &Length,
                   std::vector<double> &Knots, std::string &Error, bool Verify)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(KnotList);
    Knots.clear();
    for (const VPObjectStruct *member : members) {
        if (member->ObjType != VP_OBJ_NUMERIC) {
            Error = "Non numeric object found in list";
            return false;
        }
        Knots.push_back(member->U.R);
    }
    if (Knots.size() == 1 && Knots[0] < kVornKvKindBelow) {
        const int kind = VornBindRound(Knots[0]);
        const bool known = kind == kVornKvOpen || kind == kVornKvFloat ||
                           kind == kVornKvPeriodic || kind == kVornKvDiscOpen;
        if (!known || Order < 1) {
            Error = "Invalid knot value";
            VornWarningMsgPrintf("Knot = %10.6g (%d)", Knots[0], kind);
            return false;
        }
        if (!UniformKnots(kind, Order, Length, Knots)) {
            // The failure is signalled by the return value alone; the error text is left empty.
            Error = "";
            return false;
        }
    }
    else {
        // The incoming point count is overwritten without being compared with the list.
        Length = static_cast<int>(Knots.size());
    }
    if (Verify)
        VornBindVerifyKnots(Knots, Order);
    return true;
}

// Only warns and never rejects. Knots is handed over as writable data, so a corrected sequence
// reaches the caller in the same vector.
void VornBindVerifyKnots(std::vector<double> &Knots, int Order)
{
    const int count = static_cast<int>(Knots.size());
    if (Order < 1 || count <= Order)
        return;
    // The number of points is what remains after the order: 10 knots of order 4 give 6. The test
    // above ensures that it is at least 1.
    switch (BspKnotVerifyKVValidity(Knots.data(), Order, count - Order, 1e-4)) {
    case 0:
        VornWarningMsg("Invalid knot sequence detected in curve.\n");
        break;
    case -1:
        VornWarningMsg("Invalid knot sequence corrected in curve.\n");
        break;
    default:
        break;
    }
}
