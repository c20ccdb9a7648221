// The letter sculptures without the host: the texts' outlines, and for a
// pair of characters the two extrusions across each other, met as
// intersection curves or intersected as one polygonal solid.
#ifndef KELMO_DLL_ORTHO_LETTERS_GEOM_H
#define KELMO_DLL_ORTHO_LETTERS_GEOM_H

#include <string>
#include <utility>
#include <vector>

#include "vp.h"

enum OrthoLettersOutput { ORTHO_LETTERS_CURVES = 0, ORTHO_LETTERS_TUBES = 1, ORTHO_LETTERS_SOLID = 2 };

// A text's outlines: the kernel's list of one member per character with an
// outline, and for each character of the text the member it has (-1 for a
// character without outline, a space).
struct OrthoLettersText {
    VPObjectStruct *Geom = nullptr; // the caller's
    std::vector<int> MemberOf;
};

// Sets Text in the face Font (Style 0 to 3, Spacing as the panel's), as
// closed linear outlines, or with Filled also with each letter's filled face
// (what the solid's end caps need). False with Error when the kernel fails.
bool OrthoLettersMakeText(const std::wstring &Text, const char *Font, int Style, double Spacing,
                          bool Filled, OrthoLettersText *Out, std::string *Error);

struct OrthoLettersSettings {
    int Output = ORTHO_LETTERS_CURVES;
    double Tolerances[3] = {0.25, 1e-8, 0.1}; // subdivision, numeric, step
    bool ZScaling = false;
};

// The half extent of the texts: the largest absolute x or y of either
// text's outlines.
double OrthoLettersExtent(const VPObjectStruct *G1, const VPObjectStruct *G2);

// The sculpture of character member C1 (first text, seen along Y) with C2
// (second text, seen along X), or null; what went wrong, when anything did,
// is appended to Messages. Curves: a list of curve objects; Solid: a
// closed polygon object.
VPObjectStruct *OrthoLettersPairPiece(const VPObjectStruct *C1, const VPObjectStruct *C2, double D,
                                      const OrthoLettersSettings &S,
                                      std::vector<std::string> &Messages);

// The sculptures of the pairs (row i: character of the second text, column
// j: of the first), one member each in that order, as a new list (empty
// when no pair gives anything).
VPObjectStruct *OrthoLettersCombine(const OrthoLettersText &T1, const OrthoLettersText &T2,
                                    const std::vector<std::pair<int, int>> &Pairs,
                                    const OrthoLettersSettings &S, std::vector<std::string> &Messages);

#endif
