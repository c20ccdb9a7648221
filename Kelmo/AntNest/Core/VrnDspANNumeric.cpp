/*
 * Builds the number sources out of sliders whose state is a value, a range and a thumb position
 * kept in step. Setting a value places the thumb, while dragging moves the thumb first and derives
 * the value from it; both then rebuild the value text as geometry the slider owns. A vector stacks
 * up to three sliders, sizes its box from the first one's text and passes moves, draws and
 * selection on to them. Drags and edits go to all its sliders in uniform mode, otherwise to one,
 * by default the slider HitTest last found under the mouse. The check box only draws its state.
 */
#include "VrnDspANNumeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VrnDspANServices.h"
#include "vp.h"

namespace
{

// A slider is 10 narrower than its vector; placed at the vector's Left + 5, it leaves a margin of
// 5 on both sides.
constexpr double kSliderWidth = 120.0;
constexpr double kVectorWidth = 130.0;
constexpr double kThumbWidth = 10.0;
constexpr double kValueSize = 10.0;
constexpr double kValueSpacing = 0.15;

// Formats twice: the first pass with no buffer only measures, the second writes. The extra
// character holds the terminator and is cut off again by the last resize. A formatting error gives
// a negative length and so an empty string.
template <class... Args> std::string Printed(const char *Format, Args... Values)
{
    const int length = std::snprintf(nullptr, 0, Format, Values...);
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), Format, Values...);
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

// Adding 0.5 and truncating rounds correctly only for values that are not negative, which suits
// the text extents it is used on; slider values go through Nearest instead.
int Rounded(double Value)
{
    return static_cast<int>(Value + 0.5);
}

// The nearest integer: truncating a negative value after adding 0.5 would
// move it towards zero (the left end of -10..10 would read -9).
int Nearest(double Value)
{
    return static_cast<int>(std::floor(Value + 0.5));
}

} // namespace

// The thumb's left edge travels Width - 10 so that its right edge stays inside the slider. For 5
// on 0..10 with Left 0 and Width 120 the result is 0.5 * 110 = 55. An empty range is caught first,
// as it would divide by zero.
double VrnDspANThumbX(double Value, double Min, double Max, double Left, double Width)
{
    if (Max == Min)
        return Left;
    return (Value - Min) / (Max - Min) * (Width - kThumbWidth) + Left;
}

// Exact inverse of VrnDspANThumbX for a range that is not empty: X = 55 on the same slider gives
// 55 / 110 * 10 = 5. Both must use the same travel, or a value would shift when its thumb is
// dragged.
double VrnDspANThumbValue(double X, double Min, double Max, double Left, double Width)
{
    return (X - Left) / (Width - kThumbWidth) * (Max - Min) + Min;
}

// ---- sliders

VrnDspANCompBaseSliderClass::VrnDspANCompBaseSliderClass(double LeftAt, double TopAt, int Command)
    : VrnDspANComponentClass(LeftAt, TopAt, Command, kVrnDspANKindBase, kSliderWidth, nullptr, 0,
                             2.0, VrnDspANColourOf(AN_COMP_VEC_SLIDER_COLOR), nullptr, -1)
{
    // No text is made here, because UpdateValueText is still pure virtual while the base is being
    // constructed. The derived constructors call it once their value is set.
    ValueTextBox.Dim = 3;
    WireColour = BodyColour;
    HighlightColour = VrnDspANColourOf(AN_COMP_HIGHLIGHT1_COLOR);
}

// The copy gets its own text geometry, since each slider frees its ValueText in the destructor;
// sharing the pointer would free it twice.
VrnDspANCompBaseSliderClass::VrnDspANCompBaseSliderClass(const VrnDspANCompBaseSliderClass &Other)
    : VrnDspANComponentClass(Other), ThumbX(Other.ThumbX),
      ValueText(Other.ValueText != nullptr ? VPCopyObject(nullptr, Other.ValueText, false)
                                           : nullptr),
      ValueTextBox(Other.ValueTextBox), ValueString(Other.ValueString)
{
}

VrnDspANCompBaseSliderClass::~VrnDspANCompBaseSliderClass()
{
    VPFreeObject(ValueText);
}

