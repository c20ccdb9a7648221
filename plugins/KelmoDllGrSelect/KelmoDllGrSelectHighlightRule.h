// Selective highlighting without the host: which leaves of an object meet an
// attribute condition, and what a scheme does to them and to the others.
#ifndef KELMO_DLL_GR_SELECT_HIGHLIGHT_RULE_H
#define KELMO_DLL_GR_SELECT_HIGHLIGHT_RULE_H

#include <string>

#include "VrnDspColor.h"
#include "vp.h"

struct GrSelectHighlightRule {
    enum Condition { kIntAttr = 0, kRealAttr = 1, kStringAttr = 2 };
    enum Scheme {
        kTransparent = 0,
        kHighlight1 = 1,
        kHighlight2 = 2,
        kHighlight3 = 3,
        kExtract = 4
    };

    int Condition = kIntAttr;
    std::string AttrName;
    int Scheme = kTransparent;
    double HighlightValue = 0.9;     // the others' transparency
    VrnDspRGBColorStruct Colours[3]; // the configuration's highlight colours
    double Highlight3Width = 1.0;    // and its third highlight's line width
    int IntValue = 0;
    double RealValue = 0.0;
    std::string Text;

    // Reads the typed value as the condition's type; false when it does not.
    bool ReadValue(const char *Typed);
    // Whether a leaf's attribute meets the condition: an int equal to the
    // value, a real within 1e-5 of it, the same text. A leaf without the
    // attribute never does.
    bool Satisfied(const VPObjectStruct *Leaf) const;
};

// Applies the rule to every leaf of Copy, in place, after taking off the
// attributes that tie it to the scene and its display (so the copy draws as
// the rule says, not as the original). Returns the result: Copy itself, or
// for "Extract" a new list of copies of the leaves that meet the condition
// (null when none; Copy is then the caller's to free).
VPObjectStruct *GrSelectApplyHighlight(VPObjectStruct *Copy, const GrSelectHighlightRule &Rule);
// Takes those attributes off Copy and everything in it, changing nothing else.
void GrSelectDetachCopy(VPObjectStruct *Copy);

#endif
