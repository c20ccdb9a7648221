// Text as stroke glyphs read from a symbol file: the glyph set is loaded once
// and kept; each text is laid out left to right from the origin.
#include <cstdio>
#include <mutex>
#include <string>

#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "user.h"
#include "common/exception_guard.h"

namespace
{

// Keeps one glyph set for the process and builds a line of text from transformed glyphs.
// UserText2OutlineCurves2DInit must have loaded a set before UserText2OutlineCurves2D is called.
// Both hold GlyphLock while they use Glyphs and GlyphFile, and GlyphOf relies on its caller
// holding it.
std::mutex GlyphLock;
VPObjectStruct *Glyphs = nullptr; // the symbol file's list, kernel-owned
std::string GlyphFile;

// The glyph object of character C in the loaded set, or null.
const VPObjectStruct *GlyphOf(unsigned char C)
{
    char name[16];
    // Glyphs are found by character code in three digits, so 'A' looks for sym_065.
    std::snprintf(name, sizeof name, "sym_%03d", C);
    for (int i = 0;; i++) {
        const VPObjectStruct *g = VPListObjectGet(Glyphs, i);
        if (g == nullptr)
            return nullptr;
        if (g->ObjName != nullptr && VornStrICmp(g->ObjName, name) == 0)
            return g;
    }
}

} // namespace

extern "C" {

const VPObjectStruct *UserText2OutlineCurves2DInit(const char *FName)
try {
    if (FName == nullptr) {
        VornFatalError("UserText2OutlineCurves2DInit: no symbol file");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(GlyphLock);
    // The match is by file name alone, so a file changed on disk is not read again under the same
    // name.
    if (Glyphs != nullptr && GlyphFile == FName)
        return Glyphs;
    const char *names[1] = {FName};
    VPObjectStruct *read = VPGetDataFiles(names, 1, FALSE, FALSE);
    if (read == nullptr || read->ObjType != VP_OBJ_LIST_OBJ) {
        VPFreeObject(read);
        return nullptr;
    }
    // The old set is released only after the new one has been read, so a failed load leaves it
    // usable. Pointers returned earlier for the old set end here.
    VPFreeObject(Glyphs);
    Glyphs = read;
    GlyphFile = FName;
    return Glyphs;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserText2OutlineCurves2D(const char *Str, double Space, double Scale,
                                         double *Height)
try {
    std::lock_guard<std::mutex> lock(GlyphLock);
    if (Glyphs == nullptr) {
        VornFatalError("UserText2OutlineCurves2D: no symbol file loaded");
        return nullptr;
    }
    if (Str == nullptr)
        Str = "";
    VPObjectStruct *out = VPGenLISTObject(nullptr);
    double x = 0.0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(Str); *c != 0; c++) {
        const VPObjectStruct *glyph = GlyphOf(*c);
        if (glyph == nullptr)
            glyph = GlyphOf('?');
        double advance = 1.0;
        if (glyph != nullptr) {
            const double a = AttrGetRealAttrib(glyph->Attr, "advance");
            // An advance of 1e29 or more counts as not set and leaves the default of 1.
            if (a < 1e29)
                advance = a;
        }
        if (glyph != nullptr && glyph->ObjType == VP_OBJ_POLY) {
            VornHmgnMatType scale, move, m;
            MatGenMatScale(Scale, Scale, Scale, scale);
            MatGenMatTrans(x, 0, 0, move);
            // Scaling comes before the move because x is already in output units.
            MatMultTwo4by4(m, scale, move);
            VPObjectStruct *placed = GMTransformObject(glyph, m);
            if (placed != nullptr)
                VPListObjectAppend(out, placed);
        }
        // Space is not scaled: Scale 2, advance 0.6 and Space 0.5 move the next glyph by 1.7.
        // Characters with nothing to draw advance too.
        x += advance * Scale + Space;
    }
    if (Height != nullptr)
        *Height = Scale;
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
