/* Micro-structures by composition: a tile (curves, surfaces, trimmed
 * surfaces, trivariates, polygons, or lists of them, in the unit cube) laid
 * in a grid of cells of a trivariate and composed through it exactly, with
 * optional walls or caps on the volume's boundaries. */
#ifndef VORN_USER_MICRO_COMPOSE_H
#define VORN_USER_MICRO_COMPOSE_H

#include <stddef.h>

#include "mvar.h"
#include "vp.h"

VORN_EXTERN_C_BEGIN

/* The cell a tile callback makes a tile for: the cell in [0, 1] fractions
 * of the volume's domain, that domain, the transform that places a unit-cube
 * tile where the kernel composes it (the identity: the kernel places it),
 * and the callback's data. */
typedef struct UserMicroTileCBCellStruct {
    double CellMin[3];
    double CellMax[3];
    double DomainMin[3];
    double DomainMax[3];
    VornHmgnMatType Placement;
    void *CBData;
} UserMicroTileCBCellStruct;

/* A new tile (in the unit cube, the caller's to give away) for a cell; null
 * stops the composition. */
typedef VPObjectStruct *(*UserMicroTileCBFuncType)(const UserMicroTileCBCellStruct *Cell);

/* A tile to repeat: its geometry, owned. */
typedef struct UserMicroTileStruct {
    struct UserMicroTileStruct *Pnext;
    VornAttribStruct *Attr;
    VPObjectStruct *Geom;
} UserMicroTileStruct;

/* The cells of one direction: one step n gives round(n) equal cells (at
 * least 1); several steps give one cell each, as wide as the step is
 * relative to their sum. Steps is owned (VornMalloc) and freed with the
 * record. */
typedef struct UserMicroTilingStepStruct {
    int NumOfSteps;
    int Pad;
    double *Steps;
} UserMicroTilingStepStruct;

#define USER_MICRO_MAX_DIRS 19

/* The regular tiling. */
typedef struct UserMicroRegularParamStruct {
    UserMicroTileStruct *Tile; /* @0 */
    int Reserved0;             /* @8 */
    int ComposeExactly;        /* @12: non-zero composes freeforms exactly; zero maps
                                  their control points (an approximation) */
    UserMicroTilingStepStruct TilingSteps[USER_MICRO_MAX_DIRS]; /* @16, per direction */
    int Reserved1;                                              /* @320 */
    int Pad1;
    double MaxPolyEdgeLen; /* @328: > 0 splits tile polygons into triangles of no
                              longer edges before composing */
    double Reserved2;      /* @336 */
    int GlobalPlacement;   /* @344: cells over the whole domain; zero: the
                              cells repeat in every Bezier cell of the volume */
    int Pad2;
    UserMicroTileCBFuncType TileCB; /* @352: with no tile, makes each cell's tile */
    void *TileCBData;               /* @360: handed to TileCB in every cell record */
    unsigned char Reserved3[408];   /* @368: the caller's (a tile description) */
} UserMicroRegularParamStruct;

/* Tiling types 3 and 4, lattices the kernel makes its own tile for, laid
 * as the regular tiling is in Triples[0][d] cells per direction d (at
 * least 1, at most 256; caps by the capping bits, shelling bits not read).
 * In the tile's unit cube:
 * - Type 3, struts: Triples[1][d] (0 to 8) struts along d, on a k x k grid
 *   across the cell (1: through its centre, so that neighbours' struts meet
 *   end to end), each a trilinear box trivariate of half-width Values[0]
 *   (in (0, 0.5)); Triples[2][0] non-zero adds the eight struts from the
 *   centre to the corners, of half-width Values[1] (Values[0] when not
 *   positive). Triples[2][1] and [2] are not read. Flags[0] non-zero
 *   composes exactly (else control points are mapped), Flags[1] non-zero
 *   places the cells over the whole domain (else in every Bezier piece).
 * - Type 4, walls: Triples[1][d] (0 to 8) walls across d, evenly spaced
 *   (1: at the middle), each a slab of half-thickness Values[0] (in
 *   [0, 0.5); 0: a bilinear surface) reaching Values[1] (in [0, 0.5))
 *   short of the cell's faces on the other two sides (0: neighbours' walls
 *   meet); composed exactly, cells in every Bezier piece.
 * The result of a lattice is one flat list: the struts or walls cell by
 * cell (u fastest), then the caps. A lattice with no strut or wall is
 * refused. */
