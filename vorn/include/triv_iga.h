/* Isogeometric-analysis arrangements: materials, fields of trivariates and
 * boundary conditions on trivariate faces, exported as a finite-element
 * XML input file (format in src/triv/README.md). */
#ifndef VORN_TRIV_IGA_H
#define VORN_TRIV_IGA_H

#include <stddef.h>

#include "triv.h"

/* Objects are named by the object layer, which builds on this one. */
struct VPObjectStruct;

VORN_EXTERN_C_BEGIN

#define TRIV_IGA_MAX_PROPS 16
#define TRIV_IGA_TEXT_LEN 256

typedef struct TrivIGAMaterialPropStruct {
    char Name[TRIV_IGA_TEXT_LEN];
    char Value[TRIV_IGA_TEXT_LEN];
} TrivIGAMaterialPropStruct;

/* One material (8712 bytes): id, name and type become attributes of its
 * node, the properties its children. */
typedef struct TrivIGAMaterialStruct {
    int Id;
    char Name[TRIV_IGA_TEXT_LEN];
    char Type[TRIV_IGA_TEXT_LEN];
    TrivIGAMaterialPropStruct Props[TRIV_IGA_MAX_PROPS];
    int NumProps;
} TrivIGAMaterialStruct;

#ifdef __cplusplus
static_assert(sizeof(TrivIGAMaterialStruct) == 8712);
static_assert(offsetof(TrivIGAMaterialStruct, Type) == 260);
static_assert(offsetof(TrivIGAMaterialStruct, NumProps) == 8708);
#endif

/* Face codes of a trivariate's boundary. */
typedef enum {
    TRIV_NO_BNDRY = 1536,
    TRIV_U_MIN_BNDRY,
    TRIV_U_MAX_BNDRY,
    TRIV_V_MIN_BNDRY,
    TRIV_V_MAX_BNDRY,
    TRIV_W_MIN_BNDRY,
    TRIV_W_MAX_BNDRY
} TrivTVBndryType;

/* Error codes of TrivIGAGetLastError. */
#define TRIV_IGA_ERR_NONE 0
#define TRIV_IGA_ERR_NO_ARRANGEMENT 1
#define TRIV_IGA_ERR_BAD_INPUT 2
#define TRIV_IGA_ERR_NO_TV 3
#define TRIV_IGA_ERR_BEZIER_TV 4
#define TRIV_IGA_ERR_NO_FIELD 5
#define TRIV_IGA_ERR_BAD_INDEX 6
#define TRIV_IGA_ERR_NO_CTLPT 7
#define TRIV_IGA_ERR_CONSTRUCT 8
#define TRIV_IGA_ERR_DUP_MATERIAL 11
#define TRIV_IGA_ERR_BAD_FIELD 12
#define TRIV_IGA_ERR_UNDEF_MATERIAL 13
#define TRIV_IGA_ERR_INCOMPLETE 14
#define TRIV_IGA_ERR_NOT_COMPLETE 15
#define TRIV_IGA_ERR_FILE 16
#define TRIV_IGA_ERR_TEMPLATE 17
#define TRIV_IGA_ERR_BNDRY_NO_FIELD 18

/* The materials of a template file (elements "material" with attributes
 * id, name and type, their child elements the properties): a block of
 * *Count records the caller frees with VornFree. Entity declarations and
 * external entities are refused; more than 16 properties or texts over 255
 * characters are cut with a warning. FALSE when the file does not read. */
VORN_API VornBType TrivIGALoadMaterialXML(const char *FileName, TrivIGAMaterialStruct **Materials,
                                         int *Count);
/* A material from a row "id = 1, name = Steel, type = neo-Hookean, E = 1"
 * (names in any case, spaces and double quotes trimmed); a new record
 * (VornFree) or null without an integer id, a name and a type. */
VORN_API TrivIGAMaterialStruct *TrivIGAParseMaterial(const char *Row);

