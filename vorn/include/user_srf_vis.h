/* A scalar property painted over surfaces as vertex colours (the User
 * family; joins user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_SRF_VIS_H
#define VORN_USER_SRF_VIS_H

#include "cagd.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The colour (0 to 255 each) of the normalised value T in [0, 1]; non-zero
 * when a colour was given (else black is used). */
typedef int (*UserSrfVisColorFuncType)(void *Data, double T, double *R, double *G, double *B);

#define USER_SRF_VIS_ERR_LEN 256

/* Tessellates Geom (a surface, a polygon object whose vertices carry their
 * (u, v) as attribute 660, or a list of these) into triangles no longer than
 * MaxEdgeLen (when positive) and colours every vertex by the property
 * Prop (a surface, or a list paired member by member with Geom's; one
 * surface serves every member) sampled at the vertex's (u, v):
 * - PropCoord >= 1: that coordinate (1 for x); the value is normalised over
 *   [*Min, *Max] (both first set to the values' range when *Min >= *Max),
 *   mapped by MappingFunc when it is neither null nor empty (an expression
 *   in x: numbers, + - * / ^, parentheses, abs exp log sqrt sin cos tan),
 *   clipped to [0, 1] and coloured by ColorFunc(ColorData, ...).
 * - PropCoord 0: the property holds the colour itself, in coordinates 4 to 6
 *   when it has more than three, else 1 to 3, each normalised over
 *   [*Min, *Max] (set from those coordinates when *Min >= *Max).
 * Reserved1 and Reserved2 must be 0. A new polygon object, or null with the
 * reason in ErrStr (USER_SRF_VIS_ERR_LEN characters, not null); ErrStr also
 * receives a malformed mapping's error when a result is made without it. */
VORN_API VPObjectStruct *UserSrfVisSurfaceVisualize(const VPObjectStruct *Geom,
                                                    const VPObjectStruct *Prop, int Reserved1,
                                                    int Reserved2,
                                                    UserSrfVisColorFuncType ColorFunc,
                                                    void *ColorData, int PropCoord, double *Min,
                                                    double *Max, const char *MappingFunc,
                                                    double MaxEdgeLen, char *ErrStr);

VORN_EXTERN_C_END

#endif
