/* Text laid out in words inside a planar region: the words' letters made
 * once (exact outlines, filled planar regions, both, or solid letters), then
 * placed in lines inside the region as often as the region, the alignment or
 * the spacing change (the User family; its declarations join user.h when the
 * kernel is next rebuilt as a whole). */
#ifndef VORN_USER_FONT_LAYOUT_H
#define VORN_USER_FONT_LAYOUT_H

#include <wchar.h>

#include "user.h"

VORN_EXTERN_C_BEGIN

/* Output kinds of the word generation. */
#define USER_FONT_OUT_OUTLINE 1 /* a curve object per letter: its contours */
#define USER_FONT_OUT_FILLED 2  /* a trimmed plane per letter, holes as loops */
#define USER_FONT_OUT_BOTH 3    /* a list object per letter: outline, then filled */
#define USER_FONT_OUT_SOLID 4   /* a closed polygonal solid per letter */

/* Edge kinds of solid letters. */
#define USER_FONT_EDGE_NORMAL 0
#define USER_FONT_EDGE_CHAMFER 1
#define USER_FONT_EDGE_ROUND 2

/* Alignments of the placement. */
#define USER_FONT_ALIGN_LEFT 0
#define USER_FONT_ALIGN_CENTER 1
#define USER_FONT_ALIGN_RIGHT 2
#define USER_FONT_ALIGN_WIDE 3

/* The integer attribute of a placed word: its line, from 0 at the top. */
#define USER_FONT_ATTR_LINE 604

/* What the placement needs of a word's face, at the word's size. */
typedef struct UserFontWordMetricsStruct {
    double FontSize;
    double Width;      /* the word's advance, letter spacing included */
    double Ascent;     /* above the baseline */
    double Descent;    /* below it (positive) */
    double LineHeight; /* baseline to baseline */
    double SpaceWidth; /* the advance of a space */
    double InkMinX;    /* the letters' extent along x: min(0, leftmost), */
    double InkMaxX;    /* max(Width, rightmost) */
} UserFontWordMetricsStruct;

/* One word: the link comes first and the text second. Geom is a list object
 * with one member per character of Text, in order, the word set from x = 0
 * on the baseline y = 0 (a character without outline, a list object without
 * members). Text is malloc'ed (free), Geom a kernel object (VPFreeObject),
 * Metrics and the record VornMalloc'ed (VornFree). LineBreakBefore: a line
 * break stood among the white space before the word. */
typedef struct UserFontWordStruct {
    struct UserFontWordStruct *Pnext;
    wchar_t *Text;
    VPObjectStruct *Geom;
    UserFontWordMetricsStruct *Metrics;
    int LineBreakBefore;
} UserFontWordStruct;

/* Filled by the word generation, read by the placement. WidthUnit is the
 * face's width unit as a fraction of the size (the advance of "n"). */
typedef struct UserFontLayoutParamsStruct {
    double FontSize;
    double WidthUnit;
    double Ascent, Descent, LineHeight, SpaceWidth; /* at FontSize */
    double Spacing[3];
    int Alignment;
    int OutputKind;
} UserFontLayoutParamsStruct;

/* The words of Txt (split at white space) set in the face FontName found by
 * fontconfig (FontStyle 0 regular, 1 italic, 2 bold, 3 bold italic), an em
 * FontSize high, letters Spacing[0] / 1000 of the size apart beyond their
 * advance. Contours are exact Bezier curves (quadratic or cubic, joined into
 * one B-spline curve per contour), outer loops counter-clockwise and holes
 * clockwise. OutputKind is one of USER_FONT_OUT_*; solid letters are
 * Font3DOptions[1] high, their top edges cut (chamfer) or rounded by
 * Font3DOptions[0] after EdgeType, their curved sides flattened within
 * Tolerance x FontSize. Spacing[1] and Spacing[2] (word and line spacing, in
 * sizes), Alignment, Bounds, CompactOutput and OutputBaseName are kept in
 * *LayoutParams or not read. Returns the words (UserFontLayoutOverShapeFree),
 * null for a text without words (no error then). *OutError (VornFree) is set
 * on failure (null result), and as a warning with a result when the face
 * was not found under that name and fontconfig's substitute, named in it,
 * is used. */
VORN_API UserFontWordStruct *UserFontLayoutOverShapeGenWords(
    const wchar_t *Txt, const char *FontName, int FontStyle, double FontSize,
    const double Spacing[3], double Tolerance, int EdgeType, const double Font3DOptions[2],
    int Alignment, const VPPolygonStruct *Bounds, int OutputKind, VornBType CompactOutput,
    const char *OutputBaseName, UserFontLayoutParamsStruct *LayoutParams, char **OutError);

/* Places copies of Words in lines inside the region Bounds (closed polygons
 * or polylines in the XY plane, even-odd), from the top down, each word
 * scaled by Scale: letters and their spacing as generated, words
 * SpaceWidth + Spacing[1] x FontSize apart, lines LineHeight + Spacing[2] x
 * FontSize apart, the letters' extent (InkMinX, InkMaxX) inside the region's
 * band of the line, aligned left, centred, right or wide (the extra room
 * shared among the gaps of every line but a paragraph's last). A line break
 * before a word starts a new line. *Result: a list object with one list
 * object per word, in order, each carrying USER_FONT_ATTR_LINE. Returns true
 * when every word fits; otherwise the words that do not fit are placed
 * below the region from its left, and false. Null Words or Bounds: no
 * result, false. */
VORN_API VornBType UserFontLayoutOverShapePlaceWords(const UserFontWordStruct *Words, double Scale,
                                                     const double Spacing[3], int Alignment,
                                                     const UserFontLayoutParamsStruct *LayoutParams,
                                                     const VPPolygonStruct *Bounds,
                                                     VPObjectStruct **Result);

/* Txt laid out inside a region in one call: the words generated as
 * UserFontLayoutOverShapeGenWords makes them (FontSize, the letter, word and
 * line Spacing, Tolerance, EdgeType, Font3DOptions, Alignment, OutputKind)
 * and placed at that size as UserFontLayoutOverShapePlaceWords places them.
 * UserFontLayoutOverShape takes the region as closed polygons or polylines
 * in the XY plane; UserFontLayoutOverShape2 as closed planar curves,
 * flattened within Tolerance x FontSize. TRUE when every word fits, with
 * *OutError (VornFree) set as a warning when fontconfig's substitute face
 * was used. FALSE with *OutError telling why otherwise; *Result then still
 * holds what was placed (the words that do not fit below the region), or
 * null when nothing was (no words, no face, no region). */
VORN_API VornBType UserFontLayoutOverShape(const wchar_t *Txt, const char *FontName, int FontStyle,
                                           double FontSize, const double Spacing[3],
                                           double Tolerance, int EdgeType,
                                           const double Font3DOptions[2], int Alignment,
                                           const VPPolygonStruct *Bounds, int OutputKind,
                                           VPObjectStruct **Result, char **OutError);
VORN_API VornBType UserFontLayoutOverShape2(const wchar_t *Txt, const char *FontName,
                                            int FontStyle, double FontSize,
                                            const double Spacing[3], double Tolerance,
                                            int EdgeType, const double Font3DOptions[2],
                                            int Alignment, const CagdCrvStruct *Bounds,
                                            int OutputKind, VPObjectStruct **Result,
                                            char **OutError);

/* Frees Words and every word after it (null-safe). */
VORN_API void UserFontLayoutOverShapeFree(UserFontWordStruct *Words);

VORN_EXTERN_C_END

#endif
