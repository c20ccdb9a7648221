/* Micro-structure tiles: parametric building blocks that fill the unit cube,
 * given as B-spline trivariates (or their boundary surfaces), so that tiles
 * with equal facing records meet exactly. The geometry of every tile is
 * described in src/user/README.md. */
#ifndef VORN_USER_MICRO_H
#define VORN_USER_MICRO_H

#include <stddef.h>

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The cross-section of a tile on one of its faces (120 bytes; the panel
 * fills it field by field). */
typedef struct UserMicroTileBndryPrmStruct {
    double OuterRadius;   /* <= 0: no arm on this face */
    double InnerRadius;   /* > 0: a tube of that inner radius */
    double YScale;        /* the section's scale along the face's second axis; 0 ignores */
    int Circular;         /* elliptic (non-zero) or rectangular section */
    int Pad;
    double Bndry[4];      /* skin thickness at the face's corners, lexicographic; 0 for none */
    double BndryShape;    /* 0 flat .. 1 bulky skin */
    double FaceCenter[3]; /* in-plane components in (0, 1) move the section; 0 keeps 0.5 */
    double HelixPrms[3];  /* (NumLoops, MjrRad, MnrRad) of a helical arm; NumLoops 0 disables */
} UserMicroTileBndryPrmStruct;

/* The joint of an auxetic tile on one face (72 bytes). */
typedef struct UserMicroAuxeticPrmStruct {
    int HasOutJoint;
    int Pad;
    double InnerJointDiam;
    double PoissonRatio;
    double Reserved[6];
} UserMicroAuxeticPrmStruct;

#ifdef __cplusplus
static_assert(sizeof(UserMicroTileBndryPrmStruct) == 120);
static_assert(offsetof(UserMicroTileBndryPrmStruct, Circular) == 24);
static_assert(offsetof(UserMicroTileBndryPrmStruct, Bndry) == 32);
static_assert(offsetof(UserMicroTileBndryPrmStruct, BndryShape) == 64);
static_assert(offsetof(UserMicroTileBndryPrmStruct, FaceCenter) == 72);
static_assert(offsetof(UserMicroTileBndryPrmStruct, HelixPrms) == 96);
static_assert(sizeof(UserMicroAuxeticPrmStruct) == 72);
static_assert(offsetof(UserMicroAuxeticPrmStruct, InnerJointDiam) == 8);
static_assert(offsetof(UserMicroAuxeticPrmStruct, PoissonRatio) == 16);
#endif

/* Every builder returns a new object the caller owns (a trivariate, a
 * surface, or a list of them), or null. Those with ErrStr set *ErrStr to a
 * static text when they fail, and may set it to a warning when they still
 * build; ErrStr may be null. Values are taken as given: out-of-range ones
 * give null and a text, never a tile outside the unit cube. */

/* Arms from the six faces (UMin, UMax, VMin, VMax, WMin, WMax) to a central
 * hub. NegativeSpace non-zero gives a list of two lists: the tile and the
 * rest of the unit cube (not built with skins). */
VORN_API VPObjectStruct *UserMicro3DCrossTile(const UserMicroTileBndryPrmStruct *UMin,
                                              const UserMicroTileBndryPrmStruct *UMax,
                                              const UserMicroTileBndryPrmStruct *VMin,
                                              const UserMicroTileBndryPrmStruct *VMax,
                                              const UserMicroTileBndryPrmStruct *WMin,
                                              const UserMicroTileBndryPrmStruct *WMax,
                                              int NegativeSpace, const char **ErrStr);
/* One arm at WMin splitting into two at WMax, SeparationGap apart along X;
 * trivariates, or their boundary surfaces when Trivars is zero. */
VORN_API VPObjectStruct *UserMicroBifurcate1to2Tile(const UserMicroTileBndryPrmStruct *WMin,
                                                    const UserMicroTileBndryPrmStruct *WMax1,
                                                    const UserMicroTileBndryPrmStruct *WMax2,
                                                    double SeparationGap, double SaddleSize,
                                                    int Trivars, const char **ErrStr);