typedef struct UserMicroTriplesParamStruct {
    int Triples[3][3]; /* @0 */
    int Pad;
    double Values[2]; /* @40 */
    int Flags[2];     /* @56 */
} UserMicroTriplesParamStruct;

/* Tiling type 5, a bifurcating tree of tiles: Count rows (levels, 1 to 16)
 * along w from its minimum; row 0 is one cell over the whole u and v
 * range, and every row but the last splits each of its cells into two
 * along u, two along v or four (both) for the row above, its cells holding
 * the bifurcation tile of that split (one opening at the cell's w minimum,
 * two or four at its maximum); the last row holds the regular tile.
 * Tiles (owned; a null one for a missing topology): [0] the regular tile,
 * [1] the split along u, [2] along v, [3] along both. Flag zero: every
 * split is the first present of [1], [2], [3]; non-zero: the splits
 * alternate along u and along v, from u ([1] and [2] both needed). Value:
 * each row's height over the one below (rows of equal height when not
 * positive). At most 65536 cells. */
typedef struct UserMicroBifurcationParamStruct {
    VPObjectStruct *Tiles[4]; /* @0 */
    int Count;                /* @32 */
    int Flag;                 /* @36 */
    double Value;             /* @40 */
} UserMicroBifurcationParamStruct;

/* Shelling and capping bits of ShellCapBits. */
#define USER_MICRO_BIT_SHELL_UMIN 0x0001
#define USER_MICRO_BIT_SHELL_UMAX 0x0002
#define USER_MICRO_BIT_SHELL_VMIN 0x0004
#define USER_MICRO_BIT_SHELL_VMAX 0x0008
#define USER_MICRO_BIT_SHELL_WMIN 0x0010
#define USER_MICRO_BIT_SHELL_WMAX 0x0020
#define USER_MICRO_BIT_CAP_UMIN 0x0040
#define USER_MICRO_BIT_CAP_UMAX 0x0080
#define USER_MICRO_BIT_CAP_VMIN 0x0100
#define USER_MICRO_BIT_CAP_VMAX 0x0200
#define USER_MICRO_BIT_CAP_WMIN 0x0400
#define USER_MICRO_BIT_CAP_WMAX 0x0800

/* The micro-structure parameter record (808 bytes); zero it and set the
 * fields used. */
typedef struct UserMicroStructParamStruct {
    MvarMVStruct *DeformMV; /* @0: the volume, owned (UserMicroStructComposition) */
    int TilingType;         /* @8: 1 regular, 3 struts, 4 walls, 5 bifurcating */
    int ShellCapBits;       /* @12: USER_MICRO_BIT_* */
    double ShellThickness;  /* @16: wall thickness, a fraction (0, 1) of the
                               domain across the wall */
    int ApproxLowOrder;     /* @24: 0, or 3 / 4: the composed freeforms fitted by
                               quadratic / cubic B-splines */
    int Pad;
    union {                                           /* @32: by TilingType */
        UserMicroRegularParamStruct Regular;          /* 1 */
        UserMicroTriplesParamStruct Triples;          /* 3, 4 */
        UserMicroBifurcationParamStruct Bifurcation;  /* 5 */
    };
} UserMicroStructParamStruct;

