/*
 * Gives the boxes of the graph their common behaviour: layout of body, title and ports, drawing,
 * port picking, and the wires between them. A wire is recorded at both ends, as Source and curve
 * in the receiving input and as an entry in the source's Targets, and the connecting and
 * disconnecting methods keep the two in step. Data runs from a source to its targets through
 * ExecuteTargets, while hiding and collecting a graph go the other way, from a box to its sources.
 * The y axis points up, so Bottom lies below Top, and a moved box rebuilds the curves on both its
 * sides.
 */
#include "VrnDspANComponent.h"

#include <algorithm>
#include <cmath>

#include "VrnDspANServices.h"
#include "cagd.h"
#include "vp.h"

namespace
{

constexpr int kMaxTitleCharacters = 17;
constexpr double kTitleSize = 10.0;
constexpr double kTitleSpacing = 0.15;
constexpr double kLabelSize = 9.0;
constexpr double kIconWidth = 45.0;
constexpr double kIconBoxHeight = 50.0;
constexpr double kPortPick = 15.0;

void EmptyBox(GMBBBboxStruct &Box)
{
    Box = GMBBBboxStruct{};
    Box.Dim = 3;
}

} // namespace

// An input owns its curve and its label geometry; Source is only a reference and is left alone.
VrnDspANInputStruct::~VrnDspANInputStruct()
{
    VPFreeObject(Wire);
    VPFreeObject(Label);
}

// Keeps one entry per component and no index twice: adding (C, 0), (C, 2) and (C, 0) leaves C with
// {0, 2}. Entries and indices stay in the order they were first added.
void VrnDspANTargetList::Add(VrnDspANComponentClass *Component, unsigned Index)
{
    for (VrnDspANTargetStruct &entry : Entries)
        if (entry.Component == Component) {
            if (std::find(entry.InputIndices.begin(), entry.InputIndices.end(), Index) ==
                entry.InputIndices.end())
                entry.InputIndices.push_back(Index);
            return;
        }
    Entries.push_back({Component, {Index}});
}

void VrnDspANTargetList::Remove(VrnDspANComponentClass *Component, unsigned Index)
{
    for (auto entry = Entries.begin(); entry != Entries.end(); ++entry) {
        if (entry->Component != Component)
            continue;
        auto at = std::find(entry->InputIndices.begin(), entry->InputIndices.end(), Index);
        if (at != entry->InputIndices.end())
            entry->InputIndices.erase(at);
        // An entry without indices goes away, so an empty list means that the component feeds
        // nothing, which VrnDspANCanMakeAntFunction relies on. Erasing invalidates the iterator,
        // but the loop ends right after, as a component has only one entry.
        if (entry->InputIndices.empty())
            Entries.erase(entry);
        return;
    }
}

const VrnDspANTargetStruct *VrnDspANTargetList::Find(const VrnDspANComponentClass *Component) const
{
    for (const VrnDspANTargetStruct &entry : Entries)
        if (entry.Component == Component)
            return &entry;
    return nullptr;
}

// Brightens by half and stops at 1.0: 0.5 becomes 0.75, while 0.8 would be 1.2 and becomes 1.0.
// Black stays black.
VrnDspANColour VrnDspANHighlightOf(const VrnDspANColour &Colour)
{
    return {std::min(1.5 * Colour.Red, 1.0), std::min(1.5 * Colour.Green, 1.0),
            std::min(1.5 * Colour.Blue, 1.0)};
}

// An inverted box, with its maximum below its minimum, counts as having no extent.
double VrnDspANComponentClass::BoxExtent(const GMBBBboxStruct &Box, int Axis)
{
    const double extent = Box.Max[Axis] - Box.Min[Axis];
    return extent > 0.0 ? extent : 0.0;
}

