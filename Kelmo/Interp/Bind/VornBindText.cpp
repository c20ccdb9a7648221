// Text turned into curves, filled letters or solids through the kernel's
// font services, in the face LoadFont chose or in a named one, and laid out
// in lines inside a polygon or curve.
#include "VornBindText.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "misc.h"
#include "user.h"
#include "user_font_layout.h"

namespace
{

// Turns script text into geometry by widening it, calling the kernel's font routines and reporting
// whatever message they hand back. The wide text and the kernel's message are both held by owning
// pointers, so every return path after they are taken releases them through VornFree. Script
// numbers that select a mode are first rounded and limited to the accepted values. A message can
// accompany a success too, in which case the two named-face functions print it as information and
// still return the geometry.
struct WideDeleter {
    void operator()(wchar_t *W) const { VornFree(W); }
};
using WidePtr = std::unique_ptr<wchar_t, WideDeleter>;

// Kernel messages arrive through a char ** out-parameter and must go back through VornFree, not
// delete, which the default deleter would use.
struct TextDeleter {
    void operator()(char *T) const { VornFree(T); }
};
using KernelText = std::unique_ptr<char, TextDeleter>;

// Numbers the kernel takes as small enumerations: the rounded value when it
// is one of Kept, else 0.
int Enumerated(double Value, std::initializer_list<int> Kept)
{
    // With 1, 2 and 3 kept, 2.2 gives 2, while 5 gives 0.
    const int v = VornBindRound(Value);
    for (int k : Kept)
        if (v == k)
            return v;
    return 0;
}

// The numbers of a list that must hold exactly Count numbers.
bool NumbersOf(const VPObjectStruct *List, size_t Count, std::vector<double> &Out)
{
    // Clearing first lets a caller reuse the vector. After a false return it may hold the numbers
    // read before the one that failed, so its contents count only on true.
    Out.clear();
    for (const VPObjectStruct *m : VornBindListMembers(List)) {
        if (!VP_IS_NUM_OBJ(m))
            return false;
        Out.push_back(m->U.R);
    }
    return Out.size() == Count;
}

} // namespace

// Uses the current face, so no font name is passed. Spacing goes to the kernel as the pointer it
// came in as, while Scale is passed by value.
VPObjectStruct *TextGeom(const char *Text, const double *Spacing, const double *Scale)
{
    WidePtr wide(VornAscii2WChar(Text));
    char *error = nullptr;
    VPObjectStruct *geom = UserFontTextGeom(wide.get(), Spacing, *Scale, &error);
    // Ownership is taken before the result is tested, so the message is released on success and
    // failure alike; error itself stays readable until the function ends.
    KernelText owned(error);
    if (geom == nullptr)
        VornNonFatalError("TEXTGEOM: %s", error != nullptr ? error : "no geometry");
    return geom;
}

// A bad Setup is reported but does not stop the conversion, whereas a failed conversion prints its
// reason to stderr and returns null.
VPObjectStruct *ConvertText2Geom(const char *Text, const char *Font, const double *Style,
                                 const double *A4, const double *Mode1, VPObjectStruct *Setup,
                                 const double *A7, const double *Mode2)
{
    // These values stay in force when Setup is not a list or does not begin with two numbers. Both
    // entries are replaced together, never just one.
    double setup[2] = {0.01, 0.1};
    if (VP_IS_OLST_OBJ(Setup)) {
        const std::vector<VPObjectStruct *> members = VornBindListMembers(Setup);
        if (members.size() >= 2 && VP_IS_NUM_OBJ(members[0]) && VP_IS_NUM_OBJ(members[1])) {
            setup[0] = members[0]->U.R;
            setup[1] = members[1]->U.R;
        } else {
            VornNonFatalError("Txt2Geom: Expected a numeric item in list for 3D setup.\n");
        }
    } else {
        VornNonFatalError("Txt2Geom: Expected a list object for 3D setup.\n");
    }
    WidePtr wide(VornAscii2WChar(Text));
    VPObjectStruct *result = nullptr;
    char *error = nullptr;
    const int converted = UserFontConvertTextToGeom(
        wide.get(), Font, Enumerated(*Style, {1, 2, 3}), 1.0, *A4, Enumerated(*Mode1, {1, 2}),
        setup, *A7, Enumerated(*Mode2, {1, 2, 3, 4, 5, 6, 7}), FALSE, nullptr, &result, &error);
    KernelText owned(error);
    if (converted == 0 || result == nullptr) {
        // The kernel may report failure after setting result, and since null is returned, the
        // object has to be released here.
        VPFreeObject(result);
        std::fprintf(stderr, "Error in font conversion: %s\n", error != nullptr ? error : "");
        return nullptr;
    }
    if (error != nullptr) // the face was not found under that name: say which one is used
        VornInterpPrintf("TEXT2GEOM: %s.\n", error);
    return UpperCaseObjectNames(result);
}

