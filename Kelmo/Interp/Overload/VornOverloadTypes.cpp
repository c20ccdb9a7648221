// The static result-type rules of the operators: one table of 5 x 19 x 19
// result masks for the binary operators and one of 19 for unary minus.
#include <array>
#include <cstdint>

#include "VornOverload.h"
#include "misc.h"

namespace {

// Must equal the number of entries in Kind, since it sizes both tables and bounds every loop over
// kinds.
constexpr int kKinds = 19;
constexpr int kBinaryOps = 5;
// This is bit 28, above the kind bits 0 to 18, so it can never be mistaken for a kind.
constexpr std::uint32_t kMaskNone = 0x10000000;

// Kind indices: the bit positions of the type mask.
enum Kind {
    // The order is binding: each value is a row and column of the binary table, an index into
    // kUnary and a bit in the callers' masks. SURFACE is 7, so its mask is 0x80. A kind inserted
    // in the middle would shift all those after it.
    POLY, NUMERIC, POINT, VECTOR, PLANE, MATRIX, CURVE, SURFACE, STRING, LIST, CTLPT,
    TRIMSRF, TRIVAR, INSTANCE, TRISRF, MODEL, MULTIVAR, VMODEL, VXL_VMODEL
};

constexpr std::uint32_t Bit(Kind K) { return 1u << K; }

using BinaryTable = std::array<std::array<std::array<std::uint32_t, kKinds>, kKinds>, kBinaryOps>;

// One left kind with all the right kinds that lead to the same result. A left kind with several
// possible results needs one rule for each.
struct Rule {
    int Op; // 0 "+", 1 "-", 2 "*", 3 "/", 4 "^"
    Kind Left;
    std::initializer_list<Kind> Rights;
    Kind Result;
};

BinaryTable BuildBinaryTable()
{
    BinaryTable table;
    // Every pair starts as refused, so a combination without a rule below is a type error.
    for (auto &op : table)
        for (auto &row : op)
            row.fill(kMaskNone);
    // Rules hold for the written order only; nothing is mirrored. NUMERIC + STRING and STRING +
    // NUMERIC each have their own entry, while POLY + POINT and POINT + POLY stand under different
    // left kinds. A new symmetric operation therefore needs both directions.
    const Rule rules[] = {
        {0, POLY, {POLY, POINT, SURFACE, TRIMSRF}, POLY},
        {0, NUMERIC, {NUMERIC}, NUMERIC},
        {0, NUMERIC, {STRING}, STRING},
        {0, POINT, {POLY}, POLY},
        {0, POINT, {POINT, VECTOR}, VECTOR},
        {0, POINT, {CURVE}, CURVE},
        {0, VECTOR, {POINT, VECTOR}, VECTOR},
        {0, MATRIX, {MATRIX}, MATRIX},
        {0, CURVE, {POINT, CURVE, CTLPT}, CURVE},
        {0, SURFACE, {POLY, SURFACE, TRIMSRF}, POLY},
        {0, SURFACE, {MODEL}, MODEL},
        {0, STRING, {NUMERIC, STRING}, STRING},
        {0, LIST, {LIST}, LIST},
        {0, CTLPT, {CURVE, CTLPT}, CURVE},
        {0, TRIMSRF, {POLY, SURFACE, TRIMSRF}, POLY},
        {0, TRIMSRF, {MODEL}, MODEL},
        {0, TRIVAR, {VMODEL}, VMODEL},
        {0, MODEL, {SURFACE, TRIMSRF, MODEL}, MODEL},
        {0, VMODEL, {TRIVAR, VMODEL}, VMODEL},

        {1, POLY, {POLY, SURFACE, TRIMSRF}, POLY},
        {1, NUMERIC, {NUMERIC}, NUMERIC},
        {1, POINT, {POINT, VECTOR}, VECTOR},
        {1, VECTOR, {POINT, VECTOR}, VECTOR},
        {1, MATRIX, {MATRIX}, MATRIX},
        {1, CURVE, {CURVE}, CURVE},
        {1, SURFACE, {POLY, SURFACE, TRIMSRF}, POLY},
        {1, SURFACE, {MODEL}, MODEL},
        {1, TRIMSRF, {POLY, SURFACE, TRIMSRF}, POLY},
        {1, TRIMSRF, {MODEL}, MODEL},
        {1, TRIVAR, {VMODEL}, VMODEL},
        {1, MODEL, {SURFACE, TRIMSRF, MODEL}, MODEL},
        {1, VMODEL, {TRIVAR, VMODEL}, VMODEL},

        {2, POLY, {POLY, MATRIX, SURFACE, TRIMSRF}, POLY},
        {2, NUMERIC, {NUMERIC}, NUMERIC},
        {2, NUMERIC, {POINT}, POINT},
        {2, NUMERIC, {VECTOR}, VECTOR},
        {2, NUMERIC, {MATRIX}, MATRIX},
        {2, POINT, {NUMERIC, MATRIX}, POINT},
        {2, POINT, {POINT, VECTOR}, NUMERIC},
        {2, VECTOR, {NUMERIC, MATRIX}, VECTOR},
        {2, VECTOR, {POINT, VECTOR}, NUMERIC},
        {2, VECTOR, {CURVE}, CURVE},
        {2, VECTOR, {SURFACE}, SURFACE},
        {2, PLANE, {MATRIX}, PLANE},
        {2, MATRIX, {POLY}, POLY},
        {2, MATRIX, {NUMERIC, MATRIX}, MATRIX},
        {2, MATRIX, {POINT}, POINT},
        {2, MATRIX, {VECTOR}, VECTOR},
        {2, MATRIX, {PLANE}, PLANE},
        {2, MATRIX, {CURVE}, CURVE},
        {2, MATRIX, {SURFACE}, SURFACE},
        {2, MATRIX, {LIST}, LIST},
        {2, MATRIX, {CTLPT}, CTLPT},
        {2, MATRIX, {TRIMSRF}, TRIMSRF},
        {2, MATRIX, {TRIVAR}, TRIVAR},
        {2, MATRIX, {INSTANCE}, INSTANCE},
        {2, MATRIX, {TRISRF}, TRISRF},
        {2, MATRIX, {MODEL}, MODEL},
        {2, MATRIX, {MULTIVAR}, MULTIVAR},
        {2, MATRIX, {VMODEL}, VMODEL},
        {2, CURVE, {VECTOR, MATRIX, CURVE}, CURVE},
        {2, SURFACE, {POLY, SURFACE, TRIMSRF}, POLY},
        {2, SURFACE, {VECTOR, MATRIX}, SURFACE},
        {2, SURFACE, {MODEL}, MODEL},
        {2, LIST, {MATRIX}, LIST},
        {2, CTLPT, {MATRIX}, CTLPT},
        {2, TRIMSRF, {POLY, SURFACE, TRIMSRF}, POLY},
        {2, TRIMSRF, {MATRIX}, TRIMSRF},
        {2, TRIMSRF, {MODEL}, MODEL},
        {2, TRIVAR, {MATRIX}, TRIVAR},
        {2, TRIVAR, {VMODEL}, VMODEL},
        {2, INSTANCE, {MATRIX}, INSTANCE},
        {2, TRISRF, {MATRIX}, TRISRF},
        {2, MODEL, {MATRIX, SURFACE, TRIMSRF, MODEL}, MODEL},
        {2, MULTIVAR, {MATRIX}, MULTIVAR},
        {2, VMODEL, {MATRIX, TRIVAR, VMODEL}, VMODEL},

        {3, POLY, {POLY, POINT, SURFACE, TRIMSRF}, POLY},
        {3, NUMERIC, {NUMERIC}, NUMERIC},
        {3, POINT, {POLY, POINT}, POLY},
        {3, SURFACE, {POLY, SURFACE, TRIMSRF}, POLY},
        {3, SURFACE, {MODEL}, MODEL},
        {3, TRIMSRF, {POLY, SURFACE, TRIMSRF}, POLY},
        {3, TRIMSRF, {MODEL}, MODEL},
        {3, TRIVAR, {VMODEL}, VMODEL},
        {3, MODEL, {SURFACE, TRIMSRF, MODEL}, MODEL},
        {3, VMODEL, {TRIVAR, VMODEL}, VMODEL},

        {4, POLY, {POLY, SURFACE, TRIMSRF}, POLY},
        {4, NUMERIC, {NUMERIC}, NUMERIC},
        {4, NUMERIC, {MATRIX}, MATRIX},
        {4, NUMERIC, {STRING}, STRING},
        {4, POINT, {POINT, VECTOR}, VECTOR},
        {4, VECTOR, {POINT, VECTOR}, VECTOR},
        {4, MATRIX, {NUMERIC}, MATRIX},
        {4, CURVE, {CURVE}, CURVE},
        {4, SURFACE, {POLY, SURFACE, TRIMSRF}, POLY},
        {4, SURFACE, {MODEL}, MODEL},
        {4, STRING, {NUMERIC, STRING}, STRING},
        {4, TRIMSRF, {POLY, SURFACE, TRIMSRF}, POLY},
        {4, TRIMSRF, {MODEL}, MODEL},
        {4, MODEL, {SURFACE, TRIMSRF, MODEL}, MODEL},
    };
    // The rule for POINT + {POINT, VECTOR} fills table[0][2][2] and table[0][2][3] with
    // Bit(VECTOR), which is 8. If two rules named the same pair, the later one would win.
    for (const Rule &rule : rules)
        for (Kind right : rule.Rights)
            table[rule.Op][rule.Left][right] = Bit(rule.Result);
    return table;
}

const BinaryTable &Binary()
{
    // Built on the first call and shared by all later ones, which only read it.
    static const BinaryTable table = BuildBinaryTable();
    return table;
}

// Twenty words: the nineteen kinds and a closing 0.
constexpr std::array<std::uint32_t, kKinds + 1> kUnary = {
    Bit(POLY), Bit(NUMERIC), Bit(POINT), Bit(VECTOR), Bit(PLANE), Bit(MATRIX), Bit(CURVE),
    Bit(SURFACE), Bit(STRING), Bit(LIST), Bit(CTLPT), Bit(TRIMSRF), kMaskNone, kMaskNone,
    kMaskNone, Bit(MODEL), kMaskNone, Bit(VMODEL), kMaskNone, 0};

// The bit position of a single-bit mask; -1 when it names no kind.
int KindIndex(std::uint32_t Mask)
{
    // The whole mask is compared, so a mix of kinds is refused along with 0 and kMaskNone: 0x80
    // gives 7, but 0x81 gives -1.
    for (int index = 0; index < kKinds; ++index)
        if (Mask == (1u << index))
            return index;
    return -1;
}

} // namespace