VrnDspANComponentClass::VrnDspANComponentClass(double LeftAt, double TopAt, int Command,
                                               int ComponentKind, double BoxWidth,
                                               const char *TitleText, int Outputs,
                                               double WireLineWidth, const VrnDspANColour &Body,
                                               const char *const *IconXpm, int Key)
    : Left(LeftAt), Top(TopAt), Width(BoxWidth), CommandId(Command), Kind(ComponentKind),
      NumOutputs(Outputs), Icon(IconXpm), IconKey(Key), WireWidth(WireLineWidth),
      BodyColour(Body)
{
    EmptyBox(TitleBox);
    HighlightColour = VrnDspANHighlightOf(Body);
    WireColour = VrnDspANColourOf(AN_COMP_TEXT_COLOR);
    // There are no inputs yet, so this gives the smallest box; each AddInput lays it out again.
    UpdateLayout();
    if (Icon != nullptr)
        Width += kIconWidth;
    Right = Left + Width;
    // SetTitle shortens the text to the box's width, so the icon's share must already be in Width.
    SetTitle(TitleText);
    if (Kind == kVrnDspANKindFunction || Kind == kVrnDspANKindAntFunction ||
        Kind == kVrnDspANKindObjSelection)
        OutputColour = VrnDspANColourOf(AN_COMP_OBJ_SELECTION_COLOR);
    else if (Kind >= kVrnDspANKindRealVector && Kind <= kVrnDspANKindSelection)
        OutputColour = BodyColour;
    else
        OutputColour = VrnDspANColourOf(AN_COMP_TEXT_COLOR);
}

// The copy starts unconnected: its inputs get colours and labels but no wires, and it has no
// targets. The title geometry is duplicated because each component frees its own.
VrnDspANComponentClass::VrnDspANComponentClass(const VrnDspANComponentClass &Other)
    : Left(Other.Left), Top(Other.Top), Right(Other.Right), Bottom(Other.Bottom),
      Width(Other.Width), CommandId(Other.CommandId), OutputColour(Other.OutputColour),
      Visible(Other.Visible), HighlightColour(Other.HighlightColour),
      WireColour(Other.WireColour), BodyHeight(Other.BodyHeight), Kind(Other.Kind),
      NumOutputs(Other.NumOutputs), Title(Other.Title), ShownTitle(Other.ShownTitle),
      HasTitle(Other.HasTitle),
      Icon(Other.Icon), IconKey(Other.IconKey), TitleBox(Other.TitleBox),
      TitleGeometry(Other.TitleGeometry != nullptr
                        ? VPCopyObject(nullptr, Other.TitleGeometry, false)
                        : nullptr),
      InputOffset(Other.InputOffset), WireWidth(Other.WireWidth), BodyColour(Other.BodyColour)
{
    for (const auto &input : Other.Inputs)
        AddInputCopy(*input);
    // AddInput re-laid the box out; the copy keeps the original's geometry.
    InputOffset = Other.InputOffset;
    BodyHeight = Other.BodyHeight;
    Bottom = Other.Bottom;
}

VrnDspANComponentClass::~VrnDspANComponentClass()
{
    // The receivers drop their references to this component first, then its sources drop theirs,
    // so no other box is left pointing at it.
    DisconnectAllTargets();
    for (int i = 0; i < NumInputs; i++)
        if (Inputs[static_cast<size_t>(i)]->Source != nullptr)
            DisconnectInput(i);
    VPFreeObject(TitleGeometry);
    TitleGeometry = nullptr;
}

const char *VrnDspANComponentClass::GetKindName() const
{
    switch (Kind) {
    case kVrnDspANKindBase:
        return "Base";
    case kVrnDspANKindFunction:
        return "Function";
    case kVrnDspANKindAntFunction:
        return "ANFunction";
    case kVrnDspANKindRealVector:
        // The same kind covers single numbers and vectors; only the dimension tells them apart.
        return GetDimension() == 1 ? "Numeric" : "Vector";
    case kVrnDspANKindIntVector:
        return "Integer Vector";
    case kVrnDspANKindCheckBox:
        return "CheckBox";
    case kVrnDspANKindFileName:
        return "File Name";
    case kVrnDspANKindFontName:
        return "Font Name";
    case kVrnDspANKindString:
        return "String";
    case kVrnDspANKindUniString:
        return "UniString";
    case kVrnDspANKindSelection:
        return "Selection";
    case kVrnDspANKindObjSelection:
        return "Object Selection";
    default:
        return "Unknown";
    }
}

