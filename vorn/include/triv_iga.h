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
#define TRIV_IGA_ERR_BEZIER_TV 4
#define TRIV_IGA_ERR_NO_FIELD 5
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
/* A copy of the trivariate object (its name kept) joins the newest field:
 * FALSE (5) without a field, (4) for a Bezier trivariate. */
VORN_API VornBType TrivIGANewTV(int Id, const struct VPObjectStruct *TVObj);
/* FALSE (14) unless there is a field and every field has a trivariate. */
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

VORN_EXTERN_C_END

#endif /* VORN_TRIV_IGA_H */