VORN_API VornBType TrivIGANewArrangement(int *Id);
VORN_API void TrivIGAFreeArrangement(int Id);
/* A copy of the material; FALSE (11) when its id is taken. */
VORN_API VornBType TrivIGAAddMaterial(int Id, const TrivIGAMaterialStruct *Material);
/* A new field from a row "id = 1, material = 2, ..." (every pair becomes an
 * attribute of the field): FALSE (12) without integer id and material, (11)
 * for a taken id, (13) for an undefined material. */
VORN_API VornBType TrivIGANewField(int Id, const char *FieldRow);
/* A copy of the trivariate object (its name kept, or "tv<id>" when it has
 * none) joins the newest field, reparametrised and refined as the defaults
 * below ask; its material is the object's integer attribute VRN_ATTR_MATERIAL
 * (341) when it has one, else the field's. The new trivariate's id (ids
 * are unique over all arrangements, from 1), or 0: (5) without a field, (4)
 * for a Bezier trivariate. */
VORN_API int TrivIGANewTV(int Id, const struct VPObjectStruct *TVObj);
/* FALSE (14) unless there is a field and every field has a trivariate.
 * Numbers the control points: ids from 1, trivariate by trivariate, u
 * fastest; a control point on a trivariate's boundary whose position
 * matches (1e-9) one numbered before takes its id, so conforming faces
 * share one id per control point. Any later change of the geometry drops
 * the numbering until the next call. */
VORN_API VornBType TrivIGAArrangementComplete(int Id);
/* A boundary condition on a face of the field trivariate named as TVObj
 * (fields hold transformed copies, so the name is the link). Type 0 fix, 1
 * prescribe; Axes among "xyz". FALSE (18, with a warning) when no field has
 * a trivariate of that name. */
VORN_API VornBType TrivIGAAddBoundaryFace(int Id, const struct VPObjectStruct *TVObj,
                                         TrivTVBndryType Face, int Type, const char *Axes,
                                         double Value);
/* The arrangement as XML, the template's other sections kept (an empty
 * template name gives a bare document); written to a new file renamed over
 * XmlFileName only when complete. FALSE (15, 16 or 17) on failure. */
VORN_API VornBType TrivIGAExportToXML(int Id, const char *XmlFileName, const char *TemplateFileName);
/* The last error of the arrangement (Clear non-zero resets it). */
VORN_API int TrivIGAGetLastError(int Id, int Clear);

/* The six boundary surfaces (u-min, u-max, v-min, v-max, w-min, w-max) into
 * Srfs; Euclidean and Outward as TrivBndrySrfsFromTV. FALSE with none kept. */
VORN_API VornBType TrivBndrySrfsFromTVToData(const TrivTVStruct *TV, int Outward, int Unused,
                                            CagdSrfStruct *Srfs[6]);

/* ---- Building, refining and querying arrangements.
 * Trivariates are named by their ids, control points by the ids of the
 * last TrivIGAArrangementComplete (queries of ids fail with 15 before
 * that). "TV" arguments are the arrangement's own trivariate objects, as
 * TrivIGADataManagerGetTrivariate gives them. Face numbers are 0..5 (u-min,
 * u-max, v-min, v-max, w-min, w-max) or the TRIV_*_BNDRY codes. Failures
 * set the arrangement's last error and return FALSE, 0 or null. */

/* A control point: its point type, coordinates as the kernel keeps them
 * (weight first, homogeneous, when rational) and its id. */
typedef struct TrivIGACtrlPtStruct {
    CagdPointType PType;
    double Coords[CAGD_MAX_PT_SIZE];
    int ID;
} TrivIGACtrlPtStruct;

/* What lies across one face: the neighbour (null for none), its face, and
 * how the face's two free directions (in u, v, w order) run on it: the
 * first reversed, the second reversed, the two exchanged. */
typedef struct TrivIGANeighborStruct {
    const struct VPObjectStruct *TV;
    int FirstReversed, SecondReversed, Swapped;
    TrivTVBndryType Face;
} TrivIGANeighborStruct;

/* Defaults applied to every trivariate that joins the arrangement from now
 * on, in direction Dir: its domain mapped onto [Min, Max] (Min >= Max:
 * kept); its order raised to at least Order (exactly) and knots inserted
 * until no span is longer than MaxSpan (0: as it comes). */
