// The display settings of one scene object: visibility, what to draw,
// colours, sizes, fineness and shader parameters. Every member is an
// animatable property owned by the record and naming the scene object it
// belongs to; members are declared in table order, and code that walks them
// (Members) relies on that order and on their names. Copies are member by
// member and each copy owns its own animation curves.
#ifndef VRN_DSP_OGL_OBJECT_PROPS_H
#define VRN_DSP_OGL_OBJECT_PROPS_H

#include <array>
#include <cstdint>
#include <memory>

#include "VrnDspAnimatable.h"

struct VrnDspGraphicsStateStruct;

// The selection-filter bit of a kernel object type: 1 << (Type - 1) for the
// types 1 (polygons) to 18, else 0.
int VrnDspObjTypeToBit(int ObjectType);

class VrnDspOglObjectPropsClass
{
  public:
    static constexpr int kMemberCount = 95;

    // Defaults for a kernel object of ObjectType owned by Owner (may be null),
    // some of them read from the global display state now. Polygon objects
    // (type 1) draw their polygons and neither isolines nor knot lines.
    VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner);
    VrnDspOglObjectPropsClass(int ObjectType, VrnDspDbObjectClass *Owner,
                              const VrnDspGraphicsStateStruct &State);

    std::array<VrnDspAnimatableObjectClass *, kMemberCount> Members();
    std::array<const VrnDspAnimatableObjectClass *, kMemberCount> Members() const;
    // The member of that name (case sensitive), or null.
    VrnDspAnimatableObjectClass *FindMember(const char *Name);
    const VrnDspAnimatableObjectClass *FindMember(const char *Name) const;

    // Same values, ranges and flags in every member, neither animated.
    bool SameStaticValues(const VrnDspOglObjectPropsClass &Other) const;

    VrnDspAnimatableEnumClass Shading;      // 0 unlit, 1 background, 2 flat, 3 Gouraud, 4 Phong
    VrnDspAnimatableBoolClass Visible;      // the object is drawn
    VrnDspAnimatableBoolClass LstNeedsUpd;  // cached drawing data must be rebuilt
    VrnDspAnimatableBoolClass RbPgns;       // rebuild the polygons before the next draw
    VrnDspAnimatableBoolClass RbPln;        // rebuild the polylines before the next draw
    VrnDspAnimatableBoolClass RbAlws;       // rebuild on every draw
    VrnDspAnimatableRGBAClass BFaceClr;     // back faces and polylines
    VrnDspAnimatableRGBAClass FFaceClr;     // front faces
    VrnDspAnimatableRGBAClass IsoSClr;      // isolines
    VrnDspAnimatableRGBAClass PtsClr;       // points
    VrnDspAnimatableRGBAClass WireClr;      // wireframe
    VrnDspAnimatableRGBAClass CtMshClr;     // control mesh
    VrnDspAnimatableRGBAClass SilhClr;      // silhouettes
    VrnDspAnimatableRGBAClass DiscntClr;    // discontinuity curves
    VrnDspAnimatableRGBAClass BndryClr;     // boundaries
    VrnDspAnimatableRGBAClass BBClr;        // bounding box
    VrnDspAnimatableRGBAClass VNrmlClr;     // vertex normals
    VrnDspAnimatableRGBAClass PNrmlsClr;    // polygon normals
    VrnDspAnimatableRGBAClass ShadowClr;    // shadow
    VrnDspAnimatableRGBAClass ContoursClr;  // contours
    VrnDspAnimatableRGBAClass IsophotesClr; // isophotes
    VrnDspAnimatableRGBAClass KnotLinesClr; // knot lines
    VrnDspAnimatableRealClass ObjTransp;    // transparency, 0 opaque
    VrnDspAnimatableRealClass BBTransp;     // bounding-box transparency
    VrnDspAnimatableRealClass PtSize;       // relative point size
    VrnDspAnimatableRealClass NrmlLen;      // relative normal length
    VrnDspAnimatableRealClass LineWidth;
    VrnDspAnimatableRealClass NumIsosU;  // isolines in u
    VrnDspAnimatableRealClass NumIsosV;  // isolines in v
    VrnDspAnimatableRealClass NumIsosW;  // isolines in w (trivariates)
    VrnDspAnimatableRealClass PllnFnns;  // polyline fineness
    VrnDspAnimatableRealClass PlnZOff;   // depth offset of polylines
    VrnDspAnimatableRealClass PlgnFnns;  // polygon fineness
    VrnDspAnimatableRealClass CntrsXDir; // contour plane normal
    VrnDspAnimatableRealClass CntrsYDir;
    VrnDspAnimatableRealClass CntrsZDir;
    VrnDspAnimatableRealClass CntrsNum;  // number of contours
    VrnDspAnimatableRealClass IsophXDir; // isophote direction
    VrnDspAnimatableRealClass IsophYDir;
    VrnDspAnimatableRealClass IsophZDir;
    VrnDspAnimatableRealClass IsophNum;  // number of isophotes
    VrnDspAnimatableRealClass SpclPwr;   // specular power
    VrnDspAnimatableRealClass SpclInt;   // specular intensity
    VrnDspAnimatableBoolClass UseObjClr; // use the object's own colour
    VrnDspAnimatableBoolClass DrwBFace;
    VrnDspAnimatableBoolClass DrwFFace;
    VrnDspAnimatableBoolClass DrwWrfrm;
    VrnDspAnimatableBoolClass DrwPts;
    VrnDspAnimatableBoolClass DrwSolid; // shaded
    VrnDspAnimatableBoolClass DrwBBox;
    VrnDspAnimatableBoolClass DrwBBWrfrm; // bounding box as wireframe
    VrnDspAnimatableBoolClass DrwBBSolid; // bounding box shaded
    VrnDspAnimatableBoolClass DrwShdw;
    VrnDspAnimatableBoolClass DrwRflctn;
    VrnDspAnimatableBoolClass ClipPoles; // clip polygons at surface poles
    VrnDspAnimatableBoolClass SrfsOnly;  // freeform options apply to surfaces only
    VrnDspAnimatableBoolClass DrwOrient;
    VrnDspAnimatableBoolClass DrwVNrml;
    VrnDspAnimatableBoolClass DrwPNrml;
    VrnDspAnimatableBoolClass RvrsNrml;
    VrnDspAnimatableBoolClass DrwIEdge;
    VrnDspAnimatableBoolClass DrwKnotLns;
    VrnDspAnimatableBoolClass DrwSSktch; // surface sketches
    VrnDspAnimatableBoolClass DrwCtMsh;
    VrnDspAnimatableBoolClass DrwPgns;
    VrnDspAnimatableBoolClass DrwSIsos; // surface isolines
    VrnDspAnimatableBoolClass DrwBndry;
    VrnDspAnimatableBoolClass DrwSilh;
    VrnDspAnimatableBoolClass DrwDiscnt;
    VrnDspAnimatableBoolClass DrwCont;
    VrnDspAnimatableBoolClass DrwIsoph;
    VrnDspAnimatableBoolClass TwoPlsFlt;   // polygons-per-flat choice
    VrnDspAnimatableBoolClass PgnOAprx;    // optimal polygonal approximation
    VrnDspAnimatableBoolClass PlnOAprx;    // optimal polyline approximation
    VrnDspAnimatableBoolClass IgnrTrns;    // ignore the object's transformation
    VrnDspAnimatableBoolClass IgnrSlct;    // drawn as never selected
    VrnDspAnimatableBoolClass IgnrHglt;    // ignore highlighting
    VrnDspAnimatableBoolClass SbtrctBlnd;  // subtractive blending
    VrnDspAnimatableRealClass CrtnOtLnSz;  // cartoon: outline size
    VrnDspAnimatableRGBAClass CrtnOtLnClr; // cartoon: outline colour
    VrnDspAnimatableRealClass CrtnSpclrSz; // cartoon: specular size
    VrnDspAnimatableRealClass CrtnQntLvl;  // cartoon: quantisation levels
    VrnDspAnimatableRealClass HtchngRt;    // hatching: rotation
    VrnDspAnimatableRealClass HtchngScl;   // hatching: scale
    VrnDspAnimatableRealClass HtchngTrnsX; // hatching: translation
    VrnDspAnimatableRealClass HtchngTrnsY;
    VrnDspAnimatableRealClass LnDrwngLnWdth; // line drawing: line width
    VrnDspAnimatableRealClass LnDrwngClrNr;  // line drawing: colour near
    VrnDspAnimatableRealClass LnDrwngClrFr;  // line drawing: colour far
    VrnDspAnimatableRealClass LnDrwngWdthNr; // line drawing: width near
    VrnDspAnimatableRealClass LnDrwngWdthFr; // line drawing: width far
    VrnDspAnimatableRealClass LnDrwngIntRd;  // line drawing: interpolation radius
    VrnDspAnimatableRGBAClass LnDrwngClr1;   // line drawing: first colour
    VrnDspAnimatableRGBAClass LnDrwngClr2;   // line drawing: second colour
    VrnDspAnimatableBoolClass LnDrwngUseFd;  // line drawing: fading
};

