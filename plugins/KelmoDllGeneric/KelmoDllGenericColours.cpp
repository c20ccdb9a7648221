// Random RGB Attr: colours the leaves of an object in place with random
// colours (repeatable with a seed), as display colours or per polygon.
#include <cassert>

#include "KelmoDllGeneric.h"
#include "KelmoDllGenericMath.h"
#include "attr.h"

namespace
{

// The values are positions in the choice string of the Property row ("Front Face RGB" is 0, "Iso
// Crvs RGB" is 4), so the two must keep the same order.
enum Property { kFrontFace = 0, kBackFace = 1, kBothFaces = 2, kPolygons = 3, kIsoCurves = 4 };

class RandomRGBData : public VrnMdlrKitData
{
  public:
    explicit RandomRGBData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // Binding starts at 0 because this operation's table has no result name row. The members
        // are matched to the rows by position: Object 0, Property 1, Scale 2, Seed 3.
        BindInOrder(0, &Object, &Property, Scale, &Seed);
    }
    VrnMdlrObjParamStruct Object;
    VrnMdlrOptionsParamStruct Property;
    // Vectors have no row default.
    double Scale[3] = {1, 1, 1};
    int Seed;
};

// Draws once for each channel, red first. A scale of (1, 0, 0) gives a red of 100 to 255 with
// green and blue 0.
VrnDspRGBColorStruct RandomColour(const double Scale[3])
{
    VrnDspRGBColorStruct colour;
    unsigned char *channels[3] = {&colour.Red, &colour.Green, &colour.Blue};
    for (int i = 0; i < 3; i++)
        *channels[i] = static_cast<unsigned char>(
            KelmoGenericColourChannel(VornRandom(100, 255), Scale[i]));
    colour.Alpha = 0;
    colour.IsSet = 1;
    return colour;
}

void SetColour(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props, const char *Name,
               const VrnDspRGBColorStruct &Colour)
{
    KelmoMdlrDllSetOGLProp(FI, Props, Name, VRN_MDLR_OGL_PROP_COLOR, &Colour);
}

// Walks down through nested lists and gives each leaf its own draw, so the order of the leaves
// decides which colour each one gets from a seed.
void Colour(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const RandomRGBData &Data)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            Colour(FI, member, Data);
        return;
    }
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Obj);
    if (props == nullptr)
        return;
    // Set ahead of the branches, so that the polygon and discard paths, which return early, have
    // set it too.
    const bool update = true;
    KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &update);
    // Discarding needs all three factors to be exactly zero; a single zero only blackens its
    // channel.
    const bool discard = Data.Scale[0] == 0 && Data.Scale[1] == 0 && Data.Scale[2] == 0;
    const int property = Data.Property.GetSelected();
    // Only polygon objects are coloured polygon by polygon. With the same choice, a leaf of
    // another kind goes on to the default case below and gets a front face colour.
    if (Obj->ObjType == VP_OBJ_POLY && property == kPolygons) {
        for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            if (discard) {
                AttrIDFreeOneAttribute(&pl->Attr, VORN_ATTR_ID_RGB);
            } else {
                const VrnDspRGBColorStruct c = RandomColour(Data.Scale);
                AttrIDSetRGBColor(&pl->Attr, c.Red, c.Green, c.Blue);
            }
        }
        return;
    }
    // Both defaults are read before either is written, so a failed read leaves the colours as they
    // were. Front and back are both reset, whichever property is selected.
    if (discard) {
        VrnDspOglObjectPropsClass *defaults = KelmoMdlrDllGetDefaultOGLProps(FI);
        VrnDspRGBColorStruct front, back;
        if (defaults == nullptr ||
            !KelmoMdlrDllGetOGLProp(FI, defaults, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &front) ||
            !KelmoMdlrDllGetOGLProp(FI, defaults, "BFaceClr", VRN_MDLR_OGL_PROP_COLOR, &back))
            return;
        SetColour(FI, props, "FFaceClr", front);
        SetColour(FI, props, "BFaceClr", back);
        AttrIDSetObjectRGBColor(Obj, front.Red, front.Green, front.Blue);
        return;
    }
    const VrnDspRGBColorStruct c = RandomColour(Data.Scale);
    switch (property) {
    case kBackFace: SetColour(FI, props, "BFaceClr", c); break;
    case kBothFaces:
        SetColour(FI, props, "FFaceClr", c);
        // The object's RGB attribute follows the front face colour; the cases for the back face
        // and the iso curves leave it alone.
        AttrIDSetObjectRGBColor(Obj, c.Red, c.Green, c.Blue);
        SetColour(FI, props, "BFaceClr", c);
        break;
    case kIsoCurves: SetColour(FI, props, "IsoSClr", c); break;
    default:
        SetColour(FI, props, "FFaceClr", c);
        AttrIDSetObjectRGBColor(Obj, c.Red, c.Green, c.Blue);
        break;
    }
}

} // namespace

void KelmoGenericRandomRGB(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<RandomRGBData>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    // The colours are set in place during ordinary runs, so closing the dialog has nothing to
    // insert, and a further pass would draw new colours.
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    // Parameter 2 is the scale vector; each of its three components is limited to 0 to 1, once, on
    // the first run.
    if (FI->RunCount == 0)
        for (int i = 0; i < 3; i++)
            KelmoMdlrDllSetRealInputDomain(FI, 0, 1, 2, i);
    if (!KelmoMdlrDllGetInputParameters(FI))
        return;
    // Restarting the generator on each run makes the same seed and object give the same colours.
    // Zero or a negative seed lets the sequence run on.
    if (data->Seed > 0)
        VornRandomInit(data->Seed);
    if (auto *object = static_cast<VPObjectStruct *>(data->Object.GetObj()))
        Colour(FI, object, *data);
}
