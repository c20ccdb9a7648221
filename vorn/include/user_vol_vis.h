/* A property defined over volumes painted as vertex colours on geometry
 * extracted from the volumes: their boundary, an iso-parametric section, a
 * planar slice or an iso-surface of the property; and volumes displaced by a
 * vector property (the User family; joins user.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_USER_VOL_VIS_H
#define VORN_USER_VOL_VIS_H

#include "triv.h"
#include "user_srf_vis.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The colour (0 to 255 each) of a normalised value in [0, 1]; non-zero when a
 * colour was given (else black is used). */
typedef UserSrfVisColorFuncType UserVolVisColorFuncType;

#define USER_VOL_VIS_ERR_LEN 256

/* Geometry and property: trivariates, or lists (nested lists flattened) of
 * them. A property serves the geometry trivariate of the same place in the
 * lists, or every one when it is alone; a geometry point at parameters t of
 * its domain reads the property at the same relative place of the property's
 * domain. Every function below takes ErrStr (USER_VOL_VIS_ERR_LEN
 * characters, may be null) and writes there why it failed.
 *
 * Colours: PropCoord >= 1 reads that coordinate of the property (1 for x,
 * Euclidean), normalised over [Min, Max], clipped to [0, 1] and coloured by
 * ColorFunc(ColorData, ...). PropCoord 0: the property is the colour,
 * coordinates 4 to 6 when it has more than three, else 1 to 3, each
 * normalised over [Min, Max] and scaled to 255. MaxEdgeLen (when positive)
 * bounds the length of the result's edges; 0 takes a fixed fineness.
 * Results are polygon objects whose vertices carry their colour (an RGB
 * attribute) and the (u, v) of their surface patch. */

/* TRUE when Geom and Prop are such trivariates and lists. */
VORN_API VornBType UserVolVisVerifyCorrespondence(const VPObjectStruct *Geom,
                                                  const VPObjectStruct *Prop, char *ErrStr);

/* The six boundary surfaces of every geometry trivariate, coloured.
 * Reserved1 and Reserved2 must be null. */
VORN_API VPObjectStruct *UserVolVisMapPropertyOnGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const void *Reserved1,
    const void *Reserved2, UserVolVisColorFuncType ColorFunc, void *ColorData, int PropCoord,
    double MaxEdgeLen, double Min, double Max, char *ErrStr);

/* The iso-parametric surface at IsoParam (inside the domain) of direction
 * IsoDir (1301 u, 1302 v, 1303 w) of every geometry trivariate, coloured. */
VORN_API VPObjectStruct *UserVolVisMapPropertyOnIsoSrfGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const void *Reserved1,
    const void *Reserved2, UserVolVisColorFuncType ColorFunc, void *ColorData, int IsoDir,
    double IsoParam, int PropCoord, double MaxEdgeLen, double Min, double Max, char *ErrStr);

/* The section of every geometry trivariate by the plane
 * Plane[0] x + Plane[1] y + Plane[2] z + Plane[3] = 0, coloured; its
 * vertices lie in the plane. Sampled on a parameter grid. */
VORN_API VPObjectStruct *UserVolVisMapPropertyOnPlanarSliceGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, const double Plane[4],
    UserVolVisColorFuncType ColorFunc, void *ColorData, int PropCoord, double MaxEdgeLen,
    double Min, double Max, char *ErrStr);

/* The surface where coordinate PropCoord (>= 1) of the property equals
 * IsoVal, found over a parameter grid of cells each cut into tetrahedra; its
 * vertices lie on the geometry at the parameters where the sampled
 * property, linearly interpolated, meets IsoVal. Coloured. */
VORN_API VPObjectStruct *UserVolVisMapPropertyOnMarchingCubeGeometry(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, UserVolVisColorFuncType ColorFunc,
    void *ColorData, double IsoVal, int PropCoord, double MaxEdgeLen, double Min, double Max,
    char *ErrStr);

/* Copies of the geometry trivariates with every control point moved by Scale
 * times the property's first three coordinates (it needs at least three):
 * exactly, point by point, when the property's mesh matches the geometry's,
 * else by the property at the control point's node parameters. A trivariate
 * object, or a list of them for several. */
VORN_API VPObjectStruct *UserVolVisDisplaceGeometry(const VPObjectStruct *Geom,
                                                    const VPObjectStruct *Prop, double Scale,
                                                    char *ErrStr);

VORN_EXTERN_C_END

#endif
