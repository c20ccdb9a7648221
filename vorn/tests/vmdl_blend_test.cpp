// Properties of volumetric models blended across their elements, slices of
// the blend, and fields sampled into trivariates.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "attr.h"
#include "vmdl_blend.h"

namespace
{

// One deleter with an overload for each library type lets a single alias own them all; the
// pointer's type picks the matching free function at compile time.
struct Deleter {
    void operator()(VMdlVModelStruct *M) const { VMdlVModelFree(M); }
    void operator()(VMdlBlendInfoStruct *I) const { VMdlBlendCoordPrepFree(I); }
    void operator()(VMdlSlicerOutputImageStruct *I) const { VMdlSlicerOutputImageFree(I); }
    void operator()(TrivTVStruct *T) const { TrivTVFree(T); }
};
template <class T> using Owned = std::unique_ptr<T, Deleter>;

// The box [X0, X0 + 1] x [0, 1]^2 as a trilinear trivariate of colour RGB.
TrivTVStruct *Box(double X0, int R, int G, int B)
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = TRIV_MESH_UVW(tv, i, j, k);
                // Coordinates are stored by axis, x, y and z in Points[1] to Points[3]. With two
                // control points a direction, the corners are the control points themselves.
                tv->Points[1][p] = X0 + i;
                tv->Points[2][p] = j;
                tv->Points[3][p] = k;
            }
    // The colour travels as an attribute of the trivariate, not as extra coordinates. The blend
    // reports it scaled to the unit range, 255 becoming 1.
    AttrIDSetRGBColor(&tv->Attr, R, G, B);
    return tv;
}

// A red box beside a blue one: [0, 2] x [0, 1]^2.
Owned<VMdlVModelStruct> RedBlue()
{
    VMdlVolumeElementStruct *red = VMdlVolumeElementNew(Box(0, 255, 0, 0), nullptr);
    // Blue starts at x = 1, exactly where red ends, so the two share a face without a gap. The
    // chain passes to the model, and the tests free nothing but the model.
    red->Pnext = VMdlVolumeElementNew(Box(1, 0, 0, 255), nullptr);
    return Owned<VMdlVModelStruct>(VMdlVModelNew(red));
}

TEST(VMdlBlend, APointInsideOneMaterialGetsItsProperties)
{
    // Locals are destroyed in reverse order, so with the model declared first, the blend record
    // prepared from it is freed before it.
    Owned<VMdlVModelStruct> vm = RedBlue();
    Owned<VMdlBlendInfoStruct> info(VMdlBlendCoordPrep(nullptr, vm.get()));
    ASSERT_TRUE(info);
    // With null for the point and the output, a property function just reports its point type: E3
    // for three colour values, E1 for a single one.
    EXPECT_EQ(VMdlBlendDfltRGBPropertyFunction(info.get(), nullptr, nullptr), CAGD_PT_E3_TYPE);
    EXPECT_EQ(VMdlBlendDflt1DPropertyFunction(info.get(), nullptr, nullptr), CAGD_PT_E1_TYPE);
    const struct {
        double P[3];
        // A yes or no, not a count of elements: the point on the shared face touches both boxes
        // and still expects 1.
        int Holds;
        double RGB[3];
    } cases[] = {
        {{0.5, 0.5, 0.5}, 1, {1, 0, 0}},
        {{1.6, 0.4, 0.5}, 1, {0, 0, 1}},
        // On the shared face both weigh the same.
        {{1.0, 0.5, 0.5}, 1, {0.5, 0, 0.5}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VMdlBlendBoolTrivariates(info.get(), c.P, 1), c.Holds);
        double props[CAGD_MAX_PT_COORD];
        // The return value is the number of properties written, three for RGB. It is 0 for a point
        // outside the model, and then the test does not read the array.
        EXPECT_EQ(VMdlBlendPropertiesPerPoint(info.get(), c.P, props,
                                              VMdlBlendComputeDistCoordinates,
                                              VMdlBlendDfltRGBPropertyFunction),
                  3);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(props[k], c.RGB[k], 1e-9) << c.P[0] << " " << k;
    }
    // Outside: nothing.
    const double out[3] = {3, 0.5, 0.5};
    double props[CAGD_MAX_PT_COORD];
    EXPECT_EQ(VMdlBlendBoolTrivariates(info.get(), out, 1), 0);
    EXPECT_EQ(VMdlBlendPropertiesPerPoint(info.get(), out, props, VMdlBlendComputeDistCoordinates,
                                          VMdlBlendDfltRGBPropertyFunction),
              0);
}