void VrnDspANComponentClass::SetTitle(const char *Text)
{
    if (Text == nullptr) {
        Title.clear();
        ShownTitle.clear();
        HasTitle = false;
        return;
    }
    // Title keeps the full text, while ShownTitle is the shortened one that is drawn.
    Title = Text;
    HasTitle = true;
    std::string shown = Title.substr(0, kMaxTitleCharacters);
    // The longest prefix of at most 17 characters whose rounded width fits
    // Width + 20; the last geometry built is the one kept.
    for (;;) {
        VPFreeObject(TitleGeometry);
        TitleGeometry =
            VrnDspANGetServices().MakeTextGeometry(shown.c_str(), kTitleSize, kTitleSpacing);
        EmptyBox(TitleBox);
        if (TitleGeometry != nullptr)
            GMBBComputeBboxObject(TitleGeometry, &TitleBox, false);
        const double width = TitleWidth();
        // The width is rounded before comparing: in a box 60 wide, 80.4 counts as 80 and fits,
        // 80.5 counts as 81 and loses a character. The test for an empty text ends the loop when
        // nothing is left to remove.
        if (shown.empty() || static_cast<int>(width + 0.5) <= Width + 20.0)
            break;
        shown.pop_back();
    }
    ShownTitle = shown;
}

// Ports are 20 apart. Three inputs without an icon give 24 + 24 + 16 = 64, with ports 12, 32 and
// 52 below Top. An icon needs at least 50: two inputs would give 44, so the height is raised to 50
// and the offset becomes (50 - 28) / 2 = 11, which puts the ports at 15 and 35, centred again.
// Left, Right and Width are not touched.
void VrnDspANComponentClass::UpdateLayout()
{
    InputOffset = 8.0;
    const int n = NumInputs;
    double height = n <= 1 ? 24.0 : (n - 1) * 12.0 + n * 8.0 + 16.0;
    if (Icon != nullptr && height < kIconBoxHeight) {
        InputOffset = (kIconBoxHeight - (20.0 * n - 12.0)) / 2.0;
        height = kIconBoxHeight;
    }
    Bottom = Top - height;
    BodyHeight = height;
}

std::vector<double> VrnDspANComponentClass::GetInputPortYs() const
{
    std::vector<double> ys(static_cast<size_t>(NumInputs));
    // InputPoint uses the same formula; the two must agree, or wires would end beside the circles
    // drawn for the ports.
    for (int i = 0; i < NumInputs; i++)
        ys[static_cast<size_t>(i)] = Top - (20.0 * i + 4.0 + InputOffset);
    return ys;
}

// Each new input lays the box out again and can shift earlier ports: with an icon, going from two
// inputs to three moves port 0 from 15 to 12 below Top. Curves already attached are not rebuilt
// here, so add inputs before wiring.
void VrnDspANComponentClass::AddInput(const VrnDspANColour &Colour, const char *LabelText)
{
    auto input = std::make_unique<VrnDspANInputStruct>();
    input->Colour = Colour;
    if (LabelText != nullptr) {
        input->Label = VrnDspANGetServices().MakeTextGeometry(LabelText, kLabelSize, 0.0);
        input->LabelText = LabelText;
    }
    Inputs.push_back(std::move(input));
    NumInputs++;
    UpdateLayout();
}

// Takes the colour and a label of its own from Other, but neither its source nor its wire.
void VrnDspANComponentClass::AddInputCopy(const VrnDspANInputStruct &Other)
{
    auto input = std::make_unique<VrnDspANInputStruct>();
    input->Colour = Other.Colour;
    if (Other.Label != nullptr)
        input->Label = VPCopyObject(nullptr, Other.Label, false);
    input->LabelText = Other.LabelText;
    Inputs.push_back(std::move(input));
    NumInputs++;
    UpdateLayout();
}

// Stores the pointer only, so the array must live as long as the component uses it. Each call with
// a picture widens the box by 45, so it is meant for a box that has none yet.
void VrnDspANComponentClass::SetIcon(const char *const *Xpm)
{
    Icon = Xpm;
    UpdateLayout();
    if (Xpm != nullptr)
        Width += kIconWidth;
    Right = Left + Width;
}

bool VrnDspANComponentClass::IsInputWired(int Index) const
{
    return Index >= 0 && Index < NumInputs && Inputs[static_cast<size_t>(Index)]->Wire != nullptr;
}