void VrnDspANCompBaseSliderClass::SetValueText(const std::string &Text)
{
    VPFreeObject(ValueText);
    ValueString = Text;
    ValueText = VrnDspANGetServices().MakeTextGeometry(Text.c_str(), kValueSize, kValueSpacing);
    // Clears the extents of the previous text, so that a failed MakeTextGeometry leaves no stale
    // box behind. The reset also wipes Dim, which therefore has to be set again before the box is
    // computed.
    ValueTextBox = GMBBBboxStruct{};
    ValueTextBox.Dim = 3;
    if (ValueText != nullptr)
        GMBBComputeBboxObject(ValueText, &ValueTextBox, false);
}

void VrnDspANCompBaseSliderClass::DragBy(double Dx)
{
    // The inner max keeps the upper bound from falling below Left, which std::clamp does not
    // allow. A real slider with range 0..11 and a travel of 110, dragged by 50, moves its thumb 5
    // and its value 0.5.
    ThumbX = std::clamp(ThumbX + ThumbStep() * Dx, Left, std::max(Left, Right - kThumbWidth));
    // An integer slider's thumb is not snapped to the rounded value, so small drags add up. On
    // 0..10 with a travel of 110, a first drag of 4 from the left end gives 0.36 and still reads
    // 0; a second gives 0.73 and reads 1.
    ValueFromThumb();
    UpdateValueText();
}

void VrnDspANCompBaseSliderClass::Move(double Dx, double Dy)
{
    VrnDspANComponentClass::Move(Dx, Dy);
    // ThumbX is an absolute position, not an offset from Left, so it has to follow the box. The
    // thumb's height is taken from Top and Bottom when drawing and needs no update.
    ThumbX += Dx;
}

void VrnDspANCompBaseSliderClass::Draw(VrnDspANPainter &Painter)
{
    VrnDspANComponentClass::Draw(Painter);
    // Only the red part of the colour is read and used for all three channels, so the thumb is
    // grey whatever the other two hold.
    const double grey = VrnDspANColourOf(AN_COMP_THUMB_VALUE_COLOR).Red;
    // Y grows upwards, so this is a block with its point at the bottom: the sides end 8 above
    // Bottom and the tip 2 above it.
    Painter.Polygon({{ThumbX, Top - 4},
                     {ThumbX + 10, Top - 4},
                     {ThumbX + 10, Bottom + 8},
                     {ThumbX + 5, Bottom + 2},
                     {ThumbX, Bottom + 8}},
                    {grey, grey, grey}, VrnDspANPainter::Shape::Filled, 2.0);
    if (ValueText != nullptr) {
        const double w = BoxExtent(ValueTextBox, 0), h = BoxExtent(ValueTextBox, 1);
        // Centres the text under the slider with its top edge 5 below the body. Subtracting the
        // box minimum cancels the geometry's own offset from its origin. BuildSliders reserves the
        // same text height plus 5 for each slider.
        Painter.Text(ValueText, ValueString,
                     (Left + Right) / 2.0 - Rounded(w) / 2 - ValueTextBox.Min[0],
                     Top - (static_cast<int>(BodyHeight) + Rounded(h) + 5) - ValueTextBox.Min[1],
                     kValueSize, VrnDspANColourOf(AN_COMP_THUMB_VALUE_COLOR), 2.0, true, Width);
    }
}

VrnDspANComptBaseIntSliderClass::VrnDspANComptBaseIntSliderClass(int NewValue, int NewMin,
                                                                 int NewMax, double LeftAt,
                                                                 double TopAt, int Command)
    : VrnDspANCompBaseSliderClass(LeftAt, TopAt, Command), Min(NewMin), Max(NewMax)
{
    // The text and the thumb both derive from Value, so it is limited to the range before either
    // is updated. Should Min exceed Max, Min wins.
    Value = std::max(std::min(NewValue, Max), Min);
    UpdateValueText();
    PlaceThumb();
}

VrnDspANComponentClass *VrnDspANComptBaseIntSliderClass::Clone() const
{
    return new VrnDspANComptBaseIntSliderClass(*this);
}

void VrnDspANComptBaseIntSliderClass::PlaceThumb()
{
    ThumbX = VrnDspANThumbX(Value, Min, Max, Left, Width);
}

