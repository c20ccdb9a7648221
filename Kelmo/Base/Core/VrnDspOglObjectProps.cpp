/*
 * Builds, looks up, compares and shares the display-setting records of scene objects. A record
 * fills its members from constants and the display state, and one ordered member table drives the
 * name lookup, the comparison and the owner changes. A holder either points at a shared, ownerless
 * record or has one of its own. Storing values without animation looks for an equal record in a
 * small, mutex-guarded ring of recent ones, while Edit makes a private copy first and Reshare
 * gives that copy up again. Stores and edits take a new stamp from one global counter.
 */
#include "VrnDspOglObjectProps.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "VrnDspAnimatableMembers.h"
#include "VrnDspDisplayState.h"
#include "vp.h"

namespace
{

// The cartoon sizes were single-precision values: 0.01f widened to double.
constexpr double kSinglePrecisionHundredth = static_cast<double>(0.01f);

// Names and kinds of the members, shared by every record.
namespace Descriptors
{
// The kind given here has to fit the class of the member built from it, because SameStaticValue
// picks its downcast by Kind(). The name is the key FindMember searches for, compared case by
// case, so changing a string changes which lookups succeed.
constexpr VrnDspAnimDescriptor Shading{kVrnDspAnimEnum, "Shading"};
constexpr VrnDspAnimDescriptor Visible{kVrnDspAnimBool, "Visible"};
constexpr VrnDspAnimDescriptor LstNeedsUpd{kVrnDspAnimBool, "LstNeedsUpd"};
constexpr VrnDspAnimDescriptor RbPgns{kVrnDspAnimBool, "RbPgns"};
constexpr VrnDspAnimDescriptor RbPln{kVrnDspAnimBool, "RbPln"};
constexpr VrnDspAnimDescriptor RbAlws{kVrnDspAnimBool, "RbAlws"};
constexpr VrnDspAnimDescriptor BFaceClr{kVrnDspAnimRGBA, "BFaceClr"};
constexpr VrnDspAnimDescriptor FFaceClr{kVrnDspAnimRGBA, "FFaceClr"};
constexpr VrnDspAnimDescriptor IsoSClr{kVrnDspAnimRGBA, "IsoSClr"};
constexpr VrnDspAnimDescriptor PtsClr{kVrnDspAnimRGBA, "PtsClr"};
constexpr VrnDspAnimDescriptor WireClr{kVrnDspAnimRGBA, "WireClr"};
constexpr VrnDspAnimDescriptor CtMshClr{kVrnDspAnimRGBA, "CtMshClr"};
constexpr VrnDspAnimDescriptor SilhClr{kVrnDspAnimRGBA, "SilhClr"};
constexpr VrnDspAnimDescriptor DiscntClr{kVrnDspAnimRGBA, "DiscntClr"};
constexpr VrnDspAnimDescriptor BndryClr{kVrnDspAnimRGBA, "BndryClr"};
constexpr VrnDspAnimDescriptor BBClr{kVrnDspAnimRGBA, "BBClr"};
constexpr VrnDspAnimDescriptor VNrmlClr{kVrnDspAnimRGBA, "VNrmlClr"};
constexpr VrnDspAnimDescriptor PNrmlsClr{kVrnDspAnimRGBA, "PNrmlsClr"};
constexpr VrnDspAnimDescriptor ShadowClr{kVrnDspAnimRGBA, "ShadowClr"};
constexpr VrnDspAnimDescriptor ContoursClr{kVrnDspAnimRGBA, "ContoursClr"};
constexpr VrnDspAnimDescriptor IsophotesClr{kVrnDspAnimRGBA, "IsophotesClr"};
constexpr VrnDspAnimDescriptor KnotLinesClr{kVrnDspAnimRGBA, "KnotLinesClr"};
constexpr VrnDspAnimDescriptor ObjTransp{kVrnDspAnimReal, "ObjTransp"};
constexpr VrnDspAnimDescriptor BBTransp{kVrnDspAnimReal, "BBTransp"};
constexpr VrnDspAnimDescriptor PtSize{kVrnDspAnimReal, "PtSize"};
constexpr VrnDspAnimDescriptor NrmlLen{kVrnDspAnimReal, "NrmlLen"};
constexpr VrnDspAnimDescriptor LineWidth{kVrnDspAnimReal, "LineWidth"};
constexpr VrnDspAnimDescriptor NumIsosU{kVrnDspAnimReal, "NumIsosU"};
constexpr VrnDspAnimDescriptor NumIsosV{kVrnDspAnimReal, "NumIsosV"};
constexpr VrnDspAnimDescriptor NumIsosW{kVrnDspAnimReal, "NumIsosW"};
constexpr VrnDspAnimDescriptor PllnFnns{kVrnDspAnimReal, "PllnFnns"};
constexpr VrnDspAnimDescriptor PlnZOff{kVrnDspAnimReal, "PlnZOff"};
constexpr VrnDspAnimDescriptor PlgnFnns{kVrnDspAnimReal, "PlgnFnns"};
constexpr VrnDspAnimDescriptor CntrsXDir{kVrnDspAnimReal, "CntrsXDir"};
constexpr VrnDspAnimDescriptor CntrsYDir{kVrnDspAnimReal, "CntrsYDir"};
constexpr VrnDspAnimDescriptor CntrsZDir{kVrnDspAnimReal, "CntrsZDir"};
constexpr VrnDspAnimDescriptor CntrsNum{kVrnDspAnimReal, "CntrsNum"};
constexpr VrnDspAnimDescriptor IsophXDir{kVrnDspAnimReal, "IsophXDir"};
constexpr VrnDspAnimDescriptor IsophYDir{kVrnDspAnimReal, "IsophYDir"};
constexpr VrnDspAnimDescriptor IsophZDir{kVrnDspAnimReal, "IsophZDir"};
constexpr VrnDspAnimDescriptor IsophNum{kVrnDspAnimReal, "IsophNum"};
constexpr VrnDspAnimDescriptor SpclPwr{kVrnDspAnimReal, "SpclPwr"};
constexpr VrnDspAnimDescriptor SpclInt{kVrnDspAnimReal, "SpclInt"};
constexpr VrnDspAnimDescriptor UseObjClr{kVrnDspAnimBool, "UseObjClr"};
constexpr VrnDspAnimDescriptor DrwBFace{kVrnDspAnimBool, "DrwBFace"};
constexpr VrnDspAnimDescriptor DrwFFace{kVrnDspAnimBool, "DrwFFace"};
constexpr VrnDspAnimDescriptor DrwWrfrm{kVrnDspAnimBool, "DrwWrfrm"};
constexpr VrnDspAnimDescriptor DrwPts{kVrnDspAnimBool, "DrwPts"};
constexpr VrnDspAnimDescriptor DrwSolid{kVrnDspAnimBool, "DrwSolid"};
constexpr VrnDspAnimDescriptor DrwBBox{kVrnDspAnimBool, "DrwBBox"};
constexpr VrnDspAnimDescriptor DrwBBWrfrm{kVrnDspAnimBool, "DrwBBWrfrm"};
constexpr VrnDspAnimDescriptor DrwBBSolid{kVrnDspAnimBool, "DrwBBSolid"};
constexpr VrnDspAnimDescriptor DrwShdw{kVrnDspAnimBool, "DrwShdw"};
constexpr VrnDspAnimDescriptor DrwRflctn{kVrnDspAnimBool, "DrwRflctn"};
constexpr VrnDspAnimDescriptor ClipPoles{kVrnDspAnimBool, "ClipPoles"};
constexpr VrnDspAnimDescriptor SrfsOnly{kVrnDspAnimBool, "SrfsOnly"};
constexpr VrnDspAnimDescriptor DrwOrient{kVrnDspAnimBool, "DrwOrient"};
constexpr VrnDspAnimDescriptor DrwVNrml{kVrnDspAnimBool, "DrwVNrml"};
constexpr VrnDspAnimDescriptor DrwPNrml{kVrnDspAnimBool, "DrwPNrml"};
constexpr VrnDspAnimDescriptor RvrsNrml{kVrnDspAnimBool, "RvrsNrml"};
constexpr VrnDspAnimDescriptor DrwIEdge{kVrnDspAnimBool, "DrwIEdge"};
constexpr VrnDspAnimDescriptor DrwKnotLns{kVrnDspAnimBool, "DrwKnotLns"};
constexpr VrnDspAnimDescriptor DrwSSktch{kVrnDspAnimBool, "DrwSSktch"};
constexpr VrnDspAnimDescriptor DrwCtMsh{kVrnDspAnimBool, "DrwCtMsh"};
constexpr VrnDspAnimDescriptor DrwPgns{kVrnDspAnimBool, "DrwPgns"};
constexpr VrnDspAnimDescriptor DrwSIsos{kVrnDspAnimBool, "DrwSIsos"};
constexpr VrnDspAnimDescriptor DrwBndry{kVrnDspAnimBool, "DrwBndry"};
constexpr VrnDspAnimDescriptor DrwSilh{kVrnDspAnimBool, "DrwSilh"};
constexpr VrnDspAnimDescriptor DrwDiscnt{kVrnDspAnimBool, "DrwDiscnt"};
constexpr VrnDspAnimDescriptor DrwCont{kVrnDspAnimBool, "DrwCont"};
constexpr VrnDspAnimDescriptor DrwIsoph{kVrnDspAnimBool, "DrwIsoph"};
constexpr VrnDspAnimDescriptor TwoPlsFlt{kVrnDspAnimBool, "TwoPlsFlt"};
constexpr VrnDspAnimDescriptor PgnOAprx{kVrnDspAnimBool, "PgnOAprx"};
constexpr VrnDspAnimDescriptor PlnOAprx{kVrnDspAnimBool, "PlnOAprx"};
constexpr VrnDspAnimDescriptor IgnrTrns{kVrnDspAnimBool, "IgnrTrns"};
constexpr VrnDspAnimDescriptor IgnrSlct{kVrnDspAnimBool, "IgnrSlct"};
constexpr VrnDspAnimDescriptor IgnrHglt{kVrnDspAnimBool, "IgnrHglt"};
constexpr VrnDspAnimDescriptor SbtrctBlnd{kVrnDspAnimBool, "SbtrctBlnd"};
constexpr VrnDspAnimDescriptor CrtnOtLnSz{kVrnDspAnimReal, "CrtnOtLnSz"};
constexpr VrnDspAnimDescriptor CrtnOtLnClr{kVrnDspAnimRGBA, "CrtnOtLnClr"};
constexpr VrnDspAnimDescriptor CrtnSpclrSz{kVrnDspAnimReal, "CrtnSpclrSz"};
constexpr VrnDspAnimDescriptor CrtnQntLvl{kVrnDspAnimReal, "CrtnQntLvl"};
constexpr VrnDspAnimDescriptor HtchngRt{kVrnDspAnimReal, "HtchngRt"};
constexpr VrnDspAnimDescriptor HtchngScl{kVrnDspAnimReal, "HtchngScl"};
constexpr VrnDspAnimDescriptor HtchngTrnsX{kVrnDspAnimReal, "HtchngTrnsX"};
constexpr VrnDspAnimDescriptor HtchngTrnsY{kVrnDspAnimReal, "HtchngTrnsY"};
constexpr VrnDspAnimDescriptor LnDrwngLnWdth{kVrnDspAnimReal, "LnDrwngLnWdth"};
constexpr VrnDspAnimDescriptor LnDrwngClrNr{kVrnDspAnimReal, "LnDrwngClrNr"};
constexpr VrnDspAnimDescriptor LnDrwngClrFr{kVrnDspAnimReal, "LnDrwngClrFr"};
constexpr VrnDspAnimDescriptor LnDrwngWdthNr{kVrnDspAnimReal, "LnDrwngWdthNr"};
constexpr VrnDspAnimDescriptor LnDrwngWdthFr{kVrnDspAnimReal, "LnDrwngWdthFr"};
constexpr VrnDspAnimDescriptor LnDrwngIntRd{kVrnDspAnimReal, "LnDrwngIntRd"};
constexpr VrnDspAnimDescriptor LnDrwngClr1{kVrnDspAnimRGBA, "LnDrwngClr1"};
constexpr VrnDspAnimDescriptor LnDrwngClr2{kVrnDspAnimRGBA, "LnDrwngClr2"};
constexpr VrnDspAnimDescriptor LnDrwngUseFd{kVrnDspAnimBool, "LnDrwngUseFd"};
} // namespace Descriptors

} // namespace

