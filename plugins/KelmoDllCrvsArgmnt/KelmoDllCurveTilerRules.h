// What the planar curve tiler decides without the host: reading a tile's
// lattice-vector and permutation attributes, keeping its half boundary
// connected while one curve is edited, closing the boundary, the parameter
// codings that name a tile curve's editing function, and tile file names.
#ifndef KELMO_DLL_CURVE_TILER_RULES_H
#define KELMO_DLL_CURVE_TILER_RULES_H

#include <array>
#include <set>
#include <string>
#include <vector>

#include "cagd.h"

namespace KelmoCrvTiler
{

using Pt3 = std::array<double, 3>;

// The start and end point of every curve of the half boundary, in order.
struct TileEnds {
    std::vector<Pt3> Start, End;
};

// "C<a>P<pa>_C<b>P<pb>": the curve and point (1 start, 2 end) of the vector's
// tail, then of its head. False, with every output -1, when a letter or a
// number is missing.
bool VrnMdlrCrvTilerParseVecAttr(const char *Text, int *CrvA, int *CrvB, int *PtA, int *PtB);

// The order in which the reversed curves close the boundary: one digit per
// curve of N, each of 0..N-1 once. Anything else (including no text) gives the
// identity; *Message tells why a given text was refused.
std::vector<int> ClosingPermutation(const char *Text, int N, std::string *Message);

// The end points of the chained curves.
TileEnds VrnMdlrCrvTilerStoreEndPts(const CagdCrvStruct *Chain);

// Curve Index of Chain was edited: when its start moved, the preceding
// curves follow it; else when its end moved, the following ones do. Ends and
// Edited follow. True when a neighbour was moved.
bool VrnMdlrCrvTilerFollowEdit(CagdCrvStruct *Chain, int Index, TileEnds *Ends,
                               std::set<int> *Edited);

// The closed tile boundary: copies of the half boundary, then for each
// Perm[i] a reversed copy of that curve moved to start where the boundary
// has reached. Merged into one curve when Merge, else a new chain. Null for
// an empty chain or a permutation of another length.
CagdCrvStruct *CloseTile(const CagdCrvStruct *Chain, const std::vector<int> &Perm,
                         const TileEnds &Ends, bool Merge);

// The codings (parameter texts) that open the B-spline constructor, the
// curve editor or the multi-resolution editor on a B-spline curve.
std::string VrnMdlrCrvTilerBspCrvCoding(const std::string &Name, const CagdCrvStruct *Crv);
std::string VrnMdlrCrvTilerEditCrvCoding(const std::string &Name, const CagdCrvStruct *Crv);
std::string VrnMdlrCrvTilerMRCrvEditCoding(const std::string &Name, const CagdCrvStruct *Crv);

// The tile name of a listed path below Folder: the text after Folder and its
// separator up to the first "."; empty when the path is not below Folder.
std::string TileNameOfPath(const std::string &Path, const std::string &Folder);
// The name of a saved tile: the file's base name (after the last "/" or,
// without one, the last "\"), its extension cut at the last ".".
std::string SavedTileName(const std::string &FileName);

} // namespace KelmoCrvTiler

#endif