void VrnDspANComptBaseIntSliderClass::ValueFromThumb()
{
    // An empty range has a single possible value, whatever the thumb position.
    Value = Max == Min ? Min : Nearest(VrnDspANThumbValue(ThumbX, Min, Max, Left, Width));
}

// Without Widen the value is limited to the range. With it, the bound that was passed moves to 10
// beyond the value: 25 on 0..20 changes the range to 0..35. The thumb is placed last because it
// depends on the final range.
void VrnDspANComptBaseIntSliderClass::SetValue(int NewValue, bool Widen)
{
    if (!Widen) {
        Value = std::max(std::min(NewValue, Max), Min);
    } else {
        if (NewValue < Min)
            Min = NewValue - 10;
        else if (NewValue > Max)
            Max = NewValue + 10;
        Value = NewValue;
    }
    UpdateValueText();
    PlaceThumb();
}

void VrnDspANComptBaseIntSliderClass::SetMin(int NewMin)
{
    // Changing a bound keeps the thumb still and reads a new value from it. With the thumb in the
    // middle of 0..10, a new minimum of -10 turns 5 into 0.
    Value = Max == NewMin ? NewMin : Nearest(VrnDspANThumbValue(ThumbX, NewMin, Max, Left, Width));
    Min = NewMin;
    UpdateValueText();
}

void VrnDspANComptBaseIntSliderClass::SetMax(int NewMax)
{
    // Here too the thumb stays and the value follows: from the middle of 0..10, a new maximum of
    // 30 turns 5 into 15.
    Value = NewMax == Min ? Min : Nearest(VrnDspANThumbValue(ThumbX, Min, NewMax, Left, Width));
    Max = NewMax;
    UpdateValueText();
}

void VrnDspANComptBaseIntSliderClass::UpdateValueText()
{
    SetValueText(Printed("%d", Value));
}

VrnDspANCompBaseRealSliderClass::VrnDspANCompBaseRealSliderClass(double NewValue, double NewMin,
                                                                 double NewMax, double LeftAt,
                                                                 double TopAt, int Command,
                                                                 int Digits)
    : VrnDspANCompBaseSliderClass(LeftAt, TopAt, Command),
      Precision(std::min(Digits, kVrnDspANMaxPrecision)), Min(NewMin), Max(NewMax)
{
    // Precision is already set by the initialiser list, as the text built next depends on it.
    Value = std::max(std::min(NewValue, Max), Min);
    UpdateValueText();
    PlaceThumb();
}

VrnDspANComponentClass *VrnDspANCompBaseRealSliderClass::Clone() const
{
    return new VrnDspANCompBaseRealSliderClass(*this);
}

void VrnDspANCompBaseRealSliderClass::PlaceThumb()
{
    ThumbX = VrnDspANThumbX(Value, Min, Max, Left, Width);
}

void VrnDspANCompBaseRealSliderClass::ValueFromThumb()
{
    // Unlike the integer slider, the value is not rounded, so it can carry more digits than the
    // text shows.
    Value = Max == Min ? Min : VrnDspANThumbValue(ThumbX, Min, Max, Left, Width);
}

void VrnDspANCompBaseRealSliderClass::SetValue(double NewValue, bool Widen)
{
    if (!Widen) {
        Value = std::max(std::min(NewValue, Max), Min);
    } else {
        if (NewValue < Min)
            Min = NewValue - 10.0;
        else if (NewValue > Max)
            Max = NewValue + 10.0;
        Value = NewValue;
    }
    UpdateValueText();
    PlaceThumb();
}

void VrnDspANCompBaseRealSliderClass::SetMin(double NewMin)
{
    // As with the integer slider, the thumb keeps its place and the value is read again for the
    // new range, here without rounding.
    Value = Max == NewMin ? NewMin : VrnDspANThumbValue(ThumbX, NewMin, Max, Left, Width);
    Min = NewMin;
    UpdateValueText();
}

void VrnDspANCompBaseRealSliderClass::SetMax(double NewMax)
{
    Value = NewMax == Min ? Min : VrnDspANThumbValue(ThumbX, Min, NewMax, Left, Width);
    Max = NewMax;
    UpdateValueText();
}

