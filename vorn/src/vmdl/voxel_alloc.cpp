// Voxel volumetric models: allocation, copy and free.
#include "vmdl.h"

#include <cstring>

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "common/exception_guard.h"

namespace
{

// Bytes of voxel data, or 0 (reported) when a size is not positive, the pixel
// type has no size, or the product overflows.
size_t VoxelBytes(int PixelType, const int Size[3])
{
    // The element size depends on the type code alone, so an unusable type is reported before Size
    // is looked at.
    const size_t pixelSize = static_cast<size_t>(VMDL_VXL_PIXEL_SIZE(PixelType));
    if (pixelSize == 0) {
        VornMdlFatalError(CAGD_ERR_UNSUPPORT_PT);
        return 0;
    }
    size_t bytes = pixelSize;
    for (int i = 0; i < 3; ++i) {
        // The sign test has to precede the cast, since a negative int would turn into a huge
        // size_t. The product grows axis by axis: 4-byte pixels in a 10 x 20 x 30 grid give 40,
        // 800, then 24000.
        if (Size == nullptr || Size[i] < 1 ||
            __builtin_mul_overflow(bytes, static_cast<size_t>(Size[i]), &bytes)) {
            VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
            return 0;
        }
    }
    return bytes;
}

} // namespace

extern "C" {

// Zero-filled voxels; a null Min or Max reads as the origin.
VMdlVoxelVModelStruct *VMdlVoxelVModelNew(int PixelType, const int Size[3], const double Min[3],
                                          const double Max[3])
{
    // Runs before any allocation and also vouches for Size, which the loop below reads without a
    // null test. A zero has already been reported.
    const size_t bytes = VoxelBytes(PixelType, Size);
    if (bytes == 0)
        return nullptr;
    auto *vxl =
        static_cast<VMdlVoxelVModelStruct *>(vorn::AllocZeroed(sizeof(VMdlVoxelVModelStruct)));
    if (vxl == nullptr)
        return nullptr;
    vxl->PixelType = PixelType;
    for (int i = 0; i < 3; ++i) {
        vxl->Size[i] = Size[i];
        vxl->Min[i] = Min != nullptr ? Min[i] : 0.0;
        vxl->Max[i] = Max != nullptr ? Max[i] : 0.0;
    }
    vxl->Data = static_cast<unsigned char *>(vorn::AllocZeroed(bytes));
    if (vxl->Data == nullptr) {
        // Only the bare record exists at this point, as attributes are never set here.
        VornFree(vxl);
        return nullptr;
    }
    return vxl;
}

VMdlVoxelVModelStruct *VMdlVoxelVModelCopy(const VMdlVoxelVModelStruct *VxlModel)
try {
    if (VxlModel == nullptr)
        return nullptr;
    // Checks the source's type and sizes again and allocates Data from them, so the block has
    // exactly the length that the memcpy below computes from the same fields.
    VMdlVoxelVModelStruct *copy =
        VMdlVoxelVModelNew(VxlModel->PixelType, VxlModel->Size, VxlModel->Min, VxlModel->Max);
    if (copy == nullptr)
        return nullptr;
    // A source without Data yields a copy whose voxels stay zero.
    if (VxlModel->Data != nullptr)
        std::memcpy(copy->Data, VxlModel->Data, VoxelBytes(VxlModel->PixelType, VxlModel->Size));
    copy->Attr = AttrCopyAttributes(VxlModel->Attr);
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVoxelVModelStruct *VMdlVoxelVModelCopyList(const VMdlVoxelVModelStruct *VxlList)
{
    return vorn::CopyChain(VxlList, VMdlVoxelVModelCopy, VMdlVoxelVModelFree);
}

void VMdlVoxelVModelFree(VMdlVoxelVModelStruct *VxlModel)
try {
    if (VxlModel == nullptr)
        return;
    // Data and Attr are reached through the record, so the record itself must go last.
    VornFree(VxlModel->Data);
    AttrFreeAttributes(&VxlModel->Attr);
    VornFree(VxlModel);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VMdlVoxelVModelFreeList(VMdlVoxelVModelStruct *VxlList)
{
    vorn::FreeChain(VxlList, VMdlVoxelVModelFree);
}

} // extern "C"