int VrnDspObjTypeToBit(int ObjectType)
{
    if (ObjectType < VP_OBJ_POLY || ObjectType > VP_OBJ_VMODEL)
        return 0;
    // Type 1 gives 1 << 0 = 1 and type 18 gives 1 << 17 = 131072. The range check above keeps the
    // shift count between 0 and 17.
    return 1 << (ObjectType - 1);
}

// Reads the global display state at the moment of the call, so two records made before and after a
// change of that state can start with different defaults.
VrnDspOglObjectPropsClass::VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner)
    : VrnDspOglObjectPropsClass(ObjectType, Owner, VrnDspGraphicsState())
{
}

// Colours, transparencies and shader parameters start from constants, while sizes, fineness,
// isoline counts and many draw flags come from State. The flags are not all converted alike: back
// faces, solid drawing and optimal polylines are on only for the value 1, the others taken from
// State for any non-zero value. A state value of 2 therefore turns DrwWrfrm on but leaves DrwSolid
// off.
VrnDspOglObjectPropsClass::VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner,
                                                     const VrnDspGraphicsStateStruct &State)
    : Shading(Descriptors::Shading, State.Kernel.ShadingModel, Owner),
      Visible(Descriptors::Visible, true, Owner),
      LstNeedsUpd(Descriptors::LstNeedsUpd, true, Owner), RbPgns(Descriptors::RbPgns, true, Owner),
      RbPln(Descriptors::RbPln, true, Owner), RbAlws(Descriptors::RbAlws, false, Owner),
      BFaceClr(Descriptors::BFaceClr, 180, 50, 150, Owner),
      FFaceClr(Descriptors::FFaceClr, 200, 0, 0, Owner),
      IsoSClr(Descriptors::IsoSClr, 255, 255, 0, Owner),
      PtsClr(Descriptors::PtsClr, 55, 255, 64, Owner),
      WireClr(Descriptors::WireClr, 255, 255, 64, Owner),
      CtMshClr(Descriptors::CtMshClr, 225, 255, 180, Owner),
      SilhClr(Descriptors::SilhClr, 140, 255, 220, Owner),
      DiscntClr(Descriptors::DiscntClr, 255, 235, 200, Owner),
      BndryClr(Descriptors::BndryClr, 255, 135, 215, Owner),
      BBClr(Descriptors::BBClr, 90, 190, 220, Owner),
      VNrmlClr(Descriptors::VNrmlClr, 150, 190, 255, Owner),
      PNrmlsClr(Descriptors::PNrmlsClr, 235, 215, 255, Owner),
      ShadowClr(Descriptors::ShadowClr, 0, 0, 0, Owner),
      ContoursClr(Descriptors::ContoursClr, 255, 255, 0, Owner),
      IsophotesClr(Descriptors::IsophotesClr, 255, 255, 0, Owner),
      KnotLinesClr(Descriptors::KnotLinesClr, 55, 255, 255, Owner),
      ObjTransp(Descriptors::ObjTransp, 0.0, Owner), BBTransp(Descriptors::BBTransp, 0.0, Owner),
      PtSize(Descriptors::PtSize, State.PointWidth, Owner),
      NrmlLen(Descriptors::NrmlLen, State.NormalLength, Owner),
      LineWidth(Descriptors::LineWidth, static_cast<double>(State.Kernel.LineWidth), Owner),
      NumIsosU(Descriptors::NumIsosU, static_cast<double>(State.Kernel.NumberOfIsolines[0]), Owner),
      NumIsosV(Descriptors::NumIsosV, static_cast<double>(State.Kernel.NumberOfIsolines[1]), Owner),
      NumIsosW(Descriptors::NumIsosW, static_cast<double>(State.Kernel.NumberOfIsolines[2]), Owner),
      PllnFnns(Descriptors::PllnFnns, State.Kernel.PolylineFineness, Owner),
      PlnZOff(Descriptors::PlnZOff, State.PolylineZOffset, Owner),
      PlgnFnns(Descriptors::PlgnFnns, State.Kernel.PolygonFineness, Owner),
      CntrsXDir(Descriptors::CntrsXDir, State.ContoursDir[0], Owner),
      CntrsYDir(Descriptors::CntrsYDir, State.ContoursDir[1], Owner),
      CntrsZDir(Descriptors::CntrsZDir, State.ContoursDir[2], Owner),
      CntrsNum(Descriptors::CntrsNum, State.ContoursNum, Owner),
      IsophXDir(Descriptors::IsophXDir, State.IsophotesDir[0], Owner),
      IsophYDir(Descriptors::IsophYDir, State.IsophotesDir[1], Owner),
      IsophZDir(Descriptors::IsophZDir, State.IsophotesDir[2], Owner),
      IsophNum(Descriptors::IsophNum, State.IsophotesNum, Owner),
      SpclPwr(Descriptors::SpclPwr, 72.0, Owner), SpclInt(Descriptors::SpclInt, 1.0, Owner),
      UseObjClr(Descriptors::UseObjClr, true, Owner),
      DrwBFace(Descriptors::DrwBFace, State.Kernel.DrawBackFace == 1, Owner),
      DrwFFace(Descriptors::DrwFFace, true, Owner),
      DrwWrfrm(Descriptors::DrwWrfrm, State.Kernel.DrawSurfaceWire != 0, Owner),
      DrwPts(Descriptors::DrwPts, false, Owner),
      DrwSolid(Descriptors::DrwSolid, State.Kernel.DrawSolid == 1, Owner),
      DrwBBox(Descriptors::DrwBBox, false, Owner), DrwBBWrfrm(Descriptors::DrwBBWrfrm, true, Owner),
      DrwBBSolid(Descriptors::DrwBBSolid, false, Owner),
      DrwShdw(Descriptors::DrwShdw, false, Owner), DrwRflctn(Descriptors::DrwRflctn, false, Owner),
      ClipPoles(Descriptors::ClipPoles, false, Owner), SrfsOnly(Descriptors::SrfsOnly, true, Owner),
      DrwOrient(Descriptors::DrwOrient, false, Owner),
      DrwVNrml(Descriptors::DrwVNrml, State.Kernel.DrawVerticesNormals != 0, Owner),
      DrwPNrml(Descriptors::DrwPNrml, State.Kernel.DrawPlanesNormals != 0, Owner),
      RvrsNrml(Descriptors::RvrsNrml, State.Kernel.FlipNormalsOrientation != 0, Owner),
      DrwIEdge(Descriptors::DrwIEdge, State.Kernel.DrawInternalEdges != 0, Owner),
      DrwKnotLns(Descriptors::DrwKnotLns, State.Kernel.DrawKnotLines != 0, Owner),
      DrwSSktch(Descriptors::DrwSSktch, State.Kernel.DrawSurfaceSktc != 0, Owner),
      DrwCtMsh(Descriptors::DrwCtMsh, State.Kernel.DrawSurfaceMesh != 0, Owner),
      DrwPgns(Descriptors::DrwPgns, State.Kernel.DrawPolygons != 0, Owner),
      DrwSIsos(Descriptors::DrwSIsos, true, Owner),
      DrwBndry(Descriptors::DrwBndry, State.Kernel.DrawBoundary != 0, Owner),
      DrwSilh(Descriptors::DrwSilh, State.Kernel.DrawSilhouettes != 0, Owner),
      DrwDiscnt(Descriptors::DrwDiscnt, State.Kernel.DrawDiscontinuities != 0, Owner),
      DrwCont(Descriptors::DrwCont, State.DrawContours != 0, Owner),
      DrwIsoph(Descriptors::DrwIsoph, State.DrawIsophotes != 0, Owner),
      TwoPlsFlt(Descriptors::TwoPlsFlt, State.Kernel.Draw4PerFlat != 0, Owner),
      PgnOAprx(Descriptors::PgnOAprx, State.Kernel.PolygonOptimal != 0, Owner),
      PlnOAprx(Descriptors::PlnOAprx, State.Kernel.PolylineOptimal == 1, Owner),
      IgnrTrns(Descriptors::IgnrTrns, false, Owner), IgnrSlct(Descriptors::IgnrSlct, false, Owner),
      IgnrHglt(Descriptors::IgnrHglt, false, Owner),
      SbtrctBlnd(Descriptors::SbtrctBlnd, false, Owner),
      CrtnOtLnSz(Descriptors::CrtnOtLnSz, kSinglePrecisionHundredth, Owner),
      CrtnOtLnClr(Descriptors::CrtnOtLnClr, 0, 0, 0, Owner),
      CrtnSpclrSz(Descriptors::CrtnSpclrSz, kSinglePrecisionHundredth, Owner),
      CrtnQntLvl(Descriptors::CrtnQntLvl, 4.0, Owner), HtchngRt(Descriptors::HtchngRt, 0.0, Owner),
      HtchngScl(Descriptors::HtchngScl, 1.0, Owner),
      HtchngTrnsX(Descriptors::HtchngTrnsX, 0.0, Owner),
      HtchngTrnsY(Descriptors::HtchngTrnsY, 0.0, Owner),
      LnDrwngLnWdth(Descriptors::LnDrwngLnWdth, 8.0, Owner),
      LnDrwngClrNr(Descriptors::LnDrwngClrNr, 1.0, Owner),
      LnDrwngClrFr(Descriptors::LnDrwngClrFr, 3.0, Owner),
      LnDrwngWdthNr(Descriptors::LnDrwngWdthNr, 1.0, Owner),
      LnDrwngWdthFr(Descriptors::LnDrwngWdthFr, 3.0, Owner),
      LnDrwngIntRd(Descriptors::LnDrwngIntRd, 1.0, Owner),
      LnDrwngClr1(Descriptors::LnDrwngClr1, 255, 255, 255, Owner),
      LnDrwngClr2(Descriptors::LnDrwngClr2, 25, 25, 25, Owner),
      LnDrwngUseFd(Descriptors::LnDrwngUseFd, true, Owner)
{
    // Runs after the initialiser list, so these three values win over State: a polygon object gets
    // DrwPgns = 1 even when State.Kernel.DrawPolygons is 0.
    if (ObjectType == VP_OBJ_POLY) {
        DrwPgns.Value = 1;
        DrwSIsos.Value = 0;
        DrwKnotLns.Value = 0;
    }
}