// The recursion goes upstream, to whatever feeds this box; its targets keep their state.
void VrnDspANComponentClass::SetVisibleRecursive(bool On, bool Recursive)
{
    Visible = On ? 1 : 0;
    if (Recursive)
        for (const auto &input : Inputs)
            if (input->Source != nullptr)
                input->Source->SetVisibleRecursive(On, true);
}

// Sources are listed before the box they feed, and each box once. If A feeds B and both feed C,
// calling it on C gives A, B, C. The list is appended to, not cleared, and the graph must have no
// cycle.
void VrnDspANComponentClass::CollectSubGraph(std::vector<VrnDspANComponentClass *> &List)
{
    for (const auto &input : Inputs)
        if (input->Source != nullptr)
            input->Source->CollectSubGraph(List);
    if (std::find(List.begin(), List.end(), this) == List.end())
        List.push_back(this);
}

// A plain box has no items inside to point at, so the hovered item is simply reset.
void VrnDspANComponentClass::HitTest(double, double, double)
{
    HoveredItem = -1;
}

void VrnDspANComponentClass::Move(double Dx, double Dy)
{
    Left += Dx;
    Right += Dx;
    Top += Dy;
    Bottom += Dy;
    // Wire curves hold absolute coordinates and must be rebuilt once the edges have moved. Title
    // and labels need nothing, since Draw places them from the edges.
    for (int i = 0; i < NumInputs; i++)
        RerouteInput(i);
    RerouteOutputs();
}

std::string VrnDspANComponentClass::GetToolTip() const
{
    if (HoverPart == 1)
        return Description;
    if (HoverPart == 2)
        return InputsHelp;
    return std::string();
}

VrnDspANPoint2 VrnDspANComponentClass::OutputPoint() const
{
    // The 4 units are the radius of the resting port circle, so a wire starts at its outer rim;
    // InputPoint does the same on the left.
    return {Right + 4.0, (Top + Bottom) / 2.0};
}

VrnDspANPoint2 VrnDspANComponentClass::InputPoint(int Index) const
{
    return {Left - 4.0, Top - (20.0 * Index + 4.0 + InputOffset)};
}

// Each wire is drawn by the box that receives it, in the colour and width of its source. The wire
// of a hidden source is left out, while this box's own Visible is not looked at.
void VrnDspANComponentClass::DrawInputWires(VrnDspANPainter &Painter) const
{
    for (const auto &input : Inputs)
        if (input->Wire != nullptr && input->Source != nullptr && input->Source->Visible)
            Painter.GeometryAt(input->Wire, 0.0, 0.0, input->Source->WireColour,
                               input->Source->WireWidth);
}

// The order of drawing matters: the body goes over the port circles and hides their inner halves,
// and labels, title and picture go on top of the body.
void VrnDspANComponentClass::Draw(VrnDspANPainter &Painter)
{
    const std::vector<double> ys = GetInputPortYs();
    for (int i = 0; i < NumInputs; i++) {
        const VrnDspANInputStruct &input = *Inputs[static_cast<size_t>(i)];
        Painter.Circle(Left, ys[static_cast<size_t>(i)], input.Highlighted ? 6.0 : 4.0,
                       input.Colour, input.Highlighted != 0);
    }
    if (NumOutputs >= 1)
        Painter.Circle(Right, (Bottom + Top) / 2.0, OutputArmed ? 8.0 : 4.0, OutputColour,
                       OutputArmed != 0);
    VrnDspANColour body = BodyColour;
    if (Selected)
        body = Painter.GroupMode() ? VrnDspANColourOf(AN_COMP_HIGHLIGHT4_COLOR) : HighlightColour;
    // The outline runs round the box with each corner cut off by 4 units.
    Painter.Polygon({{Left + 4, Top},
                     {Left, Top - 4},
                     {Left, Bottom + 4},
                     {Left + 4, Bottom},
                     {Right - 4, Bottom},
                     {Right, Bottom + 4},
                     {Right, Top - 4},
                     {Right - 4, Top}},
                    body, VrnDspANPainter::Shape::Filled, 1.0);
    for (int i = 0; i < NumInputs; i++) {
        const VrnDspANInputStruct &input = *Inputs[static_cast<size_t>(i)];
        if (input.Label != nullptr)
            Painter.Text(input.Label, input.LabelText, Left + 5.0, ys[static_cast<size_t>(i)] - 4.0,
                         kLabelSize, input.Colour, 2.0, false, Width - 10.0);
    }
    // Centres the title by its rounded width: 50.3 becomes 50 and starts 25 left of the middle.
    // The box minimum is subtracted because the geometry need not begin at zero.
    if (TitleGeometry != nullptr)
        Painter.Text(TitleGeometry, ShownTitle,
                     (Left + Right) / 2.0 - static_cast<int>(TitleWidth() + 0.5) / 2 -
                         TitleBox.Min[0],
                     Top + 10.0 - TitleBox.Min[1], kTitleSize,
                     VrnDspANColourOf(AN_COMP_TITLE_COLOR), 2.0, true, Width + 20.0);
    // A key of -1 means that no picture is drawn. The picture is 40 by 40, ends 5 short of the
    // right edge and so fits the 45 units the icon added to Width.
    if (Icon != nullptr && IconKey != -1) {
        const double middle = Top - static_cast<int>(BodyHeight) / 2;
        Painter.Image(Icon, IconKey, VrnDspANColourOf(AN_COMP_RECT_COLOR), Right - 45.0,
                      middle + 20.0, Right - 5.0, middle - 20.0);
    }
}

