/* Motion of linkages: points, bars and constraints whose one-parameter
 * solution set is traced into sampled motions (the User family; the
 * declarations join user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_KINEMATICS_H
#define VORN_USER_KINEMATICS_H

#include "cagd.h"

VORN_EXTERN_C_BEGIN

/* Point kinds: what the point is free to do. */
typedef enum UserKnmtcsPtType {
    USER_KNMTCS_PT_FREE = 0,      /* anywhere in space */
    USER_KNMTCS_PT_FIXED,         /* stays at Pt */
    USER_KNMTCS_PT_XY_PLANE,      /* in the plane z = Pt z */
    USER_KNMTCS_PT_X_DIRECTION,   /* on the line through Pt along x */
    USER_KNMTCS_PT_Y_DIRECTION,
    USER_KNMTCS_PT_Z_DIRECTION,
    USER_KNMTCS_PT_ON_CRV,        /* on the curve Crv */
    USER_KNMTCS_PT_ON_SRF,        /* on the surface Srf */
    USER_KNMTCS_PT_ROTATING       /* on the circle about Center, in the XY plane, through Pt */
} UserKnmtcsPtType;

/* Constraint kinds. Distances and differences are in length units, angles
 * in degrees. */
typedef enum UserKnmtcsConstraintType {
    USER_KNMTCS_CON_NONE = 0,
    USER_KNMTCS_CON_PT_PT_DIST = 1,  /* two points */
    USER_KNMTCS_CON_PT_BAR_DIST = 2, /* a point and the line of a bar */
    USER_KNMTCS_CON_PT_CRV_DIST = 3, /* a point and a point on a curve */
    USER_KNMTCS_CON_PT_SRF_DIST = 4, /* a point and a point on a surface */
    USER_KNMTCS_CON_BAR_BAR_DIST = 5,/* the lines of two bars */
    USER_KNMTCS_CON_ANGLE = 8,       /* the angle between two bars */
    USER_KNMTCS_CON_PARALLEL = 11,   /* two bars */
    USER_KNMTCS_CON_MIN_PT_PT_DIST = 13, /* two points at least Value apart */
    USER_KNMTCS_CON_MAX_PT_PT_DIST = 14, /* two points at most Value apart */
    USER_KNMTCS_CON_X_DIFF = 15,     /* second x minus first x is Value */
    USER_KNMTCS_CON_Y_DIFF = 16,
    USER_KNMTCS_CON_Z_DIFF = 17
} UserKnmtcsConstraintType;

/* A point of the mechanism (216 bytes; callers embed it and link it). */
typedef struct UserKnmtcsPtStruct {
    struct UserKnmtcsPtStruct *Pnext;
    int Type;                      /* UserKnmtcsPtType */
    int Idx;                       /* index in the point list, from 0 */
    double Pt[3];                  /* start position; a shown solution writes it */
    union {
        CagdCrvStruct *Crv;        /* USER_KNMTCS_PT_ON_CRV */
        CagdSrfStruct *Srf;        /* USER_KNMTCS_PT_ON_SRF */
    };
    double Params[2];              /* the curve or surface parameters of Pt */
    double Center[3];              /* USER_KNMTCS_PT_ROTATING */
    double Reserved[16];
} UserKnmtcsPtStruct;

typedef struct UserKnmtcsBarStruct {
    struct UserKnmtcsBarStruct *Pnext;
    UserKnmtcsPtStruct *Pt1, *Pt2;
} UserKnmtcsBarStruct;

typedef struct UserKnmtcsConstraintStruct {
    struct UserKnmtcsConstraintStruct *Pnext;
    int Type;                      /* UserKnmtcsConstraintType */
    double V;                      /* the value */
    void *Elem1, *Elem2;           /* point or bar records, by Type */
    double Reserved;
} UserKnmtcsConstraintStruct;

/* The mechanism and the box its points must stay in. A flat z range
 * (ZMin = ZMax) does not limit z. */
typedef struct UserKnmtcsStruct {
    double XMin, XMax, YMin, YMax, ZMin, ZMax;
    int NumOfPts, NumOfBars, NumOfConstraints;
    UserKnmtcsPtStruct *Pts;
    UserKnmtcsBarStruct *Bars;
    UserKnmtcsConstraintStruct *Constraints;
} UserKnmtcsStruct;

typedef struct UserKnmtcsSolutionStruct UserKnmtcsSolutionStruct;

/* Traces the motions of System: each solution set is one connected piece of
 * the one-dimensional solution set, sampled with steps of at most StepTol
 * (in the space of the points' free coordinates) and corrected until the
 * constraints hold within NumericTol. SubdivTol is the distance under which
 * a found configuration counts as lying on a set already traced. The first
 * set passes through the configuration nearest the points' Pt; with
 * SearchAll nonzero the box is searched for further sets too.
 * Returns the number of sets (the solution in *Solution, to be released with
 * UserKnmtcsSolveDone; it refers to System's point records, which must
 * outlive it), 0 when no configuration satisfies the constraints, or -1 when
 * the solution set is not one-dimensional, its dimension in *SolDim. */
VORN_API int UserKnmtcsSolveMotion(UserKnmtcsSolutionStruct **Solution,
                                   const UserKnmtcsStruct *System, double NumericTol,
                                   double SubdivTol, double StepTol, int *SolDim,
                                   int SearchAll);
/* The number of sampled configurations of set SolIdx (0 for a bad index). */
VORN_API int UserKnmtcsNumOfSolPts(const UserKnmtcsSolutionStruct *Solution, int SolIdx);
/* Writes configuration PtIdx of set SolIdx into the Pt (and Params) of every
 * point record; FALSE for a bad index. */
VORN_API VornBType UserKnmtcsEvalAtParams(const UserKnmtcsSolutionStruct *Solution, int SolIdx,
                                          int PtIdx);
/* The path of every point that moves, per set, as linear curves (a closed
 * motion ends where it began), each with the integer attribute
 * USER_KNMTCS_ATTR_SET holding its set's index. A new list, or null. */
VORN_API CagdCrvStruct *UserKnmtcsEvalCrvTraces(const UserKnmtcsSolutionStruct *Solution);
VORN_API void UserKnmtcsSolveDone(UserKnmtcsSolutionStruct *Solution);

#define USER_KNMTCS_ATTR_SET 618

VORN_EXTERN_C_END

#endif
