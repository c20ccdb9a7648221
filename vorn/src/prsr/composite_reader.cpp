// Composite record forms: trimmed surfaces, models, volumetric models and
// voxel models. Parts join their parent record as soon as they exist, so one
// free of the parent cleans up after a format error.
#include "prsr/format_keywords.h"
#include "prsr/object_reader.h"

namespace vorn::prsr {

// An empty form, closed right after its keyword, reads as null rather than as an error. Otherwise
// the order is fixed: attributes, the surface, then any number of trimming loops.
TrimSrfStruct *ObjectReader::ReadTrimSrf(int Depth)
{
    ExpectOpen(kw::TrimSrf, "a trimmed surface");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    Owned<CagdSrfStruct, CagdSrfFree> srf(ReadSurface(Depth));
    if (srf == nullptr)
        Fail("a trimmed surface without its surface");
    OwnedChain<TrimCrvStruct, TrimCrvFreeList> loops;
    while (PeekOpen(kw::TrimCrv))
        loops.Append(ReadTrimCrv(Depth));
    ExpectClose("the trimmed surface");
    // The parts are released only after Made has returned. If it throws, srf and loops still own
    // them; once it succeeds the trimmed surface does, and keeping them here would free them
    // twice.
    TrimSrfStruct *trimSrf = Made(TrimSrfNew(srf.get(), loops.Head(), TRUE));
    srf.release();
    loops.Release();
    attrs.MoveTo(trimSrf->Attr);
    return trimSrf;
}

// The caller has already seen the opening with PeekOpen, so a single Next passes it.
TrimCrvStruct *ObjectReader::ReadTrimCrv(int Depth)
{
    src_.Next(); // the keyword
    OwnedAttrs attrs = ReadAttributes(Depth);
    OwnedChain<TrimCrvSegStruct, TrimCrvSegFreeList> segments;
    while (PeekOpen(kw::TrimCrvSeg)) {
        src_.Next();
        OwnedAttrs segAttrs = ReadAttributes(Depth);
        Owned<CagdCrvStruct, CagdCrvFree> uvCrv(ReadCurve(Depth));
        // The second curve of a segment is optional and stays null when no curve form follows the
        // first.
        Owned<CagdCrvStruct, CagdCrvFree> eucCrv;
        if (PeekOpen(kw::Curve))
            eucCrv.reset(ReadCurve(Depth));
        ExpectClose("the trimming segment");
        TrimCrvSegStruct *segment = Made(TrimCrvSegNew(uvCrv.get(), eucCrv.get()));
        uvCrv.release();
        eucCrv.release();
        // Appended before its attributes are moved, so the chain already owns the segment for the
        // rest of the work.
        segments.Append(segment);
        segAttrs.MoveTo(segment->Attr);
    }
    ExpectClose("the trimming loop");
    TrimCrvStruct *loop = Made(TrimCrvNew(segments.Head()));
    segments.Release();
    attrs.MoveTo(loop->Attr);
    return loop;
}

// Reads in two phases: segments with the surface indices as plain numbers, then surfaces whose
// loops point at those segments. The indices become pointers only after the closing token, when
// the number of surfaces is known.
MdlModelStruct *ObjectReader::ReadModel(int Depth)
{
    ExpectOpen(kw::Model, "a model");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    Owned<MdlModelStruct, MdlModelFree> model(Made(MdlModelNew(nullptr, nullptr)));

    // Segments come first so that loops can name them by index; the surfaces
    // on either side of a segment are resolved once all surfaces are read.
    std::vector<MdlTrimSegStruct *> segments;
    // Runs parallel to segments: entry i holds the two surface indices of segment i.
    std::vector<std::pair<int, int>> sides;
    MdlTrimSegStruct **segTail = &model->TrimSegList;
    while (PeekOpen(kw::MdlSeg)) {
        src_.Next();
        OwnedAttrs segAttrs = ReadAttributes(Depth);
        const int first = ReadInt("surface index");
        const int second = ReadInt("surface index");
        Owned<CagdCrvStruct, CagdCrvFree> uvFirst(ReadCurve(Depth));
        Owned<CagdCrvStruct, CagdCrvFree> uvSecond(ReadCurve(Depth));
        Owned<CagdCrvStruct, CagdCrvFree> euc(ReadCurve(Depth));
        ExpectClose("the model segment");
        // The two null arguments stand for the neighbouring surfaces, which do not exist yet and
        // are filled in at the end.
        MdlTrimSegStruct *segment =
            Made(MdlTrimSegNew(uvFirst.get(), uvSecond.get(), euc.get(), nullptr, nullptr));
        uvFirst.release();
        uvSecond.release();
        euc.release();
        *segTail = segment;
        // Pointing at the last Pnext keeps the list in file order, which the segment indices rely
        // on, without walking it for each new segment.
        segTail = &segment->Pnext;
        segAttrs.MoveTo(segment->Attr);
        segments.push_back(segment);
        sides.emplace_back(first, second);
    }
    std::vector<MdlTrimSrfStruct *> surfaces;
    while (PeekOpen(kw::MdlSrf))
        ReadModelSurface(model.get(), segments, surfaces, Depth);
    // Without this test a late segment would only give the general complaint about a missing
    // close.
    if (PeekOpen(kw::MdlSeg))
        Fail("the model's segments must come before its surfaces");
    ExpectClose("the model");

    const int surfaceCount = static_cast<int>(surfaces.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        for (int index : {sides[i].first, sides[i].second}) {
            // Indices count from 0, and -1 means no surface on that side. With three surfaces, -1
            // to 2 pass while 3 and -2 fail.
            if (index < -1 || index >= surfaceCount)
                Fail("model segment " + std::to_string(i) + " refers to surface " +
                     std::to_string(index) + ", the model has " + std::to_string(surfaceCount));
        }
        segments[i]->SrfFirst = sides[i].first < 0 ? nullptr : surfaces[sides[i].first];
        segments[i]->SrfSecond = sides[i].second < 0 ? nullptr : surfaces[sides[i].second];
    }
    attrs.MoveTo(model->Attr);
    return model.release();
}

// Surfaces serves as the index table for ReadModel and also as the way to the end of the model's
// list: its last entry is the surface whose Pnext receives the new one.
void ObjectReader::ReadModelSurface(MdlModelStruct *Model,
                                    const std::vector<MdlTrimSegStruct *> &Segments,
                                    std::vector<MdlTrimSrfStruct *> &Surfaces, int Depth)
{
    src_.Next(); // the keyword
    OwnedAttrs attrs = ReadAttributes(Depth);
    Owned<CagdSrfStruct, CagdSrfFree> srf(ReadSurface(Depth));
    if (srf == nullptr)
        Fail("a model surface without its surface");
    MdlTrimSrfStruct *trimSrf = Made(MdlTrimSrfNew(srf.get(), nullptr));
    srf.release();
    (Surfaces.empty() ? Model->TrimSrfList : Surfaces.back()->Pnext) = trimSrf;
    Surfaces.push_back(trimSrf);
    // By now the surface hangs in the model, so an error in any loop below leaves it to be freed
    // with the model.
    attrs.MoveTo(trimSrf->Attr);

    MdlLoopStruct **loopTail = &trimSrf->LoopList;
    while (PeekOpen(kw::Loop)) {
        src_.Next();
        OwnedAttrs loopAttrs = ReadAttributes(Depth);
        // The loop is linked into its surface in the same statement that makes it, so no separate
        // owner is needed while its references are read.
        MdlLoopStruct *loop = *loopTail = Made(MdlLoopNew(nullptr));
        loopTail = &loop->Pnext;
        loopAttrs.MoveTo(loop->Attr);
        MdlTrimSegRefStruct **refTail = &loop->SegRefList;
        while (PeekOpen(kw::SegRef)) {
            src_.Next();
            OwnedAttrs refAttrs = ReadAttributes(Depth);
            const int index = ReadInt("segment index");
            // Every segment is already known here, so the index can be checked and turned into a
            // pointer at once. With four segments, 0 to 3 are valid.
            if (index < 0 || static_cast<size_t>(index) >= Segments.size())
                Fail("segment reference " + std::to_string(index) + " is out of range (the model has " +
                     std::to_string(Segments.size()) + " segments)");
            // The word is optional; without it the reference follows its segment in the stored
            // direction.
            const bool reversed = TakeWord(kw::Reversed);
            ExpectClose("the segment reference");
            MdlTrimSegRefStruct *ref = *refTail = Made(MdlTrimSegRefNew(Segments[index], reversed));
            refTail = &ref->Pnext;
            refAttrs.MoveTo(ref->Attr);
        }
        ExpectClose("the model loop");
    }
    ExpectClose("the model surface");
}

// Each element needs a trivariate, followed by any number of trimmed surfaces as its boundary; a
// model without elements is accepted.
VMdlVModelStruct *ObjectReader::ReadVModel(int Depth)
{
    ExpectOpen(kw::VModel, "a volumetric model");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    Owned<VMdlVModelStruct, VMdlVModelFree> vModel(Made(VMdlVModelNew(nullptr)));
    VMdlVolumeElementStruct **tail = &vModel->VolElements;
    while (PeekOpen(kw::VolElement)) {
        src_.Next();
        OwnedAttrs elementAttrs = ReadAttributes(Depth);
        Owned<TrivTVStruct, TrivTVFree> tv(ReadTrivar(Depth));
        if (tv == nullptr)
            Fail("a volume element without its trivariate");
        OwnedChain<TrimSrfStruct, TrimSrfFreeList> boundary;
        while (PeekOpen(kw::TrimSrf))
            boundary.Append(ReadTrimSrf(Depth));
        ExpectClose("the volume element");
        // If making the element fails, tv and boundary still own their parts and *tail is
        // unchanged. After success the element owns both, so they are released straight away.
        VMdlVolumeElementStruct *element = *tail = Made(VMdlVolumeElementNew(tv.get(), boundary.Head()));
        tv.release();
        boundary.Release();
        tail = &element->Pnext;
        elementAttrs.MoveTo(element->Attr);
    }
    ExpectClose("the volumetric model");
    attrs.MoveTo(vModel->Attr);
    return vModel.release();
}

VMdlVoxelVModelStruct *ObjectReader::ReadVoxels(int Depth)
{
    ExpectOpen(kw::VoxelModel, "a voxel model");
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr;
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    int pixelType = 0;
    const Token &t = src_.Peek();
    // The pixel type may be given by name or by number. ParsePixelType returns 0 for a name it
    // does not know.
    if (t.Kind == TokenKind::Word) {
        std::string name(src_.Next().Text);
        pixelType = ParsePixelType(name);
        if (pixelType == 0)
            Fail("unknown voxel pixel type \"" + Printable(name) + "\"");
    } else {
        pixelType = ReadInt("voxel pixel type");
    }
    // Starts as the size of one voxel and is multiplied by the three counts in turn, ending as the
    // size of the whole block.
    uint64_t bytes = static_cast<uint64_t>(VMDL_VXL_PIXEL_SIZE(pixelType));
    if (bytes == 0)
        Fail("voxel pixel type " + std::to_string(pixelType) + " has no size");
    int size[3];
    for (int &s : size) {
        s = ReadCount("voxel count", 1);
        // Three int counts can multiply past 64 bits, and a wrapped product would pass for a small
        // block. Sizes of 4 bytes and 1024 x 1024 x 1024 voxels give 4294967296, which already
        // needs more than 32 bits.
        if (__builtin_mul_overflow(bytes, static_cast<uint64_t>(s), &bytes))
            Fail("voxel data too large");
    }
    double min[3], max[3];
    ExpectOpen(kw::Min, "the voxel box's minimum");
    ReadReals(min, 3, "voxel box corner");
    ExpectClose("the voxel box's minimum");
    ExpectOpen(kw::Max, "the voxel box's maximum");
    ReadReals(max, 3, "voxel box corner");
    ExpectClose("the voxel box's maximum");
    // Comes before the model is made, so a declared size that does not fit is refused before
    // memory is taken for it.
    CheckFits(bytes, src_.BlockByteBytes(), "voxel data size");

    Owned<VMdlVoxelVModelStruct, VMdlVoxelVModelFree> voxels(
        Made(VMdlVoxelVModelNew(pixelType, size, min, max)));
    // Fills the model's own buffer in place, so bytes must agree with the pixel type and the
    // counts passed to VMdlVoxelVModelNew. If the block cannot be read, voxels frees the model.
    src_.ReadBlock(voxels->Data, static_cast<size_t>(bytes));
    ExpectClose("the voxel model");
    attrs.MoveTo(voxels->Attr);
    return voxels.release();
}

} // namespace vorn::prsr
