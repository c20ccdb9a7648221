// The number sources: a check box, and real and integer vectors made of one
// to three sliders. A slider maps its value to a thumb that travels the box
// width less 10; dragging the thumb sets the value (a real thumb moves a
// tenth of the mouse movement). Sliders live inside their vector only.
#ifndef VRN_DSP_AN_NUMERIC_H
#define VRN_DSP_AN_NUMERIC_H

#include <array>
#include <memory>
#include <string>

#include "VrnDspANComponent.h"

// Digits a real slider shows at most: a longer text would not fit the box.
inline constexpr int kVrnDspANMaxPrecision = 15;

// The thumb's left edge for Value on a slider from Left, Width wide; at
// Left when the range is empty.
double VrnDspANThumbX(double Value, double Min, double Max, double Left, double Width);
// The value at thumb position X (unrounded).
double VrnDspANThumbValue(double X, double Min, double Max, double Left, double Width);

class VrnDspANCompBaseSliderClass : public VrnDspANComponentClass
{
  public:
    VrnDspANCompBaseSliderClass(double Left, double Top, int CommandId);
    VrnDspANCompBaseSliderClass(const VrnDspANCompBaseSliderClass &Other);
    ~VrnDspANCompBaseSliderClass() override;
    void DragBy(double Dx) override;
    void Move(double Dx, double Dy) override;
    void Draw(VrnDspANPainter &Painter) override;
    virtual void UpdateValueText() = 0;
    // The value from the thumb position.
    virtual void ValueFromThumb() = 0;
    virtual double ThumbStep() const = 0;
    double ThumbX = 0.0;
    VPObjectStruct *ValueText = nullptr; // owned
    GMBBBboxStruct ValueTextBox{};
    std::string ValueString; // the characters ValueText outlines

  protected:
    void SetValueText(const std::string &Text);
};

class VrnDspANComptBaseIntSliderClass : public VrnDspANCompBaseSliderClass
{
  public:
    VrnDspANComptBaseIntSliderClass(int Value, int Min, int Max, double Left, double Top,
                                    int CommandId);
    VrnDspANComponentClass *Clone() const override;
    void SetValue(int NewValue, bool Widen);
    void SetMin(int NewMin);
    void SetMax(int NewMax);
    void UpdateValueText() override;
    void ValueFromThumb() override;
    double ThumbStep() const override { return 1.0; }
    void PlaceThumb();
    int Value = 0, Min = 0, Max = 0;
};

class VrnDspANCompBaseRealSliderClass : public VrnDspANCompBaseSliderClass
{
  public:
    VrnDspANCompBaseRealSliderClass(double Value, double Min, double Max, double Left, double Top,
                                    int CommandId, int Precision);
    VrnDspANComponentClass *Clone() const override;
    void SetValue(double NewValue, bool Widen);
    void SetMin(double NewMin);
    void SetMax(double NewMax);
    void SetPrecision(int Digits);
    void UpdateValueText() override;
    void ValueFromThumb() override;
    double ThumbStep() const override { return 0.1; }
    void PlaceThumb();
    int Precision = 4;
    double Value = 0.0, Min = 0.0, Max = 0.0;
};

struct VrnDspANSliderInit {
    double Value = 0.0, Min = 0.0, Max = 0.0;
};

// What the two vectors share: up to three sliders and the uniform mode.
template <class Slider> class VrnDspANVectorBase : public VrnDspANComponentClass
{
  public:
    using VrnDspANComponentClass::VrnDspANComponentClass;
    VrnDspANVectorBase(const VrnDspANVectorBase &Other);
    void DragBy(double Dx) override;
    void HitTest(double X, double Y, double Tolerance) override;
    void Move(double Dx, double Dy) override;
    int GetDimension() const override { return static_cast<int>(SliderCount); }
    void Draw(VrnDspANPainter &Painter) override;
    void SetSelected(bool On) override;
    // The slider Index names (-1: the hovered one), or null.
    Slider *SliderAt(int Index) const;
    uint32_t SliderCount = 0;
    std::array<std::unique_ptr<Slider>, 3> Sliders;
    uint8_t Uniform = 0;

  protected:
    // Builds the sliders below the title and sizes the box around them.
    template <class Make> void BuildSliders(int Count, Make MakeSlider);
};

class VrnDspANComponentVecClass : public VrnDspANVectorBase<VrnDspANCompBaseRealSliderClass>
{
  public:
    // Count values (at most 3), one precision each (4 when Precisions is null).
    VrnDspANComponentVecClass(const VrnDspANSliderInit *Values, double X, double Y, int CommandId,
                              int Count, const int *Precisions = nullptr);
    VrnDspANComponentClass *Clone() const override;
    void SetValue(double Value, int Index, bool Widen);
    void SetMin(double Value);
    void SetMax(double Value);
    void SetPrecision(int Digits);
    int GetPrecision(int Index) const;
};

class VrnDspANComponentIntVecClass : public VrnDspANVectorBase<VrnDspANComptBaseIntSliderClass>
{
  public:
    VrnDspANComponentIntVecClass(const VrnDspANSliderInit *Values, double X, double Y,
                                 int CommandId, int Count);
    VrnDspANComponentClass *Clone() const override;
    void SetValue(int Value, int Index, bool Widen);
    void SetMin(int Value);
    void SetMax(int Value);
    int GetValue(int Index) const;
};

class VrnDspANComponentCheckBoxClass : public VrnDspANComponentClass
{
  public:
    VrnDspANComponentCheckBoxClass(int Checked, double X, double Y, int CommandId);
    VrnDspANComponentClass *Clone() const override;
    void Draw(VrnDspANPainter &Painter) override;
    int Checked = 0;
};

#endif