// The one table that all walks over the members use. The pointers lead into this record and are
// valid only while it lives. The order has to be the same for every record, since FindMember keeps
// positions and SameStaticValues pairs members by position. A new member needs an entry here and a
// larger kMemberCount; with too few entries the array would end in null pointers, which the walks
// dereference.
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
    // The cast lets both overloads use the same table. The non-const overload only takes
    // addresses, so nothing in the const record is changed.
    return VrnDspConstMembers(const_cast<VrnDspOglObjectPropsClass *>(this)->Members());
}

// Turns the name into a position through a map built on the first call, then takes the member at
// that position in this record. An unknown name gives null.
VrnDspAnimatableObjectClass *VrnDspOglObjectPropsClass::FindMember(const char *Name)
{
    // Has to come before the map lookup, which builds a std::string from Name; doing that from a
    // null pointer is undefined.
    if (Name == nullptr)
        return nullptr;
    // Every record names its members alike, in table order: the place of a
    // name is looked up once for all records (loading a scene decodes some
    // ninety names per object).
    static const std::unordered_map<std::string, int> places = [] {
        std::unordered_map<std::string, int> byName;
        // A throwaway record that supplies only names and positions. Its values and its object
        // type do not matter, and it is gone once the map is filled.
        VrnDspOglObjectPropsClass record(VP_OBJ_POLY, nullptr);
        const auto members = record.Members();
        // Walking backwards lets the lower position overwrite the higher one: if places 3 and 7
        // had the same name, 7 would be entered first and then replaced by 3.
        for (int i = kMemberCount - 1; i >= 0; --i) // the first of equal names wins
            byName[members[static_cast<size_t>(i)]->Name()] = i;
        return byName;
    }();
    const auto found = places.find(Name);
    if (found == places.end())
        return nullptr;
    // The position is applied to this record's own table, so the result never points into the
    // throwaway record that filled the map.
    return Members()[static_cast<size_t>(found->second)];
}

