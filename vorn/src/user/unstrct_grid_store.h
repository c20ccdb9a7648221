// The unstructured grids behind UserTopoUnstrctGeomMain: the store, the
// geometry helpers its operations share, and the grid file.
#ifndef VORN_USER_UNSTRCT_GRID_STORE_H
#define VORN_USER_UNSTRCT_GRID_STORE_H

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vp.h"

namespace vorn::ugrid
{

using Pt3 = std::array<double, 3>;

struct ObjDeleter {
    void operator()(VPObjectStruct *Obj) const;
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// An attribute value of one of the three types (0 integer, 1 real, 2 string).
struct AttrValue {
    int Type = 0;
    int I = 0;
    double R = 0.0;
    std::string S;
};
// Name -> point or cell ID -> value.
using AttrTable = std::map<std::string, std::map<int, AttrValue>>;

struct UgCell {
    ObjPtr Geom;            // a curve, surface or trivariate object
    std::vector<int> PtIds; // the points the cell sits on
};

struct UgGrid {
    double Tol = 1e-5;
    std::map<int, Pt3> Pts;
    std::map<int, UgCell> Cells;
    AttrTable PtAttrs, CellAttrs;
    int NextCell = 1;
};

// Every access to the store holds this lock.
std::mutex &Lock();
std::map<int, UgGrid> &Grids();
int NewGridId();

ObjPtr CopyObj(const VPObjectStruct *Obj);
UgGrid CopyGrid(const UgGrid &G);
// 1 curve, 2 surface, 3 trivariate, 0 anything else.
int Kind(const VPObjectStruct *Obj);
bool Domain(const VPObjectStruct *Obj, double Lo[3], double Hi[3]);
Pt3 Eval(const VPObjectStruct *Obj, const double Uvw[3]);
// The geometry at its domain's corners, u fastest (2, 4 or 8 points).
std::vector<Pt3> Corners(const VPObjectStruct *Obj);
// The geometry at the middle of its domain.
Pt3 Centre(const VPObjectStruct *Obj);
double Dist(const Pt3 &A, const Pt3 &B);
// Obj cut at T of direction Dir (0 u, 1 v, 2 w) into two; none when T is
// not inside the domain.
std::vector<ObjPtr> Split(const VPObjectStruct *Obj, int Dir, double T);
// Obj cut at every one of Params that lies inside its domain, in order.
std::vector<ObjPtr> SplitAll(ObjPtr Obj, int Dir, std::vector<double> Params);
// The distinct knots strictly inside the domain of direction Dir.
std::vector<double> InteriorKnots(const VPObjectStruct *Obj, int Dir);
// The point of G within its tolerance of P, or a new one (counted in *Added).
int FindOrAddPoint(UgGrid &G, const Pt3 &P, int *Added);
int AddCell(UgGrid &G, ObjPtr Geom, std::vector<int> PtIds);
// A cell of Geom on points at its corners.
int AddCellOnCorners(UgGrid &G, ObjPtr Geom, int *Added);
// Cell CellId (and its attributes) replaced by cells of Pieces on their corners.
bool ReplaceCellByPieces(UgGrid &G, int CellId, std::vector<ObjPtr> Pieces);

// The grid file (doc/formats.md); false with a warning when it cannot be
// written or read.
bool SaveGrid(const UgGrid &G, const char *FileName);
bool LoadGrid(const char *FileName, UgGrid &G);

} // namespace vorn::ugrid

#endif