void VrnDspANCompBaseRealSliderClass::SetPrecision(int Digits)
{
    Precision = std::min(Digits, kVrnDspANMaxPrecision);
}

void VrnDspANCompBaseRealSliderClass::UpdateValueText()
{
    // Rounds the text only: 2.34567 with a precision of 2 shows 2.35 while Value stays as it is.
    SetValueText(Printed("%.*f", Precision, Value));
}

// ---- vectors

template <class Slider>
VrnDspANVectorBase<Slider>::VrnDspANVectorBase(const VrnDspANVectorBase &Other)
    : VrnDspANComponentClass(Other), SliderCount(Other.SliderCount), Uniform(Other.Uniform)
{
    // Each slider is cloned, so the copy owns its sliders and can be dragged on its own. The cast
    // holds because a slider's Clone returns its own type, and BuildSliders has filled the first
    // SliderCount entries.
    for (uint32_t i = 0; i < SliderCount; i++)
        Sliders[i].reset(static_cast<Slider *>(Other.Sliders[i]->Clone()));
}

template <class Slider>
template <class Make>
void VrnDspANVectorBase<Slider>::BuildSliders(int Count, Make MakeSlider)
{
    SliderCount = static_cast<uint32_t>(std::clamp(Count, 0, 3));
    if (SliderCount == 0) {
        BodyHeight = (Count + 1) * 10.0;
        Bottom = Top - BodyHeight;
        return;
    }
    // The first slider has to exist before the others can be placed, as the spacing is measured
    // from its value text.
    Sliders[0].reset(MakeSlider(0, Left + 5.0, Top - 10.0));
    const double h = BoxExtent(Sliders[0]->ValueTextBox, 1);
    // One step covers a slider's body, the gap of 5 and its text; a margin of 10 is added above
    // each slider and below the last. With a step of 30, three sliders start 10, 50 and 90 below
    // Top and the box is 3 * 30 + 4 * 10 = 130 high.
    const double step = Rounded(h) + static_cast<int>(Sliders[0]->BodyHeight) + 5;
    for (uint32_t i = 1; i < SliderCount; i++)
        Sliders[i].reset(MakeSlider(static_cast<int>(i), Left + 5.0, Top - i * step - (i + 1) * 10.0));
    BodyHeight = SliderCount * step + (std::min(Count, 3) + 1) * 10.0;
    Bottom = Top - BodyHeight;
}

template <class Slider> Slider *VrnDspANVectorBase<Slider>::SliderAt(int Index) const
{
    // HoveredItem may itself be -1 when no slider is under the mouse; the range check then gives
    // null, which the callers test for.
    if (Index == -1)
        Index = HoveredItem;
    if (Index < 0 || Index >= static_cast<int>(SliderCount))
        return nullptr;
    return Sliders[static_cast<size_t>(Index)].get();
}

template <class Slider> void VrnDspANVectorBase<Slider>::DragBy(double Dx)
{
    // In uniform mode all sliders get the same mouse movement, but each turns it into a value
    // through its own range, so their values may still differ.
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->DragBy(Dx);
    } else if (Slider *slider = SliderAt(-1)) {
        slider->DragBy(Dx);
    }
}

template <class Slider> void VrnDspANVectorBase<Slider>::HitTest(double X, double Y, double)
{
    int hit = -1;
    // Edges count as inside and the first match ends the search. Only the slider body is tested,
    // not the value text below it.
    for (uint32_t i = 0; i < SliderCount && hit < 0; i++) {
        const Slider &slider = *Sliders[i];
        if (slider.Left <= X && X <= slider.Right && slider.Bottom <= Y && Y <= slider.Top)
            hit = static_cast<int>(i);
    }
    if (hit != HoveredItem) {
        HoveredItem = hit;
        // In uniform mode the highlight does not depend on which slider is hovered, so a change
        // needs no redraw. HoveredItem is updated all the same.
        if (!Uniform)
            RedrawNeeded = 1;
    }
}

template <class Slider> void VrnDspANVectorBase<Slider>::Move(double Dx, double Dy)
{
    VrnDspANComponentClass::Move(Dx, Dy);
    // The sliders hold absolute positions and would stay behind if only the box moved.
    for (uint32_t i = 0; i < SliderCount; i++)
        Sliders[i]->Move(Dx, Dy);
}

