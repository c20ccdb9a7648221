// "==" and "!=" on models and volumetric models made by the kernel: the
// kernel's tolerant sameness at the comparison tolerance, equality only.
#include "InterpTestFixture.h"

namespace
{

constexpr double kModelTol = 1e-6;

// A bilinear patch, lifted at one corner so that every point counts.
CagdSrfStruct *Patch(double Lift)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 4; ++i) {
        srf->Points[1][i] = i % 2;
        srf->Points[2][i] = i / 2;
        srf->Points[3][i] = i == 3 ? Lift : 0;
    }
    return srf;
}

TrivTVStruct *Box(double Lift)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int i = 0; i < 8; ++i) {
        tv->Points[1][i] = i % 2;
        tv->Points[2][i] = (i / 2) % 2;
        tv->Points[3][i] = i / 4 + (i == 7 ? Lift : 0);
    }
    return tv;
}

class ModelCompare : public InterpTest
{
  protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        PreviousEps = InptEvalSetCmpEps(kModelTol);
    }
    void TearDown() override
    {
        InptEvalSetCmpEps(PreviousEps);
        InterpTest::TearDown();
    }

    // A variable of that name holding Obj (the data base keeps it).
    static void Define(const char *Name, VPObjectStruct *Obj)
    {
        VPSetObjectName(Obj, Name);
        VornDBLinkObject(Obj);
        VPFreeObject(Obj);
    }

    double PreviousEps = 0;
};

TEST_F(ModelCompare, ModelsAreEqualWithinTheComparisonTolerance)
{
    Define("M", VPGenMODELObject(MdlModelNewFromSrf(Patch(1))));
    Define("NEAR", VPGenMODELObject(MdlModelNewFromSrf(Patch(1 + kModelTol / 2))));
    Define("FAR", VPGenMODELObject(MdlModelNewFromSrf(Patch(1 + 2 * kModelTol))));
    Run("a = m == near; b = m == far; c = m != far; d = far != m;");
    EXPECT_EQ(Number("A"), 1.0) << Output();
    EXPECT_EQ(Number("B"), 0.0);
    EXPECT_EQ(Number("C"), 1.0);
    EXPECT_EQ(Number("D"), 1.0);

    Run("e = m <= near;");
    EXPECT_NE(Output().find("Only equality or non equality test is valid"), std::string::npos)
        << Output();
}

TEST_F(ModelCompare, VolumetricModelsAreEqualWithinTheComparisonTolerance)
{
    Define("V", VPGenVMODELObject(VMdlVModelFromTV(Box(0))));
    Define("VNEAR", VPGenVMODELObject(VMdlVModelFromTV(Box(kModelTol / 2))));
    Define("VFAR", VPGenVMODELObject(VMdlVModelFromTV(Box(2 * kModelTol))));
    Run("a = v == vnear; b = v == vfar; c = vfar != v;");
    EXPECT_EQ(Number("A"), 1.0) << Output();
    EXPECT_EQ(Number("B"), 0.0);
    EXPECT_EQ(Number("C"), 1.0);
}

} // namespace
