// Explosion and melting: the picked object is prepared, a playback callback
// moves it at every step and puts it back at the end time.
#include "KelmoDllAnimations.h"

#include <string>

#include "KelmoDllAnimationsEffects.h"
#include "attr.h"

namespace
{

// The name of the object each function animates (empty for none).
std::string ExplodedObjName;
std::string MeltedObjName;

VPObjectStruct *AnimatedObject(const std::string &Name)
{
    return Name.empty() ? nullptr : KelmoMdlrDllGetObjByName(nullptr, Name.c_str(), 2, true);
}

// Registers Update exactly once: a start before the end of an earlier
// playback must not make every step run twice.
void RegisterOnce(VrnMdlrFuncInfoStruct *FI, VrnMdlrAnimationUpdateFuncType Update)
{
    KelmoMdlrDllSetAnimationUpdateFunc(FI, Update, false);
    KelmoMdlrDllSetAnimationUpdateFunc(FI, Update, true);
}

void Explode(VPObjectStruct *Obj, bool Init, const VrnMdlrAnimTimingStruct *Timing)
{
    ExplodeObject(Obj, AnimExplosionSize(Obj), Init, Timing);
}

void Melt(VPObjectStruct *Obj, bool Init, const VrnMdlrAnimTimingStruct *Timing)
{
    double dir[3];
    AnimMeltingDir(AttrIDGetObjectStrAttrib(Obj, kAnimMeltDirAttr), dir);
    MeltObject(Obj, Init ? AnimMeltingFrequency(Obj) : 1.0, dir, Init, Timing);
}

// The common start: Effect (Obj, Init, Timing) prepares the picked object.
// Another object still moved by an unfinished playback is put back first:
// only one name is kept, so it would otherwise stay displaced.
template <class Effect>
void Start(VrnMdlrFuncInfoStruct *FI, int MarkAttr, std::string &Name,
           VrnMdlrAnimationUpdateFuncType Update, Effect Apply)
{
    VPObjectStruct *obj = KelmoMdlrDllPickGeometry(FI, MarkAttr);
    if (obj == nullptr)
        return;
    const std::string name = VPGetObjectName(obj);
    if (name != Name)
        if (VPObjectStruct *previous = AnimatedObject(Name); previous != nullptr && previous != obj)
            Apply(previous, false, nullptr);
    Name = name;
    Apply(obj, true, nullptr);
    RegisterOnce(FI, Update);
    KelmoMdlrDllActivateAnimation(FI, obj);
}

// The views draw a scene object from a cache built once: the object and
// its members moved in place must have it built again.
void MarkMoved(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(nullptr, Obj)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(nullptr, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
    if (VP_IS_OLST_OBJ(Obj))
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            MarkMoved(member);
}

template <class Effect>
bool Step(const VrnMdlrAnimTimingStruct *Timing, const std::string &Name,
          VrnMdlrAnimationUpdateFuncType Update, Effect Apply)
{
    VPObjectStruct *obj = AnimatedObject(Name);
    if (obj == nullptr)
        return false;
    Apply(obj, false, Timing);
    MarkMoved(obj);
    if (AnimAtEnd(Timing)) {
        KelmoMdlrDllSetAnimationUpdateFunc(nullptr, Update, false);
        KelmoMdlrDllRedrawScreen(nullptr);
    }
    return true;
}

} // namespace

void ExplosionAnimFunc(VrnMdlrFuncInfoStruct *FI)
{
    Start(FI, kAnimExplodeMarkAttr, ExplodedObjName, ExplosionAnimUpdate, Explode);
}

void MeltingAnimFunc(VrnMdlrFuncInfoStruct *FI)
{
    Start(FI, kAnimMeltMarkAttr, MeltedObjName, MeltingAnimUpdate, Melt);
}

bool ExplosionAnimUpdate(const VrnMdlrAnimTimingStruct *Timing, void *)
{
    return Step(Timing, ExplodedObjName, ExplosionAnimUpdate, Explode);
}

bool MeltingAnimUpdate(const VrnMdlrAnimTimingStruct *Timing, void *)
{
    return Step(Timing, MeltedObjName, MeltingAnimUpdate, Melt);
}