// Validates both number lists before converting the text, then picks the kernel routine by the
// kind of Shape. Spacing is checked before Box, so when both are wrong only the Spacing message
// appears.
VPObjectStruct *LayoutTextOverShape(const char *Text, const char *Font, const double *Style,
                                    const double *A4, VPObjectStruct *Box, const double *A6,
                                    const double *Mode1, VPObjectStruct *Spacing,
                                    const double *Mode3, const double *Mode2,
                                    VPObjectStruct *Shape)
{
    std::vector<double> box, spacing;
    if (!NumbersOf(Spacing, 2, spacing)) {
        std::fprintf(stderr, "TextLayShp: tExpected numeric values only in list.\n");
        return nullptr;
    }
    if (!NumbersOf(Box, 3, box)) {
        std::fprintf(stderr, "TextLayShp: Expected three numeric values in the spacing list.\n");
        return nullptr;
    }
    WidePtr wide(VornAscii2WChar(Text));
    // Style 2 is folded into 1 here, so the kernel receives 0, 1 or 3; ConvertText2Geom passes 2
    // through unchanged.
    const int style = Enumerated(*Style, {1, 2, 3}) == 2 ? 1 : Enumerated(*Style, {1, 2, 3});
    const int mode1 = Enumerated(*Mode1, {1, 2}), mode3 = Enumerated(*Mode3, {1, 2, 3}),
              mode2 = Enumerated(*Mode2, {1, 2, 3, 4, 5, 6, 7});
    VPObjectStruct *result = nullptr;
    char *error = nullptr;
    // Starting as FALSE makes an unsupported shape take the failure branch below as well, so it
    // prints both its own message and the general one.
    VornBType placed = FALSE;
    if (VP_IS_POLY_OBJ(Shape))
        placed = UserFontLayoutOverShape(wide.get(), Font, style, *A4, box.data(), *A6, mode1,
                                         spacing.data(), mode3, Shape->U.Pl, mode2, &result,
                                         &error);
    else if (VP_IS_CRV_OBJ(Shape))
        placed = UserFontLayoutOverShape2(wide.get(), Font, style, *A4, box.data(), *A6, mode1,
                                          spacing.data(), mode3, Shape->U.Crvs, mode2, &result,
                                          &error);
    else
        std::fprintf(stderr, "TextLayShp: Expected only a poly or a curve as a bounding shape.\n");
    KernelText owned(error);
    if (!placed)
        std::fprintf(stderr,
                     "TextLayOut: Failed to place the desired text in the designated bounding "
                     "region:\n%s\n",
                     error != nullptr ? error : "");
    else if (error != nullptr)
        VornInterpPrintf("TEXTLAYSHP: %s.\n", error);
    // Returned whether or not the text was placed. It is still null when Shape was neither a
    // polygon nor a curve, since no layout routine ran.
    return result;
}