VORN_API VornBType TrivIGASetDefaultSeeding(int Id, CagdSrfDirType Dir, double MaxSpan, int Order);
VORN_API VornBType TrivIGASetDefaultDomain(int Id, CagdSrfDirType Dir, double Min, double Max);

/* New trivariates of the newest field, returning their ids (0 on failure,
 * error 8 when the construction fails). Material -1: the field's. */
/* Srf swept along (Dx, Dy, Dz). */
VORN_API int TrivIGAExtrudeTV(int Id, const CagdSrfStruct *Srf, double Dx, double Dy, double Dz,
                              int Material);
/* Srf translated along Crv: TV(u, v, w) = Srf(u, v) + Crv(w) - Crv(start),
 * w with Crv's order and knots (polynomial inputs). */
VORN_API int TrivIGAExtrudeTV2(int Id, const CagdSrfStruct *Srf, const CagdCrvStruct *Crv,
                               int Material);
/* Srf turned about the axis through Pt along Dir from StartAngle to
 * EndAngle degrees, exact rational or (Polynomial) approximated. */
VORN_API int TrivIGATVofRevol(int Id, const CagdSrfStruct *Srf, const double Pt[3],
                              const double Dir[3], double StartAngle, double EndAngle,
                              int Polynomial, int Material);
/* The surfaces of the chain as layers along w of order Order: control
 * layers, or (Interpolate) passed through. */
VORN_API int TrivIGATVFromSurfaces(int Id, const CagdSrfStruct *Srfs, int Order, int Interpolate,
                                   int Material);
/* As TrivIGATVFromSurfaces through Srf transformed by each of the NumMats
 * matrices in turn. */
VORN_API int TrivIGATVFromSurfaces2(int Id, const CagdSrfStruct *Srf, const double (*Mats)[4][4],
                                    int NumMats, int Order, int Interpolate, int Material);

/* Trivariate TVId with a knot inserted at t (inside its domain) or its
 * order in Dir raised by one; the same shape. The arrangement's new
 * trivariate, or null. */
VORN_API const TrivTVStruct *TrivIGATVRefine(int Id, int TVId, CagdSrfDirType Dir, double t);
VORN_API const TrivTVStruct *TrivIGATDegreeRaise(int Id, int TVId, CagdSrfDirType Dir);

/* The trivariate's field, material, orders, lengths, elements and its
 * control points (id and position) as information messages. */
VORN_API VornBType TrivIGAPrintTVContent(int Id, const struct VPObjectStruct *TV);
/* The largest trivariate, control-point (0 before numbering) and field id. */
VORN_API VornBType TrivIGAGetGlblMaxIDs(int Id, int *MaxTVID, int *MaxCtlPtID, int *MaxFieldID);
/* The smallest and largest control-point id of TV. */
VORN_API VornBType TrivIGAGetCtlPtIDRange(int Id, const struct VPObjectStruct *TV, int *Min,
                                          int *Max);
/* Bezier elements: the non-empty knot spans of each direction. */
VORN_API VornBType TrivIGAGetNumBzrElements(int Id, const struct VPObjectStruct *TV, int *NumU,
                                            int *NumV, int *NumW);
/* The Bezier control points of element (IU, IV, IW): UOrder * VOrder *
 * WOrder records, u fastest, ids -1 (VornFree). */
VORN_API TrivIGACtrlPtStruct *TrivIGAGetBzrElementCtrlPts(int Id, const struct VPObjectStruct *TV,
                                                          int IU, int IV, int IW);
/* The parameter span [start, end] of element Index along Dir: two doubles
 * in a per-thread buffer, valid until the next call on the thread. */
VORN_API const double *TrivIGAGetKnotInterval(int Id, const struct VPObjectStruct *TV,
                                              CagdSrfDirType Dir, int Index);
/* Control points by id: moved by (Update) or set to (Set) the records'
 * Euclidean coordinates, in every trivariate that holds them (weights
 * kept). Nothing changes when an id is unknown (7). */