template <class Slider> void VrnDspANVectorBase<Slider>::Draw(VrnDspANPainter &Painter)
{
    VrnDspANComponentClass::Draw(Painter);
    for (uint32_t i = 0; i < SliderCount; i++)
        Sliders[i]->Draw(Painter);
    RedrawNeeded = 0;
}

template <class Slider> void VrnDspANVectorBase<Slider>::SetSelected(bool On)
{
    // Dropping the selection also forgets the hovered slider. The loop then sets all sliders
    // alike, selected only in uniform mode, and must run before the last step, which highlights
    // just the hovered one.
    Selected = On ? 1 : 0;
    if (!On)
        HoveredItem = -1;
    for (uint32_t i = 0; i < SliderCount; i++)
        Sliders[i]->SetSelected(Uniform && On);
    if (!Uniform && On)
        if (Slider *slider = SliderAt(-1))
            slider->SetSelected(true);
}

// The template's member bodies are in this source file, so other files can link to them only
// through these two instantiations. BuildSliders, a template itself, is not covered by them and is
// instantiated by the constructors below.
template class VrnDspANVectorBase<VrnDspANCompBaseRealSliderClass>;
template class VrnDspANVectorBase<VrnDspANComptBaseIntSliderClass>;

VrnDspANComponentVecClass::VrnDspANComponentVecClass(const VrnDspANSliderInit *Values, double X,
                                                     double Y, int Command, int Count,
                                                     const int *Precisions)
    : VrnDspANVectorBase(X, Y, Command, kVrnDspANKindRealVector, kVectorWidth,
                         Count <= 1 ? "Real Slider" : "Vector", 1, 3.0,
                         VrnDspANColourOf(Count <= 1 ? AN_COMP_REAL_COLOR : AN_COMP_VEC_COLOR),
                         nullptr, -1)
{
    WireColour = BodyColour;
    // The callback runs only for the sliders really built, so a Values or Precisions array needs
    // at most three entries. Without Values a slider gets the range 0..0, with its thumb at the
    // left end.
    BuildSliders(Count, [&](int I, double SliderLeft, double SliderTop) {
        const VrnDspANSliderInit init = Values != nullptr ? Values[I] : VrnDspANSliderInit{};
        return new VrnDspANCompBaseRealSliderClass(init.Value, init.Min, init.Max, SliderLeft,
                                                   SliderTop, Command,
                                                   Precisions != nullptr ? Precisions[I] : 4);
    });
}

VrnDspANComponentClass *VrnDspANComponentVecClass::Clone() const
{
    return new VrnDspANComponentVecClass(*this);
}

// Index counts only outside uniform mode, where -1 means the hovered slider and an index without a
// slider changes nothing. Widening is decided by each slider against its own range.
void VrnDspANComponentVecClass::SetValue(double Value, int Index, bool Widen)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetValue(Value, Widen);
    } else if (VrnDspANCompBaseRealSliderClass *slider = SliderAt(Index)) {
        slider->SetValue(Value, Widen);
    }
}

// There is no index here: outside uniform mode the hovered slider is changed, and nothing happens
// when there is none.
void VrnDspANComponentVecClass::SetMin(double Value)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetMin(Value);
    } else if (VrnDspANCompBaseRealSliderClass *slider = SliderAt(-1)) {
        slider->SetMin(Value);
    }
}

void VrnDspANComponentVecClass::SetMax(double Value)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetMax(Value);
    } else if (VrnDspANCompBaseRealSliderClass *slider = SliderAt(-1)) {
        slider->SetMax(Value);
    }
}

void VrnDspANComponentVecClass::SetPrecision(int Digits)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetPrecision(Digits);
    } else if (VrnDspANCompBaseRealSliderClass *slider = SliderAt(-1)) {
        slider->SetPrecision(Digits);
    }
    RerouteOutputs();
}

int VrnDspANComponentVecClass::GetPrecision(int Index) const
{
    const VrnDspANCompBaseRealSliderClass *slider = SliderAt(Index);
    // -1 tells the caller that no slider matches the index.
    return slider != nullptr ? slider->Precision : -1;
}

