// Which geometry lies inside a screen region: a rectangle or a sketched
// polygon in normalised view coordinates, vertices mapped there by a 4 x 4
// matrix (object matrix, view, projection). Free of the host.
#ifndef KELMO_DLL_GR_SELECT_REGION_H
#define KELMO_DLL_GR_SELECT_REGION_H

#include <string>
#include <vector>

#include "geom.h"
#include "vp.h"

struct GrSelectRegion {
    bool IsSketch = false;
    double Min[2] = {0, 0}, Max[2] = {0, 0}; // the rectangle, corners sorted
    const VPPolygonStruct *Sketch = nullptr; // the sketch, x and y normalised

    // The rectangle of two corners given in any order.
    static GrSelectRegion Rectangle(const double A[2], const double B[2]);
    bool Contains(const double Pt[3]) const;
};

// Whether the polygon's vertices, mapped by Mat, lie inside: any of them with
// Partial, else all (a polygon without vertices never is).
bool GrSelectPolygonInside(const VPPolygonStruct *Pl, VornHmgnMatType Mat,
                           const GrSelectRegion &Region, bool Partial);

// Whether the polygon list as a whole lies inside, as above over every
// vertex of every polygon.
bool GrSelectPolygonsInside(const VPPolygonStruct *Pls, VornHmgnMatType Mat,
                            const GrSelectRegion &Region, bool Partial);

// The option byte of the kind filter that rules an object type, or -1 for
// types that are never selected by kind.
int GrSelectKindOption(int ObjType);

// The name a copied object gets: "CP_" and its old name from the first "_"
// on, or "CP_OBJ_SLCT" when there is none.
std::string GrSelectCopyName(const char *OldName);

#endif