const VrnDspAnimatableObjectClass *VrnDspOglObjectPropsClass::FindMember(const char *Name) const
{
    // Shares the lookup of the non-const overload, which does not modify the record; the result
    // becomes pointer-to-const again on return.
    return const_cast<VrnDspOglObjectPropsClass *>(this)->FindMember(Name);
}

namespace
{

// Decides whether one member can stand in for another in a shared record. An animated member on
// either side is never equal, not even to itself, because its value is not fixed.
bool SameStaticValue(const VrnDspAnimatableObjectClass &A, const VrnDspAnimatableObjectClass &B)
{
    if (A.IsAnimated() || B.IsAnimated() || A.Kind() != B.Kind() ||
        std::strcmp(A.Name(), B.Name()) != 0)
        return false;
    // The kinds are known to be equal here, so one switch on A's kind is enough to choose the
    // downcast for both sides.
    switch (A.Kind()) {
    case kVrnDspAnimBool:
        return static_cast<const VrnDspAnimatableBoolClass &>(A).Value ==
               static_cast<const VrnDspAnimatableBoolClass &>(B).Value;
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt: {
        const auto &a = static_cast<const VrnDspAnimatableIntegerBase &>(A);
        const auto &b = static_cast<const VrnDspAnimatableIntegerBase &>(B);
        // The range counts as well as the value: two members that both hold 3, one limited to 0..4
        // and the other to 0..10, must not share a record, or one of them would take over the
        // other's limits.
        return a.Value == b.Value && a.Min == b.Min && a.Max == b.Max;
    }
    case kVrnDspAnimReal: {
        // Bitwise, so that a stored -0.0 or NaN is kept as it was.
        const auto &a = static_cast<const VrnDspAnimatableRealClass &>(A);
        const auto &b = static_cast<const VrnDspAnimatableRealClass &>(B);
        // With == a stored -0.0 would match 0.0 and lose its sign by sharing, and a NaN would
        // match nothing, so its record could never be reused. Comparing the bytes separates the
        // first pair and matches a NaN with the same bits.
        return std::memcmp(&a.Value, &b.Value, sizeof(double)) == 0 &&
               std::memcmp(&a.Min, &b.Min, sizeof(double)) == 0 &&
               std::memcmp(&a.Max, &b.Max, sizeof(double)) == 0;
    }
    case kVrnDspAnimRGBA: {
        const auto &a = static_cast<const VrnDspAnimatableRGBAClass &>(A);
        const auto &b = static_cast<const VrnDspAnimatableRGBAClass &>(B);
        // IsSet is compared too, so a colour with equal components but a different flag keeps a
        // separate record.
        return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue && a.Alpha == b.Alpha &&
               a.IsSet == b.IsSet;
    }
    default:
        // A kind not handled above counts as different. That costs only a missed chance to share,
        // whereas a wrong match would replace values.
        return false;
    }
}

// The records stored last, tried before a new one is made. A few, because
// objects of a scene differ mostly by their size's fineness.
constexpr size_t kRecentRecords = 8;

// A ring of the latest shared records, with Lock guarding both Records and Next. The ring holds
// references of its own, so up to eight records stay alive even after their last holder is gone.
struct RecentRecords {
    std::mutex Lock;
    std::array<std::shared_ptr<VrnDspOglObjectPropsClass>, kRecentRecords> Records;
    size_t Next = 0;
};

RecentRecords &Recent()
{
    // Allocated once and never deleted, so holders that are static objects can still store while
    // the program shuts down, whatever the order of destruction.
    static RecentRecords *recent = new RecentRecords; // used until the very end
    return *recent;
}

// Sets the owner in each member, because a record has no owner field that its members could refer
// to.
void SetOwners(VrnDspOglObjectPropsClass &Record, VrnDspDbObjectClass *Owner)
{
    for (VrnDspAnimatableObjectClass *member : Record.Members())
        member->SetOwnerObject(Owner);
}

// Stops at the first animated member; a record without animation costs a walk over the whole
// table.
bool HasAnimation(const VrnDspOglObjectPropsClass &Record)
{
    for (const VrnDspAnimatableObjectClass *member : Record.Members())
        if (member->IsAnimated())
            return true;
    return false;
}

} // namespace

