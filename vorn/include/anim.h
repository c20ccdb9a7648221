/* Animation of kernel objects: evaluation of the animation curves an object
 * carries, their time range, and the playback record of the program.
 *
 * Channels. An animated object carries, as object attribute 188
 * (GM_ANIM_ATTR_CURVES), a list object of curve objects whose names (matched
 * case-insensitively) say what they drive; the curve parameter is time:
 *   ROT_X, ROT_Y, ROT_Z  E1, degrees. A value a turns by -a about that axis:
 *                        MatGenMatRotX1(-a * pi / 180) (clockwise looking
 *                        against the axis). The key-frame builder stores minus
 *                        the key frame's angle, so playback turns by the key
 *                        frame's own angle.
 *   QUATERNION           E4 (x, y, z, w), w the scalar part, normalised before
 *                        use: a turn by 2 acos(w) about (x, y, z), counter-
 *                        clockwise looking against the axis (the sense of
 *                        MatGenMatRot*1). Replaces ROT_X/Y/Z when present.
 *   SCL                  E1: uniform scale (a curve of three or more
 *                        coordinates scales x, y and z separately).
 *   MOV_XYZ              E3: translation.
 *   VISIBLE              E1: visibility, left as real attribute 66.
 * Each curve is evaluated at the time clamped to its own domain, and rational
 * curves are divided by their weight.
 *
 * The matrix of an object (row vectors, [x y z 1] * M) is
 *   M = Scale * RotX * RotY * RotZ * Translate   (or Scale * Quat * Translate),
 * that is scale first, then the rotations about x, y and z, then the move;
 * missing channels are the identity. */
#ifndef VORN_ANIM_H
#define VORN_ANIM_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* Attribute ids the animation reads and leaves behind. */
#define GM_ANIM_ATTR_MATRIX 8      /* object: the matrix object of the evaluation */
#define GM_ANIM_ATTR_VISIBLE 66    /* real: the VISIBLE channel's value */
#define GM_ANIM_ATTR_CURVES 188    /* object: list of the channel curves */
#define GM_ANIM_ATTR_DISP_PROPS 483 /* object: "AnimProp" list of display-property curves */

/* The program's playback record; GMAnimResetAnimStruct gives its defaults. */
typedef struct GMAnimationStruct {
    double StartT;    /* 0 */
    double FinalT;    /* 1 */
    double Dt;        /* 0.01 */
    double RunTime;   /* current time, StartT */
    VornBType SingleStep; /* FALSE: one step per start */
    VornBType RealTime;   /* FALSE: steps follow the wall clock */
    VornBType Backward;   /* FALSE */
    VornBType Fast;       /* FALSE: ten steps at a time */
    VornBType TwoWays;    /* FALSE: bounce at the ends */
    VornBType Loop;       /* FALSE: wrap at the ends */
    VornBType StopAnim;   /* FALSE: paused */
    int NumOfRepeat;      /* 1 */
} GMAnimationStruct;

/* Fills Anim with the defaults above (nothing for a null Anim). */
VORN_API void GMAnimResetAnimStruct(GMAnimationStruct *Anim);

/* Scans the animation curves of Obj (attributes 188 and 483) and, for a list,
 * of its members at any depth. *TMin only decreases to the smallest domain
 * start, *TMax only increases to the largest domain end and *Dt only decreases
 * to the step each curve suggests (its domain length over ten times its
 * number of knot intervals, so every key-frame interval gets ten steps);
 * callers start them at +/- VORN_INFINITY. Dt may be null. TRUE when any
 * curve was found (the outputs are untouched otherwise). */
VORN_API VornBType GMAnimFindAnimationTime(const VPObjectStruct *Obj, double *TMin,
                                           double *TMax, double *Dt);

/* Evaluates Obj's channels at Time in place: Obj gets object attribute 8, a
 * matrix object of the composition above (replacing an earlier one), when it
 * has a transform channel, and real attribute 66 when it has a VISIBLE
 * channel. A list's members are evaluated too. With
 * GMAnimSetReverseHierarchyMatProd off (the default) every object's matrix is
 * its own channels' only (the caller composes the hierarchy). With it on, a
 * member's matrix is its own times its list's (Own * Parent: the member's
 * motion first, then the group's), and a member without channels of its own
 * gets its list's matrix. FALSE (reported) for a null object. */
VORN_API VornBType GMAnimEvalAnimation(double Time, VPObjectStruct *Obj);

/* A new object: a copy of Obj whose geometry is moved by its animation at
 * Time, list members by their own matrix times their lists' (child first,
 * whatever GMAnimSetReverseHierarchyMatProd says). The copy carries
 * attribute 66 where a VISIBLE channel exists and no animation curves
 * (attribute 188) or matrix (attribute 8), as it is already placed. Null
 * (reported) on failure. */
VORN_API VPObjectStruct *GMAnimEvalObjAtTime(double Time, const VPObjectStruct *Obj);

/* TRUE when Obj, or a member of it at any depth, carries display-property
 * animations: attribute 483 holding a non-empty list or a curve object. */
VORN_API VornBType GMAnimHasDispPropAttrib(const VPObjectStruct *Obj);

/* Retimes Obj's animation in place: the domain of every animation curve of Obj
 * and of its members (attributes 188 and 483) becomes [T0, T1] (Bezier curves
 * become B-splines). FALSE when no curve was found, or (reported) when
 * T0 >= T1 or Obj is null. */
VORN_API VornBType GMAnimAffineTransAnimationOne2(VPObjectStruct *Obj, double T0, double T1);

VORN_EXTERN_C_END

#endif /* VORN_ANIM_H */
