// CRVBUILD: the script's handle on the kernel's incremental curve
// construction. One construction for the whole program, started by
// operation 0; the kernel decides what each operation does, the handler
// checks the parameter counts.
#include <cstdio>
#include <vector>

#include "VornBindConstructors.h"
#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// Checks the script's parameters, then turns one numbered operation into kernel calls on the
// shared pointer Construction. The list is unpacked and tested first, so a bad parameter stops
// even the start operation before the kernel is reached. Updates go through ApplyOp, which prints
// the kernel's complaint, and answer with the construction's size. The construct operation closes
// the curve and returns it as an object.
constexpr int kMaxParams = 4;

// Null until the start operation. It goes to the kernel by address, so the kernel can set it, and
// GenCrvIncrementally turns away other operations while it is null.
CagdCrvIncCnstrctStruct *Construction = nullptr;

// Parameters each operation needs; -1 for those that take any.
int RequiredParams(int Op)
{
    switch (Op) {
    case 2: case 3: case 5: case 6: case 16: case 17:
        return 1;
    case 1: case 4: case 7: case 8: case 9: case 10: case 11: case 12: case 14: case 18: case 19:
        return 2;
    case 15:
        return 3;
    case 13:
        return 4;
    default:
        return -1;
    }
}

const char *CountWord(int Count)
{
    switch (Count) {
    case 1: return "one (numeric) parameter";
    case 2: return "two (numeric) parameters";
    case 3: return "three (numeric) parameters";
    default: return "four (numeric) parameters";
    }
}

// Applies Op and writes the kernel's complaint, if any, to the error stream.
CagdCrvStruct *ApplyOp(int Op, const std::vector<double> &Params)
{
    CagdCrvStruct *crv = CagdCrvIncCnstrct(&Construction, Op, Params.data(),
                                           static_cast<int>(Params.size()));
    // The complaint is read after the call and only printed; callers learn of a failure from a
    // null curve, if they look at it.
    if (const char *error = CagdCrvIncCnstrctError(Construction))
        std::fprintf(stderr, "CrvIncCnstrct: %s\n", error);
    return crv;
}

VPObjectStruct *Number(double Value)
{
    return VPGenNUMValObject(Value);
}

} // namespace

VPObjectStruct *GenCrvIncrementally(const double *Operation, VPObjectStruct *Params)
{
    const int op = VornBindRound(*Operation);
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Params);
    std::vector<double> values;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i >= static_cast<size_t>(kMaxParams)) {
            VornNonFatalError("CrvCreateInc: Too many parameters.\n");
            return nullptr;
        }
        if (members[i]->ObjType != VP_OBJ_NUMERIC) {
            VornNonFatalError("CrvCreateInc: Expected a numeric parameter, as parameter %d.\n",
                              static_cast<int>(i));
            return nullptr;
        }
        values.push_back(members[i]->U.R);
    }
    if (Construction == nullptr && op != CAGD_INC_CNSTRCT_START) {
        std::fprintf(stderr, "CrvIncCnstrct: Empty curve to update - do INIT first.  Ignored.\n");
        return nullptr;
    }
    if (op == CAGD_INC_CNSTRCT_START) {
        CagdCrvIncCnstrct(&Construction, op, nullptr, 0);
        return Number(0.0);
    }
    if (op == CAGD_INC_CNSTRCT_PRINT) {
        CagdCrvIncCnstrctPrint(Construction);
        return nullptr;
    }
    // A script cannot ask for the close operation itself, since it falls outside this range; it
    // runs only as the first half of the construct operation below.
    if (op < 0 || op >= CAGD_INC_CNSTRCT_CLOSE)
        return nullptr;
    const int required = RequiredParams(op);
    // Operations with a required count of -1 skip this test. Operation 13 with three values is
    // refused with "Expected four (numeric) parameters, found 3" and answers -1.
    if (required > 0 && static_cast<int>(values.size()) != required) {
        VornNonFatalError("CrvCreateInc: Expected %s, found %d.\n", CountWord(required),
                          static_cast<int>(values.size()));
        return Number(-1.0);
    }
    if (op == CAGD_INC_CNSTRCT_CONSTRUCT) {
        // Closing must come before constructing; both steps receive the same values.
        ApplyOp(CAGD_INC_CNSTRCT_CLOSE, values);
        CagdCrvStruct *crv = ApplyOp(op, values);
        if (crv == nullptr) {
            VornNonFatalError("CrvCreateInc: Failed to close and construct a curve.\n");
            return Number(-1.0);
        }
        return VPGenCRVObject(crv);
    }
    ApplyOp(op, values);
    return Number(CagdCrvIncCnstrctSize(Construction));
}