VORN_API VornBType TrivIGAUpdateCtrlPtsPositions(int Id, int Num, const TrivIGACtrlPtStruct *Pts);
VORN_API VornBType TrivIGASetCtrlPtsPositions(int Id, int Num, const TrivIGACtrlPtStruct *Pts);
/* The point (Deriv 0) or the partial derivative by u, v or w (Deriv 1, 2,
 * 3, by the trivariate's parameters) at the local coordinates (U, V, W) in
 * [0, 1]^3 of element (IU, IV, IW), in the trivariate's point type. */
VORN_API VornBType TrivIGATVEvalToData(int Id, const struct VPObjectStruct *TV, int IU, int IV,
                                       int IW, int Deriv, double U, double V, double W,
                                       TrivIGACtrlPtStruct *Out);
/* The order-many B-spline basis values (Deriv 0) or their derivatives by
 * the parameter (Deriv 1) that are non-zero on element Index along Dir, at
 * its local coordinate t in [0, 1]. */
VORN_API VornBType TrivIGATVEvalBasis(int Id, const struct VPObjectStruct *TV, int Index,
                                      CagdSrfDirType Dir, int Deriv, double t, double *Basis);
/* Neighbours: across each face (the same surface, 1e-9, in any
 * orientation), and the arrays (VornFree, ending with 0) of the ids of the
 * other trivariates that share a whole edge or a corner with TV. */
VORN_API VornBType TrivIGAGetFaceNeighboringTVs(int Id, const struct VPObjectStruct *TV,
                                                TrivIGANeighborStruct Nbrs[6]);
VORN_API int *TrivIGAGetEdgeNeighboringTVs(int Id, const struct VPObjectStruct *TV);
VORN_API int *TrivIGAGetVrtxNeighboringTVs(int Id, const struct VPObjectStruct *TV);
/* The ids of the arrangement's trivariates, ending with 0 (VornFree). */
VORN_API int *TrivIGAGetAllTVs(int Id);
VORN_API const TrivTVStruct *TrivIGAGetTV(int Id, int TVId);
/* Control-point ids of a face or of the whole trivariate (u fastest),
 * ending with -1 (VornFree). */
VORN_API int *TrivIGAGetTVFaceCtlPtsIDs(int Id, int TVId, int Face);
VORN_API int *TrivIGAGetTVCtlPtsIndices(int Id, int TVId);
/* The face as a surface facing out of the volume. */
VORN_API CagdSrfStruct *TrivIGAGetTVFaceAsSrf(int Id, int TVId, int Face);
VORN_API VornBType TrivIGAGetCtlPt(int Id, int CtlPtId, TrivIGACtrlPtStruct *Out);
/* The trivariate's material id, -1 when it has no trivariate TVId. */
VORN_API int TrivIGAGetMaterial(int Id, int TVId);
/* As TrivIGAAddBoundaryFace, a condition already on that face of that
 * trivariate replaced rather than a second one added. */
VORN_API VornBType TrivIGAAddBoundaryFace2(int Id, const struct VPObjectStruct *TVObj,
                                          TrivTVBndryType Face, int Type, const char *Axes,
                                          double Value);
/* The face on which Pt lies (1e-6), of TV or (TV null) of any trivariate:
 * a condition added on it, or its trivariate's id and face code. */
VORN_API VornBType TrivIGAAddBoundaryFaceByPt(int Id, const struct VPObjectStruct *TV,
                                             const double Pt[3], int Type, const char *Axes,
                                             double Value);
VORN_API VornBType TrivIGAGetBoundaryFaceByPtToData(int Id, const struct VPObjectStruct *TV,
                                                   const double Pt[3], int *TVId, int *Face);
/* Trivariates by id over all arrangements, and back (0: not one of them). */
VORN_API const struct VPObjectStruct *TrivIGADataManagerGetTrivariate(int TVId);
VORN_API int TrivIGADataManagerGetTrivID(const struct VPObjectStruct *TV);
/* The text of an error code of TrivIGAGetLastError. */
VORN_API const char *VornTrivIGADescribeError(int Error);

VORN_EXTERN_C_END

#endif /* VORN_TRIV_IGA_H */