/* A vertical spring between a bottom and a top cross; null without a text
 * when the values leave no room. */
VORN_API VPObjectStruct *UserMicroZSpringTile(int SpringOrder, double SpringWidth,
                                              double SpringTrans, double SpringScale,
                                              const double CrossWidths[4], double CrossHeight);
/* A centre block joined to the eight corners by diagonal rods; CornerSizes
 * holds ten numbers (eight corners, two spare); Skin two values for the
 * skins at the Z (or Y) minimum and maximum. */
VORN_API VPObjectStruct *UserMicroDiagTile1(double CenterSize, const double *CornerSizes,
                                            double CornerVertScale, double SmoothFactor,
                                            const double *Skin, const char **ErrStr);
VORN_API VPObjectStruct *UserMicroAuxeticTile(const UserMicroAuxeticPrmStruct *XMin,
                                              const UserMicroAuxeticPrmStruct *XMax,
                                              const UserMicroAuxeticPrmStruct *YMin,
                                              const UserMicroAuxeticPrmStruct *YMax,
                                              const UserMicroAuxeticPrmStruct *ZMin,
                                              const UserMicroAuxeticPrmStruct *ZMax,
                                              int CircularBars, double FlexClipRatio,
                                              int FlexibleJoints, double XYShift,
                                              const char **ErrStr);
VORN_API VPObjectStruct *UserMicroBiStableTile2D(double FrameSize, double FrameHorGap,
                                                 double RodsThickness, double RodsSpring,
                                                 double RodsAngle, double FlexClipRatio,
                                                 double WeightX, double WeightY,
                                                 double WeightZ, const char **ErrStr);
VORN_API VPObjectStruct *UserMicroBiStableTile3D(double FrameSize, double RodsThickness,
                                                 double RodsSpring, double RodsAngle,
                                                 double FlexClipRatio, double WeightX,
                                                 double WeightY, double WeightZ,
                                                 const char **ErrStr);
VORN_API VPObjectStruct *UserMicroMakeTwistShearTile(double BaseHeight, double RodWidth,
                                                     double RodSpace, double XTwistShift,
                                                     double MidRodScale, double ElasticFrac,
                                                     const char **ErrStr);
/* FlexWidthHeight: width and height of the bending part. Merged zero gives
 * a list of two lists (rigid parts, flexible parts). */
VORN_API VPObjectStruct *UserMicroBendingTile(const double *FlexWidthHeight, double RigidLength,
                                              int BendXY, int Merged, const char **ErrStr);
/* Helix: (number of loops, minor radius, major radius) of helical arms. */
VORN_API VPObjectStruct *UserMicroBiStableCollapse2D(double FrameThickness, double JointsSize,
                                                     double SideJointLevel, double FlexClipRatio,
                                                     const double Helix[3], const char **ErrStr);

/* The collapse tile bistable in X and in Y: the ring of
 * UserMicroBiStableCollapse2D with joints in the middle of all four sides,
 * an arch along X in the lower half and one along Y in the upper half, both
 * clear of the Z faces, split at the clip ratio. */
VORN_API VPObjectStruct *UserMicroBiStableCollapse2DXY(double FrameThickness, double JointsSize,
                                                       double FlexClipRatio, const char **ErrStr);
/* A woven texture: NumStrands strands along X and as many along Y, each as
 * wide as StrandWidth (a fraction in (0, 1) of the pitch 1 / NumStrands),
 * passing alternately over and under the crossing ones and through the
 * tile's middle height on its four sides, so tiles repeat in X and Y;
 * Order 2 gives straight legs, 3 rounded ones. */
VORN_API VPObjectStruct *UserMicro4SidedTextureRagTile(double StrandWidth, int NumStrands,
                                                       int Order);

VORN_EXTERN_C_END

#endif /* VORN_USER_MICRO_H */
