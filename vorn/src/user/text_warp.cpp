// Text warped onto a surface: the font layer's outlines, placed in the
// surface's parameter space and composed with the surface, letter by letter.
#include <string>

#include "common/exception_guard.h"
#include "misc.h"
#include "symb.h"
#include "user_text_warp.h"
#include "vp.h"

namespace {

// A contour moved to (U0, V0) in the parameter plane and composed into Srf.
CagdCrvStruct *OnSurface(const CagdSrfStruct *Srf, const CagdCrvStruct *Contour, double U0,
                         double V0)
{
    // The offset is written into this coerced curve, which is freed here, so the const contour is
    // left as it was.
    CagdCrvStruct *uv = CagdCoerceCrvTo(Contour, CAGD_PT_E2_TYPE, FALSE);
    if (uv == nullptr)
        return nullptr;
    // An E2 curve carries no weights, so adding the offset to every control point moves the whole
    // curve by exactly that amount; on a rational curve the offset would first have to be
    // multiplied by each weight.
    for (int i = 0; i < uv->Length; ++i) {
        uv->Points[1][i] += U0;
        uv->Points[2][i] += V0;
    }
    CagdCrvStruct *crv = SymbComposeSrfCrv(Srf, uv, 0, 0.0);
    CagdCrvFree(uv);
    return crv;
}

} // namespace

extern "C" VPObjectStruct *UserWarpTextOnSurface(const CagdSrfStruct *Srf, const char *Text,
                                                 double Size, double Spacing, double U0,
                                                 double V0)
{
    return vorn::GuardedEntry("UserWarpTextOnSurface", [&]() -> VPObjectStruct * {
        // The size test is written as a negation so that a NaN size is refused too.
        if (Srf == nullptr || Text == nullptr || !(Size > 0.0)) {
            VornFatalError("UserWarpTextOnSurface: a surface, a text and a size > 0 expected\n");
            return nullptr;
        }
        std::wstring wide;
        // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233, where a
        // signed char would widen to a negative value.
        for (const char *c = Text; *c != '\0'; ++c)
            wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
        VPObjectStruct *glyphs = nullptr;
        char *error = nullptr;
        const double setup[2] = {0.0, 0.0};
        if (!UserFontConvertTextToGeom(wide.c_str(), "Sans", 0, Size, Spacing, 0, setup, 0.001, 2,
                                       FALSE, nullptr, &glyphs, &error)) {
            VornFatalErrorPrintf("UserWarpTextOnSurface: %s\n", error != nullptr ? error : "no face");
            VornFree(error);
            return nullptr;
        }
        VornFree(error); // set on success too: the substitute face's warning
        VPObjectStruct *out = VPGenLISTObject(nullptr);
        const int n = VPListObjectLength(glyphs);
        for (int i = 0; i < n; ++i) {
            const VPObjectStruct *g = VPListObjectGet(glyphs, i);
            CagdCrvStruct *warped = nullptr, *last = nullptr;
            for (const CagdCrvStruct *c = g->U.Crvs; c != nullptr; c = c->Pnext) {
                CagdCrvStruct *w = OnSurface(Srf, c, U0, V0);
                // The curves warped so far for this letter are not in any object yet, so they are
                // freed apart from out, which holds the finished letters.
                if (w == nullptr) {
                    CagdCrvFreeList(warped);
                    VPFreeObject(out);
                    VPFreeObject(glyphs);
                    return nullptr;
                }
                (last != nullptr ? last->Pnext : warped) = w;
                // Keeping the tail lets each contour be appended in its original order without
                // walking the chain.
                last = w;
            }
            VPListObjectInsert(out, i, VPGenCRVObject(warped));
        }
        VPListObjectInsert(out, n, nullptr);
        VPFreeObject(glyphs);
        return out;
    });
}
