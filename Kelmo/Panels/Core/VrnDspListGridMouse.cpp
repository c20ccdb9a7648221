// The list grid's mouse editing without the toolkit: selection by Ctrl
// clicks, right drags of numbers and weights, rows named from the object menu.
#include <algorithm>

#include "VrnDspListGridModel.h"
#include "VrnDspSnapping.h"

// Pick is the row the owner is told about: the one just added, or after a removal the last one
// left in Selected. With {1, 4} selected, toggling 4 leaves Pick at 1, and toggling 1 as well
// gives -1, so the owner must expect a negative row here.
void VrnDspListGridModel::ToggleRowSelection(int Row, int Modifiers)
{
    if (Row < 0 || Row >= RowCount())
        return;
    if (Selected.erase(Row) > 0)
        Pick = Selected.empty() ? -1 : *Selected.rbegin();
    else {
        Selected.insert(Row);
        Pick = Row;
    }
    if (Owner != nullptr)
        Owner->SetChangedWidget(Pick, VRN_DSP_LIST_SELECTION_TOGGLED, Modifiers);
}

// Takes down what DragBy works from. DragAt is stored even when the cell is out of range, since
// DragBy checks it again, and WeightDrag is cleared first so that an earlier weight drag does not
// carry over.
void VrnDspListGridModel::BeginDrag(int Row, int Col, bool WeightIndependent)
{
    DragAt[0] = Row;
    DragAt[1] = Col;
    WeightDrag = false;
    const bool pointRows =
        ListKind == VrnDspListKind::ControlPoints || ListKind == VrnDspListKind::Table2D;
    // Only the weight column of a rational point row takes its coordinates along; any other cell
    // is dragged alone.
    if (!pointRows || WeightIndependent || !VrnDspPtTypeRational(Type) || Col != 0 || Row < 0 ||
        Row >= RowCount())
        return;
    double weight = 0.0;
    VrnDspParseCellNumber(Cells[Row][0], weight);
    if (weight == 0.0)
        return; // no Euclidean point to keep
    WeightDrag = true;
    // SavedRow holds the weight and the coordinates divided by it. A row 2, 6, 8 is saved as 2, 3,
    // 4, and dragging the weight to 4 then writes 12 and 16.
    SavedRow[0] = weight;
    // DragBy writes back over the same range of columns, so the two bounds must change together.
    for (int col = 1; col < Cols && col < 20; ++col) {
        double coordinate = 0.0;
        VrnDspParseCellNumber(Cells[Row][col], coordinate);
        SavedRow[col] = coordinate / weight;
    }
}

// Adds the movement to what the cell holds now, not to its value at the start of the drag, so
// Right and Up must be the distance since the previous call. Without a valid cell from BeginDrag
// nothing is written or reported.
bool VrnDspListGridModel::DragBy(int Right, int Up, bool Shift, bool Alt)
{
    const int row = DragAt[0], col = DragAt[1];
    if (row < 0 || row >= RowCount() || col < 0 || col >= Cols)
        return false;
    double delta = Up * VRN_DSP_LIST_DRAG_STEP_Y + Right * VRN_DSP_LIST_DRAG_STEP_X;
    if (Shift)
        delta *= 10.0;
    // Shift and Alt together cancel out: 10 times 0.1 is the plain step.
    if (Alt)
        delta *= 0.1;
    double value = 0.0;
    VrnDspParseCellNumber(Cells[row][col], value);
    value += delta;
    if (SnapStep > 0.0)
        value = VrnDspSnapValue(value, SnapStep);
    WriteNumber(row, col, value, "%lf");
    ValidateCell(row, col, false);
    if (WeightDrag && col == 0) {
        double weight = 0.0;
        // The weight is read back from the cell because writing rounds it and validation may clamp
        // it; the coordinates must match the weight shown.
        VrnDspParseCellNumber(Cells[row][0], weight);
        // Scaling from SavedRow rather than from the cells lets a drag pass through weight 0,
        // where every coordinate becomes 0, and still recover the point afterwards.
        for (int coordinate = 1; coordinate < Cols && coordinate < 20; ++coordinate)
            WriteNumber(row, coordinate, weight * SavedRow[coordinate], "%lf");
    }
    Report(row, VRN_DSP_LIST_DRAGGED);
    return true;
}

