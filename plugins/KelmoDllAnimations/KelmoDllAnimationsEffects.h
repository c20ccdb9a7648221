// The two effects of the animations, on kernel objects alone: an explosion
// pushes every polygon along its plane normal, a melting drifts every vertex
// along a direction by a factor of its own. Each first stores what it needs
// to put the object back (Init), then moves it at each step and restores it
// exactly at the end. List objects are walked member by member; objects
// other than polygons are left alone.
#ifndef KELMO_DLL_ANIMATIONS_EFFECTS_H
#define KELMO_DLL_ANIMATIONS_EFFECTS_H

#include "VrnMdlrRecords.h"
#include "vp.h"

// Attribute ids the effects read and write.
inline constexpr int kAnimExplodeMarkAttr = 301;   // int 1: the ancestor taken as the whole object
inline constexpr int kAnimExplodeSizeAttr = 302;   // real: explosion size, 1 when missing
inline constexpr int kAnimOrigVrtcsAttr = 41;      // polygon: ref pointer to the stored vertices
inline constexpr int kAnimMeltMarkAttr = 413;      // int 1: the ancestor taken as the whole object
inline constexpr int kAnimMeltDirAttr = 414;       // string: "x, y, z" or "x y z"
inline constexpr int kAnimMeltFreqAttr = 415;      // real: frequency numerator, 1 when missing
inline constexpr int kAnimMeltFactorAttr = 76;     // vertex: real, the melting factor
inline constexpr int kAnimMeltOrigXAttr = 101;     // vertex: real x, y, z (101, 102, 103) at the start

// Whether Timing says the end time is reached (no timing counts as the end).
bool AnimAtEnd(const VrnMdlrAnimTimingStruct *Timing);
// The elapsed fraction (Current - Start) / (End - Start); 0 at the end.
double AnimFraction(const VrnMdlrAnimTimingStruct *Timing);

// Init: each polygon keeps a copy of its vertices (one it already keeps, from
// a playback not yet ended, stays). Otherwise: at fraction b every vertex is
// its stored place minus b * Size times its polygon's plane normal; at the
// end the stored places are put back and the copies freed.
void ExplodeObject(VPObjectStruct *Obj, double Size, bool Init,
                   const VrnMdlrAnimTimingStruct *Timing);

// Init: each vertex keeps its place and the factor
// (sin(k x) cos(k y) sin(k z))^2 + 0.1, k = X / the largest extent of the
// object's box (0 for a flat-out point); a vertex that keeps them already
// (a playback not yet ended) stays as it is. Otherwise: at fraction b each
// vertex moves on by its factor times Dir * b^3; at the end every vertex is
// put back where it was and the marks are freed.
void MeltObject(VPObjectStruct *Obj, double X, const double Dir[3], bool Init,
                const VrnMdlrAnimTimingStruct *Timing);

// The melting direction written as "x, y, z" or "x y z"; (0, 0, 1) for a
// missing or unreadable text.
void AnimMeltingDir(const char *Text, double Dir[3]);

// The explosion size (attribute 302) and melting frequency (415) of an
// object: 1 when missing.
double AnimExplosionSize(const VPObjectStruct *Obj);
double AnimMeltingFrequency(const VPObjectStruct *Obj);

#endif
