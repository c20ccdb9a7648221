#include "VrnDspOglObjectProps.h"

#include <string>
#include <unordered_map>

#include "VrnDspAnimatableMembers.h"
#include "VrnDspDisplayState.h"
#include "vp.h"

namespace
{

// The cartoon sizes were single-precision values: 0.01f widened to double.
constexpr double kSinglePrecisionHundredth = static_cast<double>(0.01f);

} // namespace

int VrnDspObjTypeToBit(int ObjectType)
{
    if (ObjectType < VP_OBJ_POLY || ObjectType > VP_OBJ_VMODEL)
        return 0;
    return 1 << (ObjectType - 1);
}

VrnDspOglObjectPropsClass::VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner)
    : VrnDspOglObjectPropsClass(ObjectType, Owner, VrnDspGraphicsState())
{
}

VrnDspOglObjectPropsClass::VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner,
                                                     const VrnDspGraphicsStateStruct &State)
    : Shading("Shading", State.Kernel.ShadingModel, Owner), Visible("Visible", true, Owner),
      LstNeedsUpd("LstNeedsUpd", true, Owner), RbPgns("RbPgns", true, Owner),
      RbPln("RbPln", true, Owner), RbAlws("RbAlws", false, Owner),
      BFaceClr("BFaceClr", 180, 50, 150, Owner), FFaceClr("FFaceClr", 200, 0, 0, Owner),
      IsoSClr("IsoSClr", 255, 255, 0, Owner), PtsClr("PtsClr", 55, 255, 64, Owner),
      WireClr("WireClr", 255, 255, 64, Owner), CtMshClr("CtMshClr", 225, 255, 180, Owner),
      SilhClr("SilhClr", 140, 255, 220, Owner), DiscntClr("DiscntClr", 255, 235, 200, Owner),
      BndryClr("BndryClr", 255, 135, 215, Owner), BBClr("BBClr", 90, 190, 220, Owner),
      VNrmlClr("VNrmlClr", 150, 190, 255, Owner), PNrmlsClr("PNrmlsClr", 235, 215, 255, Owner),
      ShadowClr("ShadowClr", 0, 0, 0, Owner), ContoursClr("ContoursClr", 255, 255, 0, Owner),
      IsophotesClr("IsophotesClr", 255, 255, 0, Owner),
      KnotLinesClr("KnotLinesClr", 55, 255, 255, Owner), ObjTransp("ObjTransp", 0.0, Owner),
      BBTransp("BBTransp", 0.0, Owner), PtSize("PtSize", State.PointWidth, Owner),
      NrmlLen("NrmlLen", State.NormalLength, Owner),
      LineWidth("LineWidth", static_cast<double>(State.Kernel.LineWidth), Owner),
      NumIsosU("NumIsosU", static_cast<double>(State.Kernel.NumberOfIsolines[0]), Owner),
      NumIsosV("NumIsosV", static_cast<double>(State.Kernel.NumberOfIsolines[1]), Owner),
      NumIsosW("NumIsosW", static_cast<double>(State.Kernel.NumberOfIsolines[2]), Owner),
      PllnFnns("PllnFnns", State.Kernel.PolylineFineness, Owner),
      PlnZOff("PlnZOff", State.PolylineZOffset, Owner),
      PlgnFnns("PlgnFnns", State.Kernel.PolygonFineness, Owner),
      CntrsXDir("CntrsXDir", State.ContoursDir[0], Owner),
      CntrsYDir("CntrsYDir", State.ContoursDir[1], Owner),
      CntrsZDir("CntrsZDir", State.ContoursDir[2], Owner),
      CntrsNum("CntrsNum", State.ContoursNum, Owner),
      IsophXDir("IsophXDir", State.IsophotesDir[0], Owner),
      IsophYDir("IsophYDir", State.IsophotesDir[1], Owner),
      IsophZDir("IsophZDir", State.IsophotesDir[2], Owner),
      IsophNum("IsophNum", State.IsophotesNum, Owner), SpclPwr("SpclPwr", 72.0, Owner),
      SpclInt("SpclInt", 1.0, Owner), UseObjClr("UseObjClr", true, Owner),
      DrwBFace("DrwBFace", State.Kernel.DrawBackFace == 1, Owner),
      DrwFFace("DrwFFace", true, Owner),
      DrwWrfrm("DrwWrfrm", State.Kernel.DrawSurfaceWire != 0, Owner),
      DrwPts("DrwPts", false, Owner), DrwSolid("DrwSolid", State.Kernel.DrawSolid == 1, Owner),
      DrwBBox("DrwBBox", false, Owner), DrwBBWrfrm("DrwBBWrfrm", true, Owner),
      DrwBBSolid("DrwBBSolid", false, Owner), DrwShdw("DrwShdw", false, Owner),
      DrwRflctn("DrwRflctn", false, Owner), ClipPoles("ClipPoles", false, Owner),
      SrfsOnly("SrfsOnly", true, Owner), DrwOrient("DrwOrient", false, Owner),
      DrwVNrml("DrwVNrml", State.Kernel.DrawVerticesNormals != 0, Owner),
      DrwPNrml("DrwPNrml", State.Kernel.DrawPlanesNormals != 0, Owner),
      RvrsNrml("RvrsNrml", State.Kernel.FlipNormalsOrientation != 0, Owner),
      DrwIEdge("DrwIEdge", State.Kernel.DrawInternalEdges != 0, Owner),
      DrwKnotLns("DrwKnotLns", State.Kernel.DrawKnotLines != 0, Owner),
      DrwSSktch("DrwSSktch", State.Kernel.DrawSurfaceSktc != 0, Owner),
      DrwCtMsh("DrwCtMsh", State.Kernel.DrawSurfaceMesh != 0, Owner),
      DrwPgns("DrwPgns", State.Kernel.DrawPolygons != 0, Owner), DrwSIsos("DrwSIsos", true, Owner),
      DrwBndry("DrwBndry", State.Kernel.DrawBoundary != 0, Owner),
      DrwSilh("DrwSilh", State.Kernel.DrawSilhouettes != 0, Owner),
      DrwDiscnt("DrwDiscnt", State.Kernel.DrawDiscontinuities != 0, Owner),
      DrwCont("DrwCont", State.DrawContours != 0, Owner),
      DrwIsoph("DrwIsoph", State.DrawIsophotes != 0, Owner),
      TwoPlsFlt("TwoPlsFlt", State.Kernel.Draw4PerFlat != 0, Owner),
      PgnOAprx("PgnOAprx", State.Kernel.PolygonOptimal != 0, Owner),
      PlnOAprx("PlnOAprx", State.Kernel.PolylineOptimal == 1, Owner),
      IgnrTrns("IgnrTrns", false, Owner), IgnrSlct("IgnrSlct", false, Owner),
      IgnrHglt("IgnrHglt", false, Owner), SbtrctBlnd("SbtrctBlnd", false, Owner),
      CrtnOtLnSz("CrtnOtLnSz", kSinglePrecisionHundredth, Owner),
      CrtnOtLnClr("CrtnOtLnClr", 0, 0, 0, Owner),
      CrtnSpclrSz("CrtnSpclrSz", kSinglePrecisionHundredth, Owner),
      CrtnQntLvl("CrtnQntLvl", 4.0, Owner), HtchngRt("HtchngRt", 0.0, Owner),
      HtchngScl("HtchngScl", 1.0, Owner), HtchngTrnsX("HtchngTrnsX", 0.0, Owner),
      HtchngTrnsY("HtchngTrnsY", 0.0, Owner), LnDrwngLnWdth("LnDrwngLnWdth", 8.0, Owner),
      LnDrwngClrNr("LnDrwngClrNr", 1.0, Owner), LnDrwngClrFr("LnDrwngClrFr", 3.0, Owner),
      LnDrwngWdthNr("LnDrwngWdthNr", 1.0, Owner), LnDrwngWdthFr("LnDrwngWdthFr", 3.0, Owner),
      LnDrwngIntRd("LnDrwngIntRd", 1.0, Owner), LnDrwngClr1("LnDrwngClr1", 255, 255, 255, Owner),
      LnDrwngClr2("LnDrwngClr2", 25, 25, 25, Owner), LnDrwngUseFd("LnDrwngUseFd", true, Owner)
{
    if (ObjectType == VP_OBJ_POLY) {
        DrwPgns.Value = 1;
        DrwSIsos.Value = 0;
        DrwKnotLns.Value = 0;
    }
}

