// Composite records as forms: trimmed surfaces, models, volumetric models and
// voxel models.
#include <climits>
#include <unordered_map>

#include "prsr/format_keywords.h"
#include "prsr/object_writer.h"
#include "prsr/token_source.h"

namespace vorn::prsr {

// Writes composite records to sink_ as nested forms: a keyword opens a form, the record's
// attributes follow, then its children one level deeper, and the form is closed. Depth is the
// level of the form being written, so children get Depth + 1 or more. Pointers between the parts
// of a model cannot be written, so they become positions in the model's own lists. The volumetric
// model writer reuses the trimmed surface writer for its boundary surfaces. Records lacking a
// required part end in Fail, and the code after such a call relies on it not returning.
void ObjectWriter::WriteTrimSrf(const TrimSrfStruct *TrimSrf, int Depth)
{
    if (TrimSrf->Srf == nullptr)
        Fail("trimmed surface without its surface");
    sink_.Open(kw::TrimSrf);
    WriteAttributes(TrimSrf->Attr, Depth, false);
    sink_.NewLine(Depth + 1);
    WriteSurface(TrimSrf->Srf, Depth + 1);
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        sink_.NewLine(Depth + 1);
        sink_.Open(kw::TrimCrv);
        WriteAttributes(loop->Attr, Depth + 1, false);
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            sink_.NewLine(Depth + 2);
            sink_.Open(kw::TrimCrvSeg);
            WriteAttributes(seg->Attr, Depth + 2, false);
            sink_.NewLine(Depth + 3);
            // The parameter curve comes first in a segment, so a missing one is written as an
            // empty curve form. Without it, a Euclidean curve that follows would stand in the
            // first place.
            if (seg->UVCrv != nullptr) {
                WriteCurve(seg->UVCrv, Depth + 3);
            } else {
                sink_.Open(kw::Curve);
                sink_.Close();
            }
            // This curve is last in the segment, so it can be left out with no placeholder.
            if (seg->EucCrv != nullptr) {
                sink_.NewLine(Depth + 3);
                WriteCurve(seg->EucCrv, Depth + 3);
            }
            CloseOnNewLine(Depth + 2);
        }
        CloseOnNewLine(Depth + 1);
    }
    CloseOnNewLine(Depth);
}

// Segments are written before surfaces. Each side refers to the other by zero-based list position,
// so both index maps are filled before the first segment goes out.
void ObjectWriter::WriteModel(const MdlModelStruct *Model, int Depth)
{
    sink_.Open(kw::Model);
    WriteAttributes(Model->Attr, Depth, false);
    // A segment's three curves are told apart by position alone, so a null one still takes its
    // slot as an empty curve form.
    auto curveSlot = [&](const CagdCrvStruct *Crv) {
        sink_.NewLine(Depth + 2);
        if (Crv != nullptr) {
            WriteCurve(Crv, Depth + 2);
        } else {
            sink_.Open(kw::Curve);
            sink_.Close();
        }
    };
    // References become indices; one map each keeps that linear in the model.
    std::unordered_map<const void *, int> srfIndex, segIndex;
    // Numbering follows list order, the same order in which the loops below write the records: the
    // third surface gets index 2 and is the third one written.
    int count = 0;
    for (const MdlTrimSrfStruct *srf = Model->TrimSrfList; srf != nullptr; srf = srf->Pnext)
        srfIndex.emplace(srf, count++);
    count = 0;
    for (const MdlTrimSegStruct *seg = Model->TrimSegList; seg != nullptr; seg = seg->Pnext)
        segIndex.emplace(seg, count++);
    // A null surface is legal and gives -1, while a pointer that is not in this model's list
    // fails. Using find matters here: operator[] would insert an unknown pointer with index 0.
    auto surfaceIndex = [&](const MdlTrimSrfStruct *Srf) {
        if (Srf == nullptr)
            return -1;
        auto it = srfIndex.find(Srf);
        if (it == srfIndex.end())
            Fail("model segment refers to a surface outside its model");
        return it->second;
    };
    for (const MdlTrimSegStruct *seg = Model->TrimSegList; seg != nullptr; seg = seg->Pnext) {
        sink_.NewLine(Depth + 1);
        sink_.Open(kw::MdlSeg);
        WriteAttributes(seg->Attr, Depth + 1, false);
        sink_.Integer(surfaceIndex(seg->SrfFirst));
        sink_.Integer(surfaceIndex(seg->SrfSecond));
        curveSlot(seg->UVCrvFirst);
        curveSlot(seg->UVCrvSecond);
        curveSlot(seg->EucCrv);
        CloseOnNewLine(Depth + 1);
    }
    for (const MdlTrimSrfStruct *srf = Model->TrimSrfList; srf != nullptr; srf = srf->Pnext) {
        if (srf->Srf == nullptr)
            Fail("model surface without its surface");
        sink_.NewLine(Depth + 1);
        sink_.Open(kw::MdlSrf);
        WriteAttributes(srf->Attr, Depth + 1, false);
        sink_.NewLine(Depth + 2);
        WriteSurface(srf->Srf, Depth + 2);
        for (const MdlLoopStruct *loop = srf->LoopList; loop != nullptr; loop = loop->Pnext) {
            sink_.NewLine(Depth + 2);
            sink_.Open(kw::Loop);
            WriteAttributes(loop->Attr, Depth + 2, false);
            for (const MdlTrimSegRefStruct *ref = loop->SegRefList; ref != nullptr; ref = ref->Pnext) {
                // Unlike a segment's surfaces, a null segment is an error here: null is never a
                // key of the map, so the lookup fails.
                auto found = segIndex.find(ref->TrimSeg);
                if (found == segIndex.end())
                    Fail("model loop refers to a segment outside its model");
                const int index = found->second;
                sink_.NewLine(Depth + 3);
                sink_.Open(kw::SegRef);
                WriteAttributes(ref->Attr, Depth + 3, false);
                sink_.Integer(index);
                // The word appears only when the flag is set; its absence stands for an unreversed
                // reference.
                if (ref->Reversed)
                    sink_.Word(kw::Reversed);
                sink_.Close();
            }
            CloseOnNewLine(Depth + 2);
        }
        CloseOnNewLine(Depth + 1);
    }
    CloseOnNewLine(Depth);
}