// The owner's change call follows in every case, also after the error for a negative row and when
// Row lies past the end and no cell was written.
void VrnDspListGridModel::ReplaceRowName(int Row, const std::string &Name)
{
    if (Row < 0) {
        if (Owner != nullptr)
            Owner->Error("Cannot replace top label.\n");
    } else if (Row < RowCount() && Cols > 0) {
        Cells[Row][0] = Name;
        ValidateCell(Row, 0, false);
    }
    if (Owner != nullptr)
        Owner->SetChangedWidget(Row, VRN_DSP_LIST_OBJECT_REPLACED, 0);
}

// A negative Row means no row was given, and the pick stands in for it. Without Shift the new row
// goes below, so Row 2 gives 3; with Shift it takes the place of row 2.
int VrnDspListGridModel::InsertNamedRow(int Row, const std::string &Name, bool Shift)
{
    int at;
    if (Row >= 0)
        at = Shift ? Row : Row + 1;
    else
        at = Shift ? Pick : std::min(Pick + 1, RowCount());
    // Pick can be -1 or one past the end, so the clamp is what makes the index valid for
    // InsertRow.
    at = std::clamp(at, 0, RowCount());
    // The owner hears of the row before it exists, while RowCount() is still the old count.
    if (Owner != nullptr)
        Owner->SetChangedWidget(at, VRN_DSP_LIST_OBJECT_INSERTED, 0);
    InsertRow(at);
    SelectOnly(at);
    if (Cols > 0) {
        Cells[at][0] = Name;
        ValidateCell(at, 0, false);
    }
    return at;
}

// Point lists accept any object type, even one out of range; lists of names go by the table.
bool VrnDspListAcceptsPick(std::uint64_t ListType, int ObjectType)
{
    const VrnDspListKind kind = VrnDspListKindOf(ListType);
    if (kind == VrnDspListKind::Points || kind == VrnDspListKind::ControlPoints)
        return true;
    // Types from 1 to 31 keep the shift in Bit within 32 bits.
    if (kind != VrnDspListKind::Objects || ObjectType <= 0 || ObjectType > 31)
        return false;
    // The kernel object types each list of names takes, as bits 1 << type.
    struct Accepted {
        std::uint64_t ListType;
        unsigned Types;
    };
    static constexpr auto Bit = [](int Type) { return 1u << Type; };
    static const Accepted kAccepted[] = {
        {0x80040, Bit(7)},
        {0x80080, Bit(8)},
        {0x800c1, Bit(1) | Bit(7) | Bit(8)},
        {0x80881, Bit(1) | Bit(8)},
        {0x81000, Bit(13)},
        {0xbdccd, Bit(1) | Bit(3) | Bit(4) | Bit(7) | Bit(8) | Bit(11) | Bit(12) | Bit(13) |
                      Bit(15) | Bit(16) | Bit(18)},
    };
    // The list type is compared whole, not by bits, so a combination without a row in the table
    // takes nothing.
    for (const Accepted &row : kAccepted)
        if (row.ListType == ListType)
            return (row.Types & Bit(ObjectType)) != 0;
    return false;
}

std::string VrnDspListTypeName(std::uint64_t ListType, bool PairMode)
{
    if (ListType == VRN_DSP_LIST_KEY_FRAMES)
        return "Animation Key Frame";
    struct Named {
        std::uint64_t Bit;
        const char *Name;
    };
    // The table's order is the order of the names: 0x800c1 gives "Crv/Srf/Poly", as the Poly bit
    // stands last and 0x80000 has no entry. The null name is the one that depends on PairMode.
    static const Named kNames[] = {
        {0x2, "Number"},        {0x4, "Point"},         {0x8, "Vector"},
        {0x400, nullptr},       {0x40, "Crv"},          {0x80, "Srf"},
        {0x100, "String"},      {0x1000, "Trivariates"}, {0x800, "Trimsrf"},
        {0x4000, "Trisrf"},     {0x8000, "Model"},      {0x20000, "VModel"},
        {0x10000, "Multivar"},  {0x1, "Poly"},
    };
    std::string joined;
    for (const Named &named : kNames) {
        if ((ListType & named.Bit) == 0)
            continue;
        const char *name =
            named.Name != nullptr ? named.Name : PairMode ? "Arrow" : "Control Point";
        joined += (joined.empty() ? "" : "/") + std::string(name);
    }
    return joined.empty() ? "???" : joined;
}
