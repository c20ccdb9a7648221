/* Unstructured grids: points with integer IDs and cells whose geometry is a
 * curve, a surface or a trivariate on some of those points, attributes on
 * points and cells, refinement, and a text file format (doc/formats.md).
 * Grids live in the kernel, named by the IDs it hands out; one entry point
 * takes an operation code and a parameter record and returns a result
 * record (the User family; joins user.h when the kernel is next rebuilt as
 * a whole). */
#ifndef VORN_USER_UNSTRCT_GRID_H
#define VORN_USER_UNSTRCT_GRID_H

#include <stddef.h>

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A point of a grid (40 bytes): Reserved is left zero. */
typedef struct UserTopoUnstrctGeomPtStruct {
    void *Reserved;
    double Pt[3];
    int ID;
} UserTopoUnstrctGeomPtStruct;

#define USER_UNSTRCT_FILE_NAME_LEN 512

/* The parameters of one operation; clear it to zero, fill what the
 * operation reads (see UserTopoUnstrctGeomMain). */
typedef struct UserTopoUnstrctGeomParamStruct {
    int ID, ID2, ID3, ID4, ID5;
    UserTopoUnstrctGeomPtStruct *Pts;
    int NumPts;
    int *IDs;
    int NumIDs;
    int Flag;
    VPObjectStruct *Geom;
    int NumNames;
    char **AttrNames;
    /* Operation 4: one array per name (void **); 19 and 21: one array of
     * NumValues[0] values; 33: the parameters (double *, NumNames of them).
     * Arrays are int, double or char * by AttrType (0, 1, 2). */
    void *AttrValues;
    int *NumValues;
    int AttrType;
    int UpdateGeom;
    int SelectType;
    double MaxEdgeLen, EdgeRatio, Tol;
    double Pt[3];
    VPPolygonStruct *Polyline;
    VPObjectStruct *AttrFilter;
    char FileName[USER_UNSTRCT_FILE_NAME_LEN];
} UserTopoUnstrctGeomParamStruct;

/* A cell's centre (40 bytes, Reserved zero): its geometry at the middle of
 * its domain. */
typedef UserTopoUnstrctGeomPtStruct UserTopoUnstrctGeomCellStruct;

/* The result: allocated with malloc, as are List1 to List3, Values (and
 * each string of it) and Cells; the caller frees them all with free. Obj is
 * a new object the caller owns (VPFreeObject). */
typedef struct UserTopoUnstrctGeomReturnStruct {
    int Status; /* 0 failed (reported) */
    int ID, ID2, ID3;
    int Value1, Value2, Value3;
    int Count2, Count;
    int *List1, *List2, *List3;
    void *Values;
    VPObjectStruct *Obj;
    int Info1, Info2, Info3, Info4, Info5, Info6;
    UserTopoUnstrctGeomCellStruct *Cells;
    int NumCells;
} UserTopoUnstrctGeomReturnStruct;

#ifdef __cplusplus
static_assert(sizeof(UserTopoUnstrctGeomPtStruct) == 40);
#endif

