// The program's playback record and the display-property animation test.
#include "anim/anim_channels.h"

namespace {

using namespace vorn::anim;

// Resets a playback record to its starting values and tests whether an object, or a member nested
// in it, carries display-property animation. The test searches depth first and stops at the first
// hit.
bool HasDispPropAnim(const VPObjectStruct *Obj, int Depth)
{
    if (Obj == nullptr || Depth > kMaxListDepth)
        return false;
    const VPObjectStruct *props = AttrIDGetObjectObjAttrib(Obj, GM_ANIM_ATTR_DISP_PROPS);
    // An empty list does not count, while a list with members counts whatever they are. Failing
    // both, the search goes on into Obj's own members.
    if (props != nullptr &&
        (VP_IS_OLST_OBJ(props) ? VPListObjectLength(props) > 0 : VP_IS_CRV_OBJ(props)))
        return true;
    if (!VP_IS_OLST_OBJ(Obj))
        return false;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
        if (HasDispPropAnim(member, Depth + 1))
            return true;
    return false;
}

} // namespace

extern "C" {

void GMAnimResetAnimStruct(GMAnimationStruct *Anim)
{
    if (Anim == nullptr)
        return;
    *Anim = GMAnimationStruct{};
    // These must follow the assignment above, which overwrites the whole record.
    Anim->StartT = Anim->RunTime = 0.0;
    Anim->FinalT = 1.0;
    Anim->Dt = 0.01;
    Anim->NumOfRepeat = 1;
}

VornBType GMAnimHasDispPropAttrib(const VPObjectStruct *Obj)
{
    return HasDispPropAnim(Obj, 0) ? TRUE : FALSE;
}

} // extern "C"