// Compares the members pairwise by table position and stops at the first difference. A record with
// any animated member is unequal to every record, itself included.
bool VrnDspOglObjectPropsClass::SameStaticValues(const VrnDspOglObjectPropsClass &Other) const
{
    const auto mine = Members();
    const auto theirs = Other.Members();
    for (size_t i = 0; i < mine.size(); ++i)
        if (!SameStaticValue(*mine[i], *theirs[i]))
            return false;
    return true;
}

VrnDspSharedOglPropsClass::VrnDspSharedOglPropsClass(const VrnDspOglObjectPropsClass &Props,
                                                     VrnDspDbObjectClass *Owner)
    : OwnerObject(Owner)
{
    // Record is still null and Shared false at this point, so Store skips its overwrite branch and
    // either makes an own record or goes to the ring.
    Store(Props);
}

// The owner is taken over first because the assignment may call Store, which writes OwnerObject
// into an own record. With Record still null, a shared source is simply joined and an animated one
// is copied.
VrnDspSharedOglPropsClass::VrnDspSharedOglPropsClass(const VrnDspSharedOglPropsClass &Other)
    : OwnerObject(Other.OwnerObject)
{
    *this = Other;
}

VrnDspSharedOglPropsClass &
VrnDspSharedOglPropsClass::operator=(const VrnDspSharedOglPropsClass &Other)
{
    // Without this check, assigning a holder to itself would take a new stamp though nothing
    // changed.
    if (this == &Other)
        return *this;
    // Joins Other's record without copying or searching, but only if this holder has no record of
    // its own. An own record has to be overwritten in place instead, since pointers from Edit may
    // still lead into it.
    if (Other.Shared && (Record == nullptr || Shared)) {
        NewStamp();
        Record = Other.Record;
        Shared = true;
    } else {
        // Reached when Other has a record of its own or this holder does. Other.Record is not
        // null, as every constructor fills it and Reshare refills it at once.
        Store(*Other.Record);
    }
    return *this;
}