// Checks exactly one kind on each side; unions of kinds go through OverLoadTypeCheckMasks.
// ResultMask is written on every path and holds kMaskNone whenever the answer is false.
bool OverLoadTypeCheck(int Operator, std::uint32_t LeftMask, std::uint32_t RightMask,
                       std::uint32_t *ResultMask)
{
    *ResultMask = kMaskNone;
    int left = KindIndex(LeftMask);
    // Unary minus takes its operand from LeftMask and ignores RightMask, whereas OverLoadEvalOper
    // expects the operand in the right node.
    if (Operator == kOverloadUnaryMinus) {
        if (left < 0)
            return false;
        *ResultMask = kUnary[left];
        // Some valid kinds have no negation: for TRIVAR the table holds kMaskNone, so the answer
        // is false.
        return *ResultMask != kMaskNone;
    }
    // The table is indexed by the distance from kOverloadPlus, so the operator codes must run
    // without gaps in the order of Rule::Op: plus, minus, times, divide, power.
    if (Operator < kOverloadPlus || Operator > kOverloadPower) {
        VornFatalError("OverLoadTypeCheck: undefined operator");
        return false;
    }
    int right = KindIndex(RightMask);
    if (left < 0 || right < 0)
        return false;
    *ResultMask = Binary()[Operator - kOverloadPlus][left][right];
    return *ResultMask != kMaskNone;
}

