// Fixtures for the tests of the freeform records: a recorder of the codes the
// per-library fatal handlers receive, and control-mesh fill/compare helpers.
#ifndef VORN_TESTS_FREEFORM_TEST_SUPPORT_H
#define VORN_TESTS_FREEFORM_TEST_SUPPORT_H

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"

namespace vorn_test
{

struct LibError {
    VornLibType Lib;
    int Code;
    bool operator==(const LibError &) const = default;
};

inline void PrintTo(const LibError &E, std::ostream *Out)
{
    *Out << "{lib " << E.Lib << ", code " << E.Code << "}";
}

// Records every code raised through the CAGD, TRIM, TRIV, TRNG, MVAR, MDL,
// SYMB, USER and GEOM handlers (and any text reaching the general fatal handler) while alive.
class LibErrorRecorder
{
  public:
    LibErrorRecorder()
    {
        Current() = this;
        OldFatal = VornSetFatalErrorFunc(RecordText);
        for (Slot &slot : Slots())
            slot.Old = slot.Set(slot.Record);
    }
    ~LibErrorRecorder()
    {
        for (Slot &slot : Slots())
            slot.Set(slot.Old);
        VornSetFatalErrorFunc(OldFatal);
        Current() = nullptr;
    }
    LibErrorRecorder(const LibErrorRecorder &) = delete;
    LibErrorRecorder &operator=(const LibErrorRecorder &) = delete;

    std::vector<LibError> Errors;
    std::vector<std::string> Texts;

  private:
    struct Slot {
        VornLibFatalErrorFuncType (*Set)(VornLibFatalErrorFuncType);
        VornLibFatalErrorFuncType Record;
        VornLibFatalErrorFuncType Old;
    };

    template <VornLibType Lib> static void RecordCode(int Code)
    {
        if (Current() != nullptr)
            Current()->Errors.push_back({Lib, Code});
    }
    static void RecordText(const char *Msg)
    {
        if (Current() != nullptr)
            Current()->Texts.emplace_back(Msg);
    }
    static LibErrorRecorder *&Current()
    {
        static LibErrorRecorder *current = nullptr;
        return current;
    }
    static std::vector<Slot> &Slots()
    {
        static std::vector<Slot> slots = {
            {VornCagdSetFatalErrorFunc, RecordCode<VORN_LIB_CAGD>, nullptr},
            {VornTrimSetFatalErrorFunc, RecordCode<VORN_LIB_TRIM>, nullptr},
            {VornTrivSetFatalErrorFunc, RecordCode<VORN_LIB_TRIV>, nullptr},
            {VornTrngSetFatalErrorFunc, RecordCode<VORN_LIB_TRNG>, nullptr},
            {VornMvarSetFatalErrorFunc, RecordCode<VORN_LIB_MVAR>, nullptr},
            {VornMdlSetFatalErrorFunc, RecordCode<VORN_LIB_MDL>, nullptr},
            {VornSymbSetFatalErrorFunc, RecordCode<VORN_LIB_SYMB>, nullptr},
            {VornUserSetFatalErrorFunc, RecordCode<VORN_LIB_USER>, nullptr},
            {VornGeomSetFatalErrorFunc, RecordCode<VORN_LIB_GEOM>, nullptr},
        };
        return slots;
    }

    VornPrintFuncType OldFatal = nullptr;
};

// A distinct value for every stored slot and point: 100 * slot + point + 0.5.
inline double MeshValue(int Slot, int Index)
{
    return 100.0 * Slot + Index + 0.5;
}

inline void FillMesh(double *const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int NumPts)
{
    for (int s = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; s <= CAGD_NUM_OF_PT_COORD(PType); ++s)
        for (int i = 0; i < NumPts; ++i)
            Points[s][i] = MeshValue(s, i);
}

// Exactly the slots of PType are allocated, coordinates 0 and weights 1.
inline void ExpectFreshMesh(double *const Points[CAGD_MAX_PT_SIZE], CagdPointType PType, int NumPts)
{
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    for (int s = 0; s < CAGD_MAX_PT_SIZE; ++s) {
        SCOPED_TRACE(s);
        if (s < first || s > last) {
            EXPECT_EQ(Points[s], nullptr);
            continue;
        }
        ASSERT_NE(Points[s], nullptr);
        for (int i = 0; i < NumPts; ++i)
            EXPECT_EQ(Points[s][i], s == 0 ? 1.0 : 0.0);
    }
}

// The copy holds its own arrays with the values FillMesh wrote into the original.
inline void ExpectDeepMeshCopy(double *const Orig[CAGD_MAX_PT_SIZE],
                               double *const Copy[CAGD_MAX_PT_SIZE], CagdPointType PType,
                               int NumPts)
{
    for (int s = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; s <= CAGD_NUM_OF_PT_COORD(PType); ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(Copy[s], nullptr);
        EXPECT_NE(Copy[s], Orig[s]);
        for (int i = 0; i < NumPts; ++i)
            EXPECT_EQ(Copy[s][i], MeshValue(s, i));
    }
}

inline std::vector<double> Knots(const double *KV, int Len)
{
    return KV == nullptr ? std::vector<double>() : std::vector<double>(KV, KV + Len);
}

} // namespace vorn_test

#endif