VrnDspSharedOglPropsClass &
VrnDspSharedOglPropsClass::operator=(const VrnDspOglObjectPropsClass &Props)
{
    // Assigning a holder's own Get() result back to it changes nothing, so it is skipped and the
    // stamp stays.
    if (Record == nullptr || &Props != Record.get())
        Store(Props);
    return *this;
}

void VrnDspSharedOglPropsClass::NewStamp()
{
    static std::atomic<uint32_t> counter{0};
    // fetch_add returns the old value, hence the + 1: the first stamp is 1. Relaxed order is
    // enough because only distinct numbers matter and no other data is published through the
    // counter.
    uint32_t next = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // When the old value is 4294967295 the sum wraps to 0, and the second fetch_add then gives 1.
    if (next == 0) // wrapped: 0 stays "never read"
        next = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    StampValue = next;
}

bool VrnDspSharedOglPropsClass::HasAnimatedMembers() const
{
    // A shared record holds no animation, because Store gives animated values an own record and
    // Edit leaves sharing before any change. The member walk is therefore needed only for own
    // records.
    return !Shared && Record != nullptr && HasAnimation(*Record);
}

// Chooses between three cases in this order: overwrite an own record, make an own record for
// animated values, or share. The last case reuses an equal recent record or adds a new one to the
// ring.
void VrnDspSharedOglPropsClass::Store(const VrnDspOglObjectPropsClass &Props)
{
    // Taken before the values are looked at, so the stamp changes even when the stored values
    // equal the old ones.
    NewStamp();
    // A record of this holder's own is overwritten in place: pointers that
    // Edit handed out stay valid until Reshare.
    if (Record != nullptr && !Shared) {
        *Record = Props;
        // The members were assigned from Props, which may belong to another object or to none, so
        // this holder's owner is set again. The record stays unshared even if it now holds no
        // animation; only Reshare gives it up.
        SetOwners(*Record, OwnerObject);
        return;
    }
    if (HasAnimation(Props)) {
        // Curves are each holder's own.
        Record = std::make_shared<VrnDspOglObjectPropsClass>(Props);
        Shared = false;
        SetOwners(*Record, OwnerObject);
        return;
    }
    RecentRecords &recent = Recent();
    // Held over both the search and the insertion, so two threads storing equal new values at once
    // cannot each add a record.
    std::lock_guard<std::mutex> hold(recent.Lock);
    for (const auto &record : recent.Records) {
        // Slots are null until the ring has filled up once.
        if (record != nullptr && record->SameStaticValues(Props)) {
            Record = record;
            Shared = true;
            return;
        }
    }
    auto record = std::make_shared<VrnDspOglObjectPropsClass>(Props);
    // The record may serve holders with different owners, so it names none; Edit sets the owner on
    // the private copy.
    SetOwners(*record, nullptr);
    // Overwrites the oldest entry once the ring is full. Holders of that record keep it alive
    // through their own references; it just can no longer be found for reuse.
    recent.Records[recent.Next] = record;
    // Next runs from 0 to 7 and then starts again: (7 + 1) % 8 = 0.
    recent.Next = (recent.Next + 1) % kRecentRecords;
    Record = std::move(record);
    Shared = true;
}