// Each volume element holds its trivariate first and then its boundary surfaces, which may be
// none.
void ObjectWriter::WriteVModel(const VMdlVModelStruct *VModel, int Depth)
{
    sink_.Open(kw::VModel);
    WriteAttributes(VModel->Attr, Depth, false);
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr; ve = ve->Pnext) {
        if (ve->TV == nullptr)
            Fail("volume element without its trivariate");
        sink_.NewLine(Depth + 1);
        sink_.Open(kw::VolElement);
        WriteAttributes(ve->Attr, Depth + 1, false);
        sink_.NewLine(Depth + 2);
        WriteTrivar(ve->TV, Depth + 2);
        for (const TrimSrfStruct *bndry = ve->BndrySrfs; bndry != nullptr; bndry = bndry->Pnext) {
            sink_.NewLine(Depth + 2);
            WriteTrimSrf(bndry, Depth + 2);
        }
        CloseOnNewLine(Depth + 1);
    }
    CloseOnNewLine(Depth);
}

// All checks come before the form is opened, so an invalid voxel model adds nothing to the sink.
void ObjectWriter::WriteVoxels(const VMdlVoxelVModelStruct *Vxl, int Depth)
{
    // Starts as the size of one pixel and is multiplied by each dimension: a pixel size of 4 with
    // sizes 10, 20 and 30 gives 40, 800 and then 24000 bytes.
    size_t bytes = static_cast<size_t>(VMDL_VXL_PIXEL_SIZE(Vxl->PixelType));
    for (int size : Vxl->Size) {
        // The test for less than 1 comes first, so a negative size is never cast to a huge size_t.
        if (size < 1 || __builtin_mul_overflow(bytes, static_cast<size_t>(size), &bytes))
            Fail("voxel model of invalid size");
    }
    // Every size is at least 1 by now, so a zero total can only come from a zero pixel size.
    if (bytes == 0 || Vxl->Data == nullptr)
        Fail("voxel model without its data");
    sink_.Open(kw::VoxelModel);
    WriteAttributes(Vxl->Attr, Depth, false);
    // A pixel type that has no name is written as its number.
    if (const char *name = PixelTypeName(Vxl->PixelType))
        sink_.Word(name);
    else
        sink_.Integer(Vxl->PixelType);
    for (int size : Vxl->Size)
        sink_.Integer(size);
    sink_.Open(kw::Min);
    WriteReals(Vxl->Min, 3);
    sink_.Close();
    sink_.Open(kw::Max);
    WriteReals(Vxl->Max, 3);
    sink_.Close();
    // Data has to hold the full byte count computed above, as nothing here can check its real
    // length.
    sink_.Block(Vxl->Data, bytes, Depth + 1);
    CloseOnNewLine(Depth);
}

} // namespace vorn::prsr
