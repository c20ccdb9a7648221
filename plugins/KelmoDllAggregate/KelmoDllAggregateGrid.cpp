// Copies of an object on a regular grid of translations.
#include <cassert>

#include "KelmoDllAggregate.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllAggregateMath.h"
#include "attr.h"
#include "geom.h"

// Places one copy of the object at each offset from KelmoAgrgtGridOffsets and hands the list to
// the scene. With the initial counts of 1 that is a single copy at zero offset.
void VrnMdlrAgrgtObjGrid(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAgrgtObjGridLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        VrnMdlrAgrgtFirstPanel(FI, 5, 7);
    if (!KelmoMdlrDllGetInputParameters(FI))
        return;
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr)
        return;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const KelmoAgrgtVec &offset : KelmoAgrgtGridOffsets(data->Times, data->Steps)) {
        // Attributes are stripped from an intermediate copy, so the selected object keeps its own.
        // The intermediate is freed once its transformed counterpart is in the list.
        VPObjectStruct *copy = VPCopyObject(nullptr, object, true);
        AttrFreeAttributes(&copy->Attr);
        VornHmgnMatType mat;
        MatGenMatTrans(offset[0], offset[1], offset[2], mat);
        VPListObjectAppend(list, GMTransformObject(copy, mat));
        VPFreeObject(copy);
    }
    VrnMdlrAgrgtInsertList(FI, list, data->GetName());
}