/* Runs operation Op (G the grid named by Params->ID, P point, C cell; a
 * point or cell is named by its ID; Tol is the grid's tolerance, 1e-5 until
 * operation 9 sets it). Status 1 on success; what else each fills:
 *   0  a new empty grid: ID.
 *   1  frees G.
 *   2  adds Pts (NumPts) to G; a point whose ID G has moves there.
 *   3  adds Pts, each merged with a point of G within Tol: ID = G, Count =
 *      NumPts, List2 the ID each point ended with (a taken ID gives the
 *      next free one).
 *   4  point attributes in bulk: for each of NumNames names AttrNames[i],
 *      the values ((void **) AttrValues)[i] (NumValues[i] of them, type
 *      AttrType) go to the points in ascending ID order: List1 (Count2)
 *      the IDs that got a value.
 *   5  points of IDs (all when NumIDs is 0) within Tol of an earlier one:
 *      List1 (Count2) their IDs; with Flag the cells are moved onto the
 *      earlier point and these points removed. ID = G, Count its points.
 *   6  moves point IDs[0] to Pts[0].
 *   7  a cell of geometry Geom (taken over, freed on failure) on points IDs
 *      (NumIDs, all in G): Value1 its ID.
 *   8  the cells on point ID2: ID = ID2, List2 (Count and Count2) their IDs.
 *   9  G's tolerance = Tol (>= 0).
 *  10  a copy of G: ID the new grid, Count its cells.
 *  11  Obj a copy of cell IDs[0]'s geometry.
 *  12  Value1 the first cell whose geometry is Geom's within Tol (Geom read).
 *  15  Count the points, Info1 the cells, Info2, Info3, Info4 of them
 *      curves, surfaces, trivariates, Info5 the largest point ID, Info6 the
 *      largest cell ID; Obj a list object of copies of every cell's geometry.
 *  16  ID the largest point ID, Count the points.
 *  17  ID, ID2, ID3 the curve, surface and trivariate cells, Count all.
 *  18  ID the smallest cell ID, ID2 the largest, ID3 the next new one,
 *      Count the cells.
 *  19, 21  sets attribute AttrNames[0] of point (19) or cell (21) IDs[0]
 *      to the one value of AttrValues.
 *  20, 22  Values (Count, type AttrType) the attribute AttrNames[0] of the
 *      points (20) or cells (22) IDs; fails when one of them lacks it or
 *      holds another type.
 *  23  List1 (Count2) the cells sharing a point with cell IDs[0].
 *  24  List2 (Count) the point IDs, List3 (Count2) the cell IDs.
 *  25  cell ID3: Obj a copy of its geometry, List2 (Count) its points.
 *  26  Cells (NumCells) each cell's ID and centre.
 *  27, 28  ID the next new point (27) or cell (28) ID.
 *  29  Status 1 when every cell's points are in G, else 0 (not reported).
 *  31  Geom as a cell on points at its corners (2, 4 or 8; new ones for
 *      corners no point of G is within Tol of): Value1 the cell, Count the
 *      new points. With UpdateGeom, a cell on the same corner points gets
 *      Geom's geometry instead. Geom is read.
 *  32  a new grid of G's cells cut at their interior knots into Bezier
 *      pieces, corners shared: ID the new grid, Count its cells.
 *  33  cell IDs[0] split in direction IDs[1] (0 u, 1 v, 2 w) at the NumNames
 *      parameters of AttrValues (inside its domain) into cells on their
 *      corners: ID = G, Count its cells.
 *  34  the cell nearest Pt by its centre (SelectType 0), the nearest of
 *      its corner points (1) or of its edge midpoints (2, 3: by its corner
 *      points' centre), among cells whose attribute named by AttrFilter's
 *      first member equals its second when AttrFilter is a list of two:
 *      Value1 the cell, Value2 the nearest corner point, Value3 SelectType.
 *  35  List3 (Count2) the cells whose centre, moved along Pt, falls inside
 *      the closed Polyline's first polygon (projected along Pt).
 *  36  cells with a corner within EdgeRatio of Pt split in halves ID3, ID4
 *      and ID5 times in u, v and w: ID = G, Count its cells.
 *  37  cells split at the middle of their directions whose corner edge is
 *      longer than MaxEdgeLen until none is (at most 16 rounds): ID = G,
 *      Count its cells.
 *  38  G written to FileName.
 *  39  a new grid read from FileName: ID, Count its cells.
 *  40  G's cells replaced by their Bezier pieces, as 32: ID = G, Count.
 * Null only when no result can be allocated. */
VORN_API UserTopoUnstrctGeomReturnStruct *UserTopoUnstrctGeomMain(
    int Op, const UserTopoUnstrctGeomParamStruct *Params);

VORN_EXTERN_C_END

#endif /* VORN_USER_UNSTRCT_GRID_H */