// Gives write access, copying a shared record first so that other holders and the ring keep the
// old values. Later calls return the same own record until Reshare. The stamp changes per call and
// not per write, so call Edit again for later changes instead of keeping the reference.
VrnDspOglObjectPropsClass &VrnDspSharedOglPropsClass::Edit()
{
    NewStamp(); // the caller may change any value through the reference
    if (Shared) {
        // Copies even if no other holder is left, because the ring may still offer the record to
        // the next Store. References obtained earlier through Get still show the old record, not
        // the edited one.
        Record = std::make_shared<VrnDspOglObjectPropsClass>(*Record);
        SetOwners(*Record, OwnerObject);
        Shared = false;
    }
    return *Record;
}

void VrnDspSharedOglPropsClass::Reshare()
{
    // Nothing to do for a shared record, and animated values have to stay in a record of their
    // own.
    if (Shared || HasAnimation(*Record))
        return;
    // Moving leaves Record null, which keeps Store from taking its overwrite branch and makes it
    // search the ring. The local pointer keeps the values alive while Store reads them.
    std::shared_ptr<VrnDspOglObjectPropsClass> own = std::move(Record);
    Store(*own);
}

void VrnDspSharedOglPropsClass::SetOwner(VrnDspDbObjectClass *Owner)
{
    OwnerObject = Owner;
    // A shared record must stay without an owner, so here only OwnerObject changes and the next
    // Edit passes it on to the members. The stamp stays, as no display value is touched.
    if (!Shared)
        SetOwners(*Record, Owner);
}
