/* Guards for the art-gallery problem of a closed planar curve (the Mvar
 * family). */
#ifndef VORN_MVAR_ART_GALLERY_H
#define VORN_MVAR_ART_GALLERY_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* Points inside the closed planar curve Crv (its x and y; z ignored) that
 * together see its whole inside, few of them: the curve is replaced by the
 * polygon through points placed until no chord is farther than Tol from
 * its arc (Tol relative to the curve's size when not positive: 1e-3 of it);
 * what must be seen is every polygon vertex and every point of a GridRes x
 * GridRes grid (4 to 64) over the bounding box that lies inside; the
 * candidate guards are those grid points and points just inside each
 * vertex. A point sees another when the segment between them crosses no
 * edge of the polygon and stays inside it. Guards are chosen greedily, each
 * the candidate seeing most of what is still unseen, until everything is
 * seen or MaxGuards are placed (no limit when not positive). A convex curve
 * gets one guard. Returns a list object of the guards as points (z = 0), or
 * null (reported) for a curve that is not closed or encloses no area. */
VORN_API VPObjectStruct *MvarCrvArtGalleryPoint(const CagdCrvStruct *Crv, double Tol,
                                                int MaxGuards, int GridRes);

VORN_EXTERN_C_END

#endif /* VORN_MVAR_ART_GALLERY_H */