// Takes operands whose kind is not settled yet, each mask being the union of the possible kinds,
// and gathers the results of all pairs that fit. One fitting pair is enough for true.
bool OverLoadTypeCheckMasks(int Operator, std::uint32_t LeftMask, std::uint32_t RightMask,
                            std::uint32_t *ResultMask)
{
    constexpr int kCountedBits = 28;
    // Keeps bits 0 to 27 and so drops kMaskNone. An operand that already failed its own check
    // arrives here as 0 and is refused instead of matching a kind.
    constexpr std::uint32_t kCounted = (1u << kCountedBits) - 1;
    LeftMask &= kCounted;
    RightMask &= kCounted;
    std::uint32_t result = 0;
    if (LeftMask == 0) {
        *ResultMask = kMaskNone;
        return false;
    }
    // An empty right side is valid for unary minus alone; a binary operator falls through with
    // result 0 and is refused.
    if (RightMask == 0) {
        if (Operator == kOverloadUnaryMinus) {
            for (int bit = 0; bit < kKinds; ++bit)
                if (LeftMask & (1u << bit)) {
                    // NUMERIC or TRIVAR, 0x1002, yields 0x2: the kind that cannot be negated adds
                    // nothing and does not spoil the other.
                    std::uint32_t one;
                    if (OverLoadTypeCheck(Operator, 1u << bit, 0, &one))
                        result |= one;
                }
        }
    } else if ((LeftMask & (LeftMask - 1)) == 0 && (RightMask & (RightMask - 1)) == 0) {
        // With a single bit on each side one lookup does. Its kMaskNone is turned into 0 so that
        // the common ending below sees failure in one form.
        OverLoadTypeCheck(Operator, LeftMask, RightMask, &result);
        if (result == kMaskNone)
            result = 0;
    } else {
        // Every left kind is tried with every right kind. For "-" with NUMERIC or STRING (0x102)
        // on the left and NUMERIC (0x2) on the right, only the numeric pair fits and the result is
        // 0x2. For "*" with POINT or VECTOR (0xC) and NUMERIC, both fit and the result is 0xC.
        for (int l = 0; l < kKinds; ++l) {
            if (!(LeftMask & (1u << l)))
                continue;
            for (int r = 0; r < kKinds; ++r) {
                std::uint32_t one;
                if ((RightMask & (1u << r)) && OverLoadTypeCheck(Operator, 1u << l, 1u << r, &one))
                    result |= one;
            }
        }
    }
    *ResultMask = result != 0 ? result : kMaskNone;
    return result != 0;
}