#ifdef __cplusplus
static_assert(sizeof(UserMicroTilingStepStruct) == 16);
static_assert(sizeof(UserMicroStructParamStruct) == 808);
static_assert(offsetof(UserMicroStructParamStruct, TilingType) == 8);
static_assert(offsetof(UserMicroStructParamStruct, ShellCapBits) == 12);
static_assert(offsetof(UserMicroStructParamStruct, ShellThickness) == 16);
static_assert(offsetof(UserMicroStructParamStruct, ApproxLowOrder) == 24);
static_assert(offsetof(UserMicroStructParamStruct, Regular) == 32);
static_assert(offsetof(UserMicroRegularParamStruct, ComposeExactly) == 12);
static_assert(offsetof(UserMicroRegularParamStruct, TilingSteps) == 16);
static_assert(offsetof(UserMicroRegularParamStruct, Reserved1) == 320);
static_assert(offsetof(UserMicroRegularParamStruct, MaxPolyEdgeLen) == 328);
static_assert(offsetof(UserMicroRegularParamStruct, GlobalPlacement) == 344);
static_assert(offsetof(UserMicroRegularParamStruct, TileCB) == 352);
#endif

/* A new object: every point p of Obj placed at Shift[d] + Scale[d] p[d] in
 * the parameters of Cell (three directions, at least three coordinates,
 * one polynomial or rational piece in every direction, taken as it is
 * beyond its domain) and sent through it. Exact non-zero composes curves,
 * surfaces, trivariates and the surfaces of trimmed surfaces symbolically
 * (their trimming curves stay; Euclidean images of the trimming curves are
 * dropped); zero maps their control points instead (an approximation).
 * Points, polygons and polylines go point by point, lists member by
 * member. Null (reported) when a composition fails. */
VORN_API VPObjectStruct *UserMicroComposeObjectInCell(const VPObjectStruct *Obj,
                                                      const MvarMVStruct *Cell,
                                                      const double Scale[3], const double Shift[3],
                                                      VornBType Exact);

/* A tile record holding Obj (taken over); null for a null object. */
VORN_API UserMicroTileStruct *UserMicroParseTileFromObj(VPObjectStruct *Obj);
VORN_API void UserMicroTileFreeList(UserMicroTileStruct *Tiles);
/* Frees what the record owns (the volume, and by tiling type the tiles and
 * the step arrays, or the bifurcation tiles) and clears those fields; the
 * record itself too when FreeRecord is non-zero. */
VORN_API void UserMicroStructParamFree(UserMicroStructParamStruct *Prm, int FreeRecord);

/* The regular tiling of Prm composed into the trivariate of Volume (an
 * object; the record's DeformMV is not read). Every cell of the grid gets a
 * copy of the tile's unit cube [0, 1]^3, composed exactly through the
 * volume's Bezier piece under it, so the result evaluates at a tile point
 * to the volume at the point's place in the cell. With GlobalPlacement the
 * cells split the whole domain and each must lie in one Bezier piece (a
 * cell across an interior knot is refused); otherwise they repeat in every
 * piece. Shelling adds, per bit, the volume's slab of ShellThickness along
 * that boundary (a trivariate); capping adds, per bit, the boundary
 * surfaces of the composed tile trivariates that lie on that boundary. A
 * list object: the copies in cell order (u fastest) then walls and caps.
 * Tiling type 5 lays its tree of cells over the whole domain instead (each
 * cell within one Bezier piece, composed exactly; the copies row by row, u
 * fastest, each with the integer attribute "level", its row; caps by the
 * capping bits as above, shelling bits not read).
 * Null (reported) for a volume that is not a trivariate of three
 * coordinates, no tile, a tiling type other than 1, 3, 4 and 5, a boundary both shelled
 * and capped, a thickness outside (0, 1) with shelling, an order other than
 * 0, 3 or 4, or a failed composition. */
VORN_API VPObjectStruct *UserMicroStructComposition2(const UserMicroStructParamStruct *Prm,
                                                     const VPObjectStruct *Volume);
/* The same with the volume in Prm->DeformMV (three directions). */
VORN_API VPObjectStruct *UserMicroStructComposition(const UserMicroStructParamStruct *Prm);

VORN_EXTERN_C_END

#endif /* VORN_USER_MICRO_COMPOSE_H */