// ---- wiring

void VrnDspANComponentClass::AddTarget(VrnDspANComponentClass *Target, int Index)
{
    if (Target == nullptr || Index < 0 || Index >= Target->NumInputs)
        return;
    Targets.Add(Target, static_cast<unsigned>(Index));
}

void VrnDspANComponentClass::ConnectInput(int Index, VrnDspANComponentClass *Source,
                                          bool InitSource, bool Run)
{
    // When the wire is refused nothing else happens. Otherwise the order counts: the source is set
    // up for this input before the component runs and reads from it.
    if (!AttachWire(Index, Source))
        return;
    if (InitSource)
        InitInputSource(Index);
    if (Run)
        Execute();
}

bool VrnDspANComponentClass::AttachWire(int Index, VrnDspANComponentClass *Source)
{
    if (Source == nullptr || Index < 0 || Index >= NumInputs)
        return false;
    VrnDspANInputStruct &input = *Inputs[static_cast<size_t>(Index)];
    // An input takes one source. To replace it, call DisconnectInput first; until then the old
    // wire stays and false is returned.
    if (input.Source != nullptr)
        return false;
    VPFreeObject(input.Wire);
    input.Wire = VrnDspANMakeWire(Source->OutputPoint(), InputPoint(Index));
    input.Source = Source;
    input.Highlighted = 1;
    // This records the other end of the wire; without it the source would neither run this
    // component nor clear the input when it is deleted.
    Source->AddTarget(this, Index);
    return true;
}

void VrnDspANComponentClass::DisconnectInput(int Index)
{
    if (Index < 0 || Index >= NumInputs)
        return;
    VrnDspANComponentClass *source = Inputs[static_cast<size_t>(Index)]->Source;
    if (source == nullptr)
        return;
    // Both ends are undone here. ClearInput alone leaves the entry in the source's Targets.
    source->Targets.Remove(this, static_cast<unsigned>(Index));
    ClearInput(Index);
}

// Clears only the receiving end, so the caller has to deal with the source's list.
void VrnDspANComponentClass::ClearInput(int Index)
{
    if (Index < 0 || Index >= NumInputs)
        return;
    VrnDspANInputStruct &input = *Inputs[static_cast<size_t>(Index)];
    VPFreeObject(input.Wire);
    input.Wire = nullptr;
    input.Source = nullptr;
    input.Highlighted = 0;
}

void VrnDspANComponentClass::DisconnectAllTargets()
{
    // ClearInput is used instead of DisconnectInput, which would remove entries from Targets while
    // this loop walks it. The list is emptied in one go afterwards.
    for (const VrnDspANTargetStruct &entry : Targets.Entries)
        for (unsigned index : entry.InputIndices)
            entry.Component->ClearInput(static_cast<int>(index));
    Targets.Clear();
    OutputArmed = 0;
}

