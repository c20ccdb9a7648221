/*
 * Maps an element kind to the display property that holds its colour and turns that property's
 * current value into four floats. ElementKindColour looks the property up through
 * ElementKindProperty and hands its value to PropertyColour. Code that needs the property itself,
 * such as BatchSignature, calls ElementKindProperty directly, so both follow the same mapping.
 */
#include "ElementColours.h"

#include "RenderColours.h"
#include "RenderTypes.h"
#include "VrnDspOglObjectProps.h"

namespace gr
{

namespace
{

void PropertyColour(const VrnDspRGBColorStruct &Colour, float Opacity, float Out[4])
{
    // With Opacity 0.5, a stored alpha of 51 gives 51 / 255 * 0.5 = 0.1, while a stored alpha of 0
    // gives 0.5.
    ToColour4f(Colour, (Colour.Alpha == 0 ? 1.0f : Colour.Alpha / 255.0f) * Opacity, Out);
}

} // namespace

const VrnDspAnimatableRGBAClass *ElementKindProperty(const VrnDspOglObjectPropsClass &p, int Kind)
{
    switch (Kind) {
    case kElementFrontFaces:
        return &p.FFaceClr;
    case kElementBackFaces:
        return &p.BFaceClr;
    case kElementWireframe:
        return &p.WireClr;
    case kElementPoints:
        return &p.PtsClr;
    case kElementVertexNormals:
        return &p.VNrmlClr;
    case kElementPolygonNormals:
        return &p.PNrmlsClr;
    case kElementIsolines:
        return &p.IsoSClr;
    case kElementControlMesh:
        return &p.CtMshClr;
    case kElementSilhouettes:
    case kElementMirrorSilhouettes:
        return &p.SilhClr;
    case kElementBoundary:
        return &p.BndryClr;
    case kElementDiscontinuities:
        return &p.DiscntClr;
    case kElementContours:
        return &p.ContoursClr;
    case kElementIsophotes:
        return &p.IsophotesClr;
    case kElementKnotLines:
        return &p.KnotLinesClr;
    case kElementBoundingBox:
        return &p.BBClr;
    case kElementOutline:
        return &p.CrtnOtLnClr;
    default:
        return nullptr;
    }
}

bool ElementKindColour(const VrnDspOglObjectPropsClass &Props, int Kind, float Opacity,
                       float Out[4])
{
    const VrnDspAnimatableRGBAClass *property = ElementKindProperty(Props, Kind);
    if (property == nullptr) {
        Out[0] = Out[1] = Out[2] = 1.0f;
        Out[3] = Opacity;
        return false;
    }
    PropertyColour(property->GetValue(), Opacity, Out);
    // This replaces the alpha PropertyColour has just written, so it must come after that call. A
    // transparency of 0.25 at Opacity 0.5 gives 0.75 * 0.5 = 0.375.
    if (Kind == kElementBoundingBox)
        Out[3] = static_cast<float>(1.0 - Props.BBTransp.GetValue()) * Opacity;
    return true;
}

} // namespace gr