std::array<VrnDspAnimatableObjectClass *, VrnDspOglObjectPropsClass::kMemberCount>
VrnDspOglObjectPropsClass::Members()
{
    return {
        &Shading,       &Visible,      &LstNeedsUpd,   &RbPgns,       &RbPln,        &RbAlws,
        &BFaceClr,      &FFaceClr,     &IsoSClr,       &PtsClr,       &WireClr,      &CtMshClr,
        &SilhClr,       &DiscntClr,    &BndryClr,      &BBClr,        &VNrmlClr,     &PNrmlsClr,
        &ShadowClr,     &ContoursClr,  &IsophotesClr,  &KnotLinesClr, &ObjTransp,    &BBTransp,
        &PtSize,        &NrmlLen,      &LineWidth,     &NumIsosU,     &NumIsosV,     &NumIsosW,
        &PllnFnns,      &PlnZOff,      &PlgnFnns,      &CntrsXDir,    &CntrsYDir,    &CntrsZDir,
        &CntrsNum,      &IsophXDir,    &IsophYDir,     &IsophZDir,    &IsophNum,     &SpclPwr,
        &SpclInt,       &UseObjClr,    &DrwBFace,      &DrwFFace,     &DrwWrfrm,     &DrwPts,
        &DrwSolid,      &DrwBBox,      &DrwBBWrfrm,    &DrwBBSolid,   &DrwShdw,      &DrwRflctn,
        &ClipPoles,     &SrfsOnly,     &DrwOrient,     &DrwVNrml,     &DrwPNrml,     &RvrsNrml,
        &DrwIEdge,      &DrwKnotLns,   &DrwSSktch,     &DrwCtMsh,     &DrwPgns,      &DrwSIsos,
        &DrwBndry,      &DrwSilh,      &DrwDiscnt,     &DrwCont,      &DrwIsoph,     &TwoPlsFlt,
        &PgnOAprx,      &PlnOAprx,     &IgnrTrns,      &IgnrSlct,     &IgnrHglt,     &SbtrctBlnd,
        &CrtnOtLnSz,    &CrtnOtLnClr,  &CrtnSpclrSz,   &CrtnQntLvl,   &HtchngRt,     &HtchngScl,
        &HtchngTrnsX,   &HtchngTrnsY,  &LnDrwngLnWdth, &LnDrwngClrNr, &LnDrwngClrFr, &LnDrwngWdthNr,
        &LnDrwngWdthFr, &LnDrwngIntRd, &LnDrwngClr1,   &LnDrwngClr2,  &LnDrwngUseFd};
}

std::array<const VrnDspAnimatableObjectClass *, VrnDspOglObjectPropsClass::kMemberCount>
VrnDspOglObjectPropsClass::Members() const
{
    return VrnDspConstMembers(const_cast<VrnDspOglObjectPropsClass *>(this)->Members());
}

VrnDspAnimatableObjectClass *VrnDspOglObjectPropsClass::FindMember(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    // Every record names its members alike, in table order: the place of a
    // name is looked up once for all records (loading a scene decodes some
    // ninety names per object).
    static const std::unordered_map<std::string, int> places = [] {
        std::unordered_map<std::string, int> byName;
        VrnDspOglObjectPropsClass record(VP_OBJ_POLY, nullptr);
        const auto members = record.Members();
        for (int i = kMemberCount - 1; i >= 0; --i) // the first of equal names wins
            byName[members[static_cast<size_t>(i)]->Name()] = i;
        return byName;
    }();
    const auto found = places.find(Name);
    if (found == places.end())
        return nullptr;
    return Members()[static_cast<size_t>(found->second)];
}