TEST(VMdlBlend, ASliceGoesFromOneColourToTheOther)
{
    Owned<VMdlVModelStruct> vm = RedBlue();
    Owned<VMdlBlendInfoStruct> info(VMdlBlendCoordPrep(nullptr, vm.get()));
    ASSERT_TRUE(info);
    const int size[2] = {40, 10};
    Owned<VMdlSlicerOutputImageStruct> img(
        VMdlBlendPropertiesSlice(info.get(), 0.5, size, VMdlBlendComputeDistCoordinates,
                                 VMdlBlendDfltRGBPropertyFunction, VMdlBlendPropertiesPerPoint, 160));
    ASSERT_TRUE(img);
    // Pixels are stored row by row, four bytes each, so px(39, 5) starts at byte (5 * 40 + 39) * 4
    // = 956.
    auto px = [&](int i, int j) { return img->RGBA + (j * 40 + i) * 4; };
    const unsigned char *first = px(0, 5), *last = px(39, 5);
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(last[2], 255);
    // Counts the pixels that are neither pure red nor pure blue. A hard step from one colour to
    // the other would leave it at 0.
    int mixed = 0;
    // Walks one row from red to blue. Red may stay level or fall but never rise, and red and blue
    // must add up to exactly 255 even after rounding to bytes. The alpha is the 160 passed to the
    // slice call.
    for (int i = 0; i < 40; ++i) {
        const unsigned char *p = px(i, 5);
        EXPECT_EQ(p[3], 160);
        EXPECT_EQ(p[0] + p[2], 255) << i; // weights sum to one
        if (i > 0) {
            EXPECT_LE(p[0], px(i - 1, 5)[0]) << i;
        }
        mixed += p[0] != 0 && p[0] != 255;
    }
    EXPECT_GE(mixed, 2); // the band about x = 1
    // Bad sizes are refused.
    const int bad[2] = {0, 10};
    EXPECT_EQ(VMdlBlendPropertiesSlice(info.get(), 0.5, bad, VMdlBlendComputeDistCoordinates,
                                       VMdlBlendDfltRGBPropertyFunction,
                                       VMdlBlendPropertiesPerPoint, 160),
              nullptr);
}

// The field (x, y).
int XY(void *, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out)
{
    // A call with a null argument still has to answer with the number of values, as it may be made
    // just to learn the field's size.
    if (In == nullptr || Out == nullptr)
        return 2;
    Out->PtType = CAGD_PT_E2_TYPE;
    // Coordinates count from 1, as in the control points; slot 0 is left alone.
    Out->Coords[1] = In->Coords[1];
    Out->Coords[2] = In->Coords[2];
    return 2;
}

TEST(VMdlEnc, FieldsSampledIntoATrivariateOrIntoTheElements)
{
    Owned<VMdlVModelStruct> vm = RedBlue();
    Owned<VMdlBlendInfoStruct> info(VMdlBlendCoordPrep(nullptr, vm.get()));
    ASSERT_TRUE(info);
    // 3^3 points over [0, 2] x [0, 1]^2: point (i, j, k) holds (x, y) there.
    Owned<TrivTVStruct> tv(VMdlEncRetrieveProperties(info.get(), 3, 1, 0, XY, 0));
    ASSERT_TRUE(tv);
    EXPECT_EQ(tv->PType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(tv->ULength * tv->VLength * tv->WLength, 27);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int p = TRIV_MESH_UVW(tv.get(), i, j, k);
                // Three samples over a width of 2 lie 1 apart in x, and over a height of 1 they
                // lie 0.5 apart in y. Sample (2, 1, 0) therefore holds (2, 0.5).
                EXPECT_NEAR(tv->Points[1][p], i * 1.0, 1e-12);
                EXPECT_NEAR(tv->Points[2][p], j * 0.5, 1e-12);
            }
    // The default RGB field of the red and blue boxes at the red box's
    // corner (0, 0, 0).
    Owned<TrivTVStruct> colors(
        VMdlEncRetrieveProperties(info.get(), 2, 1, 0, VMdlEncDfltRGBVectorField, 0));
    ASSERT_TRUE(colors);
    // Control point 0 is the corner (0, 0, 0), well inside red's side, so red is 1 and blue, the
    // third value, is 0.
    EXPECT_NEAR(colors->Points[1][0], 1.0, 1e-9);
    EXPECT_NEAR(colors->Points[3][0], 0.0, 1e-9);
    // Into the elements: E5, the geometry kept and (x, y) after it.
    ASSERT_NE(VMdlEncRetrieveProperties(info.get(), 0, 0, 0, XY, 0), nullptr);
    const TrivTVStruct *blue = vm->VolElements->Pnext->TV;
    EXPECT_EQ(blue->PType, CAGD_PT_E5_TYPE);
    // Blue's corner (1, 1, 0) lies at x = 1 + 1 = 2, y = 1. Coordinates 1 to 3 keep the geometry,
    // so 2 appears first as position and again in coordinate 4 as the field's x, with y in 5.
    const int corner = TRIV_MESH_UVW(blue, 1, 1, 0);
    EXPECT_EQ(blue->Points[1][corner], 2.0);
    EXPECT_EQ(blue->Points[4][corner], 2.0);
    EXPECT_EQ(blue->Points[5][corner], 1.0);
    EXPECT_EQ(VMdlEncRetrieveProperties(info.get(), 1, 1, 0, XY, 0), nullptr); // resolution 1
}

} // namespace