VrnDspANComponentIntVecClass::VrnDspANComponentIntVecClass(const VrnDspANSliderInit *Values,
                                                           double X, double Y, int Command,
                                                           int Count)
    : VrnDspANVectorBase(X, Y, Command, kVrnDspANKindIntVector, kVectorWidth,
                         Count <= 1 ? "Int Slider" : "Vector", 1, 3.0,
                         VrnDspANColourOf(AN_COMP_INT_COLOR), nullptr, -1)
{
    WireColour = BodyColour;
    BuildSliders(Count, [&](int I, double SliderLeft, double SliderTop) {
        const VrnDspANSliderInit init = Values != nullptr ? Values[I] : VrnDspANSliderInit{};
        // The casts drop the fraction towards zero before the slider sees the numbers: 2.9 becomes
        // 2 and -2.9 becomes -2.
        return new VrnDspANComptBaseIntSliderClass(
            static_cast<int>(init.Value), static_cast<int>(init.Min), static_cast<int>(init.Max),
            SliderLeft, SliderTop, Command);
    });
}

VrnDspANComponentClass *VrnDspANComponentIntVecClass::Clone() const
{
    return new VrnDspANComponentIntVecClass(*this);
}

void VrnDspANComponentIntVecClass::SetValue(int Value, int Index, bool Widen)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetValue(Value, Widen);
    } else if (VrnDspANComptBaseIntSliderClass *slider = SliderAt(Index)) {
        slider->SetValue(Value, Widen);
    }
}

void VrnDspANComponentIntVecClass::SetMin(int Value)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetMin(Value);
    } else if (VrnDspANComptBaseIntSliderClass *slider = SliderAt(-1)) {
        slider->SetMin(Value);
    }
}

void VrnDspANComponentIntVecClass::SetMax(int Value)
{
    if (Uniform) {
        for (uint32_t i = 0; i < SliderCount; i++)
            Sliders[i]->SetMax(Value);
    } else if (VrnDspANComptBaseIntSliderClass *slider = SliderAt(-1)) {
        slider->SetMax(Value);
    }
}

int VrnDspANComponentIntVecClass::GetValue(int Index) const
{
    const VrnDspANComptBaseIntSliderClass *slider = SliderAt(Index);
    // The 0 for a missing slider cannot be told from a slider standing at 0; a caller that needs
    // the difference can check SliderAt.
    return slider != nullptr ? slider->Value : 0;
}

// ---- check box

VrnDspANComponentCheckBoxClass::VrnDspANComponentCheckBoxClass(int IsChecked, double X, double Y,
                                                               int Command)
    : VrnDspANComponentClass(X, Y, Command, kVrnDspANKindCheckBox, kVectorWidth, "Check Box", 1,
                             2.0, VrnDspANColourOf(AN_COMP_CB_COLOR), nullptr, -1),
      Checked(IsChecked)
{
    WireColour = BodyColour;
}

VrnDspANComponentClass *VrnDspANComponentCheckBoxClass::Clone() const
{
    return new VrnDspANComponentCheckBoxClass(*this);
}

void VrnDspANComponentCheckBoxClass::Draw(VrnDspANPainter &Painter)
{
    VrnDspANComponentClass::Draw(Painter);
    const int height = static_cast<int>(BodyHeight);
    // Integer division on purpose of whole coordinates: a is the margin above and below a square
    // of 14. A height of 24 gives 5 and a square 14 high; 25 also gives 5, and the square becomes
    // 15 high.
    const double a = (height - 14) / 2;
    const double c = Left + Width / 2.0;
    const double grey = VrnDspANColourOf(AN_COMP_THUMB_VALUE_COLOR).Red;
    const VrnDspANColour colour{grey, grey, grey};
    Painter.Polygon({{c - 7, Top - a}, {c + 7, Top - a}, {c + 7, Bottom + a}, {c - 7, Bottom + a}},
                    colour, VrnDspANPainter::Shape::Loop, 2.0);
    // The tick is an open line from the left at mid height, down to 3 above the square's lower
    // edge, then up to 3 below its upper right corner.
    if (Checked != 0)
        Painter.Polygon({{c - 5, Top - height / 2}, {c, Bottom + a + 3}, {c + 5, Top - a - 3}},
                        colour, VrnDspANPainter::Shape::Strip, 2.0);
}