// Frees the old curve and makes a new one between the present end points; an input without a wire
// is left as it is.
void VrnDspANComponentClass::RerouteInput(int Index)
{
    if (Index < 0 || Index >= NumInputs)
        return;
    VrnDspANInputStruct &input = *Inputs[static_cast<size_t>(Index)];
    if (input.Wire == nullptr || input.Source == nullptr)
        return;
    VPFreeObject(input.Wire);
    input.Wire = VrnDspANMakeWire(input.Source->OutputPoint(), InputPoint(Index));
}

void VrnDspANComponentClass::RerouteOutputs()
{
    for (const VrnDspANTargetStruct &entry : Targets.Entries)
        for (unsigned index : entry.InputIndices)
            entry.Component->RerouteInput(static_cast<int>(index));
}

// Only X decides whether an edge was hit, with less than 15 units to either side; Y merely picks
// the nearest input, however far it is. In a box narrow enough for both edges to match, the left
// one wins. X and Y of the result are the point where a wire would end.
VrnDspANPortHit VrnDspANComponentClass::HitPort(double X, double Y) const
{
    VrnDspANPortHit hit;
    if (std::fabs(X - Left) < kPortPick) {
        hit.IsInput = true;
        if (NumInputs == 0)
            return hit;
        const std::vector<double> ys = GetInputPortYs();
        int best = 0;
        // With ports 12 and 32 below Top, a point 20 below is 8 from the first and 12 from the
        // second, so index 0 is chosen. On a tie the lower index stays.
        for (int i = 1; i < NumInputs; i++)
            if (std::fabs(ys[static_cast<size_t>(i)] - Y) < std::fabs(ys[static_cast<size_t>(best)] - Y))
                best = i;
        hit.Index = best;
        hit.X = Left - 4.0;
        hit.Y = ys[static_cast<size_t>(best)];
    } else if (std::fabs(X - Right) < kPortPick) {
        hit.IsInput = false;
        hit.Index = 0;
        hit.X = Right + 4.0;
        hit.Y = (Bottom + Top) / 2.0;
    }
    return hit;
}

int VrnDspANComponentClass::CountWiredInputs() const
{
    int count = 0;
    for (const auto &input : Inputs)
        if (input->Source != nullptr)
            count++;
    return count;
}

// A component without inputs counts as fully wired.
bool VrnDspANComponentClass::AllInputsWired() const
{
    return CountWiredInputs() == NumInputs;
}

void VrnDspANComponentClass::ExecuteTargets(bool All)
{
    // A target's run may rewire this component's list: walk a copy.
    std::vector<VrnDspANComponentClass *> targets;
    // A target wired to several inputs has a single entry, so it runs once. The copy holds plain
    // pointers, so a run must not delete a target still waiting in it.
    for (const VrnDspANTargetStruct &entry : Targets.Entries)
        targets.push_back(entry.Component);
    for (VrnDspANComponentClass *target : targets)
        if (All || !target->HasResult())
            target->Execute();
}

// Makes a cubic curve that leaves and arrives horizontally. From (0, 0) to (100, 40) the height
// gives 8, less than the distance of 100, so the bend is 50 and the x values are 0, 50, 50, 100.
// For a steep wire, 10 across and 200 high, the bend stays 40 and the curve swings out on both
// sides. The caller owns the object; null means that no curve could be made.
VPObjectStruct *VrnDspANMakeWire(const VrnDspANPoint2 &From, const VrnDspANPoint2 &To)
{
    double bend = 0.2 * std::fabs(From[1] - To[1]);
    if (bend <= std::fabs(From[0] - To[0]))
        bend = 0.5 * std::fabs(From[0] - To[0]);
    CagdCrvStruct *curve = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    if (curve == nullptr)
        return nullptr;
    const double xs[4] = {From[0], From[0] + bend, To[0] - bend, To[0]};
    const double ys[4] = {From[1], From[1], To[1], To[1]};
    for (int i = 0; i < 4; i++) {
        // Coordinates begin at index 1, as index 0 is for the weights of rational curves, which
        // this point type does not have.
        curve->Points[1][i] = xs[i];
        curve->Points[2][i] = ys[i];
        curve->Points[3][i] = 0.0;
    }
    return VPGenCRVObject(curve);
}