// A record shared between alike scene objects (the current display values and
// the values an object was given). Records without animation are shared: one
// equal to a record stored recently is reused, so a scene of many alike
// objects holds few of them. Shared records name no owner; Edit gives this
// holder a record of its own, with its members owned by the holder's owner,
// before any change. Reading goes through Get, -> or the conversion.
class VrnDspSharedOglPropsClass
{
  public:
    VrnDspSharedOglPropsClass(const VrnDspOglObjectPropsClass &Props, VrnDspDbObjectClass *Owner);
    VrnDspSharedOglPropsClass(const VrnDspSharedOglPropsClass &Other);
    // Takes Other's values; the owner stays this holder's.
    VrnDspSharedOglPropsClass &operator=(const VrnDspSharedOglPropsClass &Other);
    VrnDspSharedOglPropsClass &operator=(const VrnDspOglObjectPropsClass &Props);

    const VrnDspOglObjectPropsClass &Get() const { return *Record; }
    const VrnDspOglObjectPropsClass *operator->() const { return Record.get(); }
    operator const VrnDspOglObjectPropsClass &() const { return *Record; }
    VrnDspOglObjectPropsClass &Edit();
    // After a run of edits (a loaded object's values set one by one): gives
    // up a record of its own for an equal shared one when it holds no
    // curves. Pointers into the own record are invalid afterwards.
    void Reshare();

    VrnDspDbObjectClass *Owner() const { return OwnerObject; }
    void SetOwner(VrnDspDbObjectClass *Owner);
    // True while the record may be shared with other holders.
    bool IsShared() const { return Shared; }
    // Changes whenever the values may have changed (a store, an Edit): a
    // frame that remembers what it read of the record at a stamp need not
    // read the record again while the stamp stays. Never 0, and taken from
    // one counter, so no two holders hand out the same stamp.
    uint32_t Stamp() const { return StampValue; }
    // True while any member is animated (its value follows the clock).
    bool HasAnimatedMembers() const;

  private:
    void Store(const VrnDspOglObjectPropsClass &Props);
    void NewStamp();

    std::shared_ptr<VrnDspOglObjectPropsClass> Record;
    VrnDspDbObjectClass *OwnerObject;
    bool Shared = false;
    uint32_t StampValue = 0;
};

#endif
