// Sameness of volumetric models at the tolerance of the parameter record.
#include <gtest/gtest.h>

#include <memory>

#include "vmdl.h"

namespace
{

// Frees a whole model through its handle. Trivariates and boundary surfaces given to an element
// belong to the model from then on, so the tests must not free them separately.
struct VModelFree {
    void operator()(VMdlVModelStruct *VModel) const { VMdlVModelFree(VModel); }
};
using VModel = std::unique_ptr<VMdlVModelStruct, VModelFree>;

// A trilinear box [X0, X0 + 1] x [0, 2] x [0, 3].
TrivTVStruct *Box(double X0)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                int index = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][index] = X0 + i;
                // The sides are 1, 2 and 3 long, so swapped axes would change the shape.
                tv->Points[2][index] = 2 * j;
                tv->Points[3][index] = 3 * k;
            }
    return tv;
}

// The box's bottom face as a trimmed surface (trimmed by its own boundary).
TrimSrfStruct *Bottom(double X0)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            srf->Points[1][i + 2 * j] = X0 + i;
            srf->Points[2][i + 2 * j] = 2 * j;
        }
    return TrimSrfNew(srf, nullptr, FALSE);
}

// Two boxes side by side; the second carries its bottom face as boundary.
VModel TwoBoxes()
{
    // The first element has no boundary list, so comparing two such models also covers a null list
    // on both sides.
    VMdlVolumeElementStruct *first = VMdlVolumeElementNew(Box(0), nullptr);
    first->Pnext = VMdlVolumeElementNew(Box(1), Bottom(1));
    return VModel(VMdlVModelNew(first));
}

VornBType SameAt(const VModel &A, const VModel &B, double Tolerance)
{
    VMdlParamsStruct params = VMdlDefaultParams();
    // Only the tolerance departs from the defaults, so a changed result between two calls comes
    // from it alone.
    params.Tolerance = Tolerance;
    return VMdlVModelsSame(A.get(), B.get(), &params);
}

TEST(VMdlVModelsSame, CopiesAreSameAndTheRecordsToleranceDecides)
{
    VModel model = TwoBoxes();
    VModel copy(VMdlVModelCopy(model.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(SameAt(model, copy, 1e-6));
    EXPECT_TRUE(VMdlVModelsSame(model.get(), copy.get(), nullptr));

    const double defaultTol = VMdlDefaultParams().Tolerance;
    // The offsets below are multiples of this value and would all collapse to 0 if it were 0.
    ASSERT_GT(defaultTol, 0);
    TrivTVStruct *tv = copy->VolElements->Pnext->TV;
    // Moves one corner of the second element by four tolerances, so the comparison must follow the
    // chain past the first. It fails at one and two tolerances and passes at eight, far enough
    // from the limit that rounding does not matter.
    tv->Points[3][TRIV_MESH_UVW(tv, 1, 1, 1)] += 4 * defaultTol;
    EXPECT_FALSE(VMdlVModelsSame(model.get(), copy.get(), nullptr));
    EXPECT_FALSE(SameAt(model, copy, 2 * defaultTol));
    EXPECT_FALSE(SameAt(copy, model, 2 * defaultTol));
    EXPECT_TRUE(SameAt(model, copy, 8 * defaultTol));
}

TEST(VMdlVModelsSame, BoundarySurfacesAndElementCountMatter)
{
    VModel model = TwoBoxes();

    VModel movedBoundary = TwoBoxes();
    // The trivariates stay equal; one boundary control point moves by 0.5, which exceeds 0.1 but
    // not 1.
    movedBoundary->VolElements->Pnext->BndrySrfs->Srf->Points[3][0] += 0.5;
    EXPECT_FALSE(SameAt(model, movedBoundary, 0.1));
    EXPECT_TRUE(SameAt(model, movedBoundary, 1));

    VModel noBoundary = TwoBoxes();
    TrimSrfFree(noBoundary->VolElements->Pnext->BndrySrfs);
    // Without this the model would free the surface a second time.
    noBoundary->VolElements->Pnext->BndrySrfs = nullptr;
    // A tolerance of 1e10 swamps any coordinate difference here, so just the missing surface can
    // make the models differ.
    EXPECT_FALSE(SameAt(model, noBoundary, 1e10));
    EXPECT_FALSE(SameAt(noBoundary, model, 1e10));

    VModel oneBox(VMdlVModelFromTV(Box(0)));
    // Both argument orders are tried, so either chain may be the one that ends first.
    EXPECT_FALSE(SameAt(model, oneBox, 1e10));
    EXPECT_FALSE(SameAt(oneBox, model, 1e10));

    VModel twoBoundaries = TwoBoxes();
    // The added surface equals the one before it, so the length of the list alone must decide.
    twoBoundaries->VolElements->Pnext->BndrySrfs->Pnext = Bottom(1);
    EXPECT_FALSE(SameAt(model, twoBoundaries, 1e10));
}

} // namespace
