// The list grid's cells and their rules, without the toolkit.
#include "VrnDspListGridModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "VrnDspRangeToolTip.h"
#include "VrnDspSnapping.h"

namespace {

// Holds a list parameter's values as text cells and converts between that text and typed values.
// LoadValues sizes the table, sets the titles, then writes and validates the text; ReadValues
// parses it again, with Type deciding which slot a control-point column maps to. Picks, typed text
// and editing keys change the same cells, and the owner is told what changed before it is asked to
// update. Pick is the row the next edit works on, and a value equal to the row count stands for
// appending. Cells and States share their indexes, so their shapes must change together.
constexpr int kBoundColumns = 19;

// strtod skips leading blanks and stops at the first character it cannot use. "12 " gives 12 and
// true; "12abc" leaves 12 in Value but returns false.
bool ParseNumber(const std::string &Text, double &Value)
{
    const char *start = Text.c_str();
    char *end = nullptr;
    Value = std::strtod(start, &end);
    if (end == start)
        return false;
    // isspace is undefined for negative values other than EOF, hence the cast of a possibly signed
    // char.
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0';
}

double NumberOr0(const std::string &Text)
{
    double value = 0.0;
    return ParseNumber(Text, value) ? value : 0.0;
}

// A text with n separators gives n + 1 parts, empty ones included: "a;;b" gives "a", "" and "b".
// Empty text gives one empty part, so the result has at least one entry.
std::vector<std::string> SplitAt(const std::string &Text, char Separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = Text.find(Separator, from);
        parts.push_back(Text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

std::string Formatted(const char *Format, double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, Format, Value);
    return text;
}

std::string PaddedTitle(const std::string &Inner) { return "   " + Inner + "   "; }

} // namespace

bool VrnDspParseCellNumber(const std::string &Text, double &Value)
{
    return ParseNumber(Text, Value);
}

// The whole type word must match; a word outside the cases becomes Objects and is handled as text.
VrnDspListKind VrnDspListKindOf(std::uint64_t ListType)
{
    switch (ListType) {
    case VRN_DSP_LIST_NUMBERS: return VrnDspListKind::Numbers;
    case VRN_DSP_LIST_POINTS: return VrnDspListKind::Points;
    case VRN_DSP_LIST_CTLPTS: return VrnDspListKind::ControlPoints;
    case VRN_DSP_LIST_2D_TABLE: return VrnDspListKind::Table2D;
    case VRN_DSP_LIST_STRINGS: return VrnDspListKind::Strings;
    case VRN_DSP_LIST_KEY_FRAMES: return VrnDspListKind::KeyFrames;
    default: return VrnDspListKind::Objects;
    }
}

// The bound lists start with 19 entries, the widest control-point row: type 1136 has 19
// coordinates, and type 1135 has 18 and a weight.
VrnDspListGridModel::VrnDspListGridModel(std::uint64_t ListType, int PtType, bool PairMode,
                                         VrnDspListGridOwner *Owner, const char *NumFormat)
    : ListType(ListType), ListKind(VrnDspListKindOf(ListType)), Type(PtType), Pair(PairMode),
      NumFormat(std::string(NumFormat).substr(0, 29)), Owner(Owner),
      ColMin(kBoundColumns, -VRN_DSP_OPEN_REAL_BOUND), ColMax(kBoundColumns, VRN_DSP_OPEN_REAL_BOUND)
{
    // The columns of an empty list, until values give them.
    if (ListKind == VrnDspListKind::KeyFrames)
        Cols = 7;
    else if (ListKind == VrnDspListKind::Points)
        Cols = 3;
    else if (ListKind != VrnDspListKind::ControlPoints && ListKind != VrnDspListKind::Table2D)
        Cols = 1;
    // The pair type replaces PtType before the columns are counted from it.
    if (ListKind == VrnDspListKind::ControlPoints && Pair)
        Type = VRN_DSP_PT_TYPE_PAIR;
    // E3 (1104) gives 3 columns, P3 (1105) gives 3 + 1 for the weight, and the pair type (1112)
    // gives 7.
    if (ListKind == VrnDspListKind::ControlPoints)
        Cols = VrnDspPtTypeCoords(Type) + (Type & 1);
    SetTitles();
}

bool VrnDspListGridModel::NumericTable() const
{
    return ListKind == VrnDspListKind::Numbers || ListKind == VrnDspListKind::Points ||
           ListKind == VrnDspListKind::ControlPoints || ListKind == VrnDspListKind::Table2D;
}

bool VrnDspListGridModel::MultiColumnStrings() const
{
    return ListKind == VrnDspListKind::Strings && Cols > 1;
}

void VrnDspListGridModel::SetColumnBounds(int Col, double Minimum, double Maximum)
{
    if (Col < 0 || Col >= static_cast<int>(ColMin.size()))
        return;
    ColMin[Col] = Minimum;
    ColMax[Col] = Maximum;
}

bool VrnDspListGridModel::InsertColumnBounds(int Position, double Minimum, double Maximum)
{
    // Position may equal the size, which appends. Both lists grow together, so their indexes stay
    // matched.
    if (Position < 0 || Position > static_cast<int>(ColMin.size()))
        return false;
    ColMin.insert(ColMin.begin() + Position, Minimum);
    ColMax.insert(ColMax.begin() + Position, Maximum);
    return true;
}

double VrnDspListGridModel::ColumnMinimum(int Col) const
{
    return Col >= 0 && Col < static_cast<int>(ColMin.size()) ? ColMin[static_cast<size_t>(Col)]
                                                             : -VRN_DSP_OPEN_REAL_BOUND;
}

double VrnDspListGridModel::ColumnMaximum(int Col) const
{
    return Col >= 0 && Col < static_cast<int>(ColMax.size()) ? ColMax[static_cast<size_t>(Col)]
                                                             : VRN_DSP_OPEN_REAL_BOUND;
}

// The old text and states are dropped, and the selection too, since its row numbers no longer fit.
// Pick is left to the caller.
void VrnDspListGridModel::Resize(int Rows, int Columns)
{
    Cols = Columns;
    Cells.assign(Rows, std::vector<std::string>(Columns));
    States.assign(Rows, std::vector<VrnDspCellState>(Columns, VrnDspCellState::Loaded));
    Selected.clear();
}

// Pick and Selected keep their old row numbers, so callers adjust them afterwards.
void VrnDspListGridModel::InsertRow(int At)
{
    At = std::clamp(At, 0, RowCount());
    Cells.insert(Cells.begin() + At, std::vector<std::string>(Cols));
    States.insert(States.begin() + At, std::vector<VrnDspCellState>(Cols, VrnDspCellState::Edited));
}

// The title count follows from Type or Cols, depending on the kind, so both must be current before
// this runs.
void VrnDspListGridModel::SetTitles()
{
    Titles.clear();
    switch (ListKind) {
    case VrnDspListKind::Numbers: Titles = {"Value"}; break;
    case VrnDspListKind::Points: Titles = {PaddedTitle("X"), PaddedTitle("Y"), PaddedTitle("Z")}; break;
    case VrnDspListKind::KeyFrames: Titles = {"RotX", "RotY", "RotZ", "MovX", "MovY", "MovZ", "Scale"}; break;
    case VrnDspListKind::ControlPoints:
    case VrnDspListKind::Table2D:
        if (Pair && ListKind == VrnDspListKind::ControlPoints) {
            for (int point = 1; point <= 2; ++point)
                for (const char *axis : {"X", "Y", "Z"})
                    Titles.push_back(PaddedTitle(axis + std::to_string(point)));
            Titles.push_back("Info");
            break;
        }
        // A rational row keeps its weight in column 0, so W comes first: P3 gives W, X, Y, Z.
        // Coordinates past the third are titled by number.
        if (VrnDspPtTypeRational(Type))
            Titles.push_back(PaddedTitle("W"));
        for (int coord = 1; coord <= VrnDspPtTypeCoords(Type); ++coord)
            Titles.push_back(PaddedTitle(coord <= 3 ? std::string(1, "XYZ"[coord - 1]) : std::to_string(coord)));
        break;
    default:
        Titles.assign(Cols, "");
        if (Cols == 1)
            Titles[0] = "Name";
        break;
    }
    // What the running function named stays over the kind's own titles.
    for (const auto &[col, title] : GivenTitles)
        if (col < static_cast<int>(Titles.size()))
            Titles[static_cast<std::size_t>(col)] = title;
}

void VrnDspListGridModel::WriteNumber(int Row, int Col, double Value, const char *Format)
{
    Cells[Row][Col] = Formatted(Format, Value);
}

// SetChangedWidget comes first so that the owner knows the change when Update runs. Without an
// owner the edit stands, unreported.
void VrnDspListGridModel::Report(int Row, int Code, int Modifiers)
{
    if (Owner != nullptr) {
        Owner->SetChangedWidget(Row, Code, Modifiers);
        Owner->Update();
    }
}

// Pick takes Row even where no such row exists: the row count as Row clears the selection and
// makes the next pick append.
void VrnDspListGridModel::SelectOnly(int Row)
{
    Selected.clear();
    if (Row >= 0 && Row < RowCount())
        Selected.insert(Row);
    Pick = Row;
}

void VrnDspListGridModel::LoadValues(const VrnDspListValues &Values, bool Create)
{
    const int oldRows = RowCount();
    int rows = 0;
    int columns = Cols;
    switch (ListKind) {
    case VrnDspListKind::Numbers: rows = static_cast<int>(Values.Numbers.size()); columns = 1; break;
    // Integer division leaves out an incomplete last point: 7 numbers give 2 rows.
    case VrnDspListKind::Points: rows = static_cast<int>(Values.Numbers.size() / 3); columns = 3; break;
    case VrnDspListKind::ControlPoints:
    case VrnDspListKind::Table2D:
        rows = static_cast<int>(Values.CtlPts.size());
        // The first point's type sets the layout of the whole list; an empty list keeps the
        // present type.
        if (rows > 0)
            Type = Values.CtlPts[0].PtType;
        columns = VrnDspPtTypeCoords(Type) + (Type & 1);
        break;
    default:
        rows = static_cast<int>(Values.Strings.size());
        // String lists take their column count from the first entry: "a;b;c" gives 3.
        if (Create)
            columns = rows > 0 && ListKind == VrnDspListKind::Strings
                          ? static_cast<int>(SplitAt(Values.Strings[0], ';').size())
                          : 1;
        break;
    }
    // With a different number of rows, a half-filled pair row can no longer be relied on, so the
    // next pick counts as a first point.
    if (!Create && rows != oldRows)
        FirstNext = true;
    // Must precede SetTitles, which may read Cols, and the writes below, which index the new
    // cells.
    Resize(rows, columns);
    Pick = std::min(Pick, rows);
    SetTitles();
    for (int row = 0; row < rows; ++row) {
        switch (ListKind) {
        case VrnDspListKind::Numbers: WriteNumber(row, 0, Values.Numbers[row], NumFormat.c_str()); break;
        case VrnDspListKind::Points:
            for (int col = 0; col < 3; ++col)
                WriteNumber(row, col, Values.Numbers[3 * row + col], NumFormat.c_str());
            break;
        case VrnDspListKind::ControlPoints:
        case VrnDspListKind::Table2D: {
            const VrnDspListCtlPt &point = Values.CtlPts[row];
            // Without a weight, column 0 shows slot 1: E3 shows slots 1 to 3, while P3 shows slots
            // 0 to 3.
            const int first = VrnDspPtTypeRational(Type) ? 0 : 1;
            for (int col = 0; col < Cols; ++col)
                WriteNumber(row, col, point.Slots[col + first], NumFormat.c_str());
            if (Pair && point.HasInfo)
                Cells[row][Cols - 1] = point.Info;
            break;
        }
        default: {
            const std::vector<std::string> parts = SplitAt(Values.Strings[row], ';');
            // Missing parts leave their cells empty, and parts beyond Cols are not taken over.
            for (int col = 0; col < Cols && col < static_cast<int>(parts.size()); ++col)
                Cells[row][col] = parts[col];
            break;
        }
        }
        // Loaded numbers pass the same bounds and snapping as typed ones, but their state stays
        // Loaded.
        for (int col = 0; col < Cols; ++col)
            ValidateCell(row, col, true);
    }
}

VrnDspListValues VrnDspListGridModel::ReadValues() const
{
    VrnDspListValues values;
    values.SelectedRows.assign(Selected.begin(), Selected.end());
    for (int row = 0; row < RowCount(); ++row) {
        const std::vector<std::string> &cells = Cells[row];
        switch (ListKind) {
        // Text that is no number reads as 0, so an Invalid cell still yields a value and the rows
        // stay in step.
        case VrnDspListKind::Numbers: values.Numbers.push_back(NumberOr0(cells[0])); break;
        case VrnDspListKind::Points:
            for (int col = 0; col < 3; ++col)
                values.Numbers.push_back(col < Cols ? NumberOr0(cells[col]) : 0.0);
            break;
        case VrnDspListKind::ControlPoints:
        case VrnDspListKind::Table2D: {
            VrnDspListCtlPt point;
            point.PtType = Type;
            const int first = VrnDspPtTypeRational(Type) ? 0 : 1;
            // The same offset as in LoadValues returns a column to its slot; the limit is the size
            // of Slots.
            for (int col = 0; col < Cols && col + first < 20; ++col) {
                double value = 0.0;
                // Text such as "1st_Pt" in a pair's last column goes to Info. A number there is
                // stored as a slot instead: column 6 goes to slot 7.
                if (Pair && col == Cols - 1 && !ParseNumber(cells[col], value)) {
                    point.HasInfo = true;
                    point.Info = cells[col];
                    continue;
                }
                point.Slots[col + first] = NumberOr0(cells[col]);
            }
            values.CtlPts.push_back(point);
            break;
        }
        default: {
            std::string joined;
            // Empty cells keep their place: "a", "" and "b" join to "a;;b", which LoadValues
            // splits back the same way.
            for (int col = 0; col < Cols; ++col)
                joined += (col > 0 ? ";" : "") + cells[col];
            values.Strings.push_back(joined);
            break;
        }
        }
    }
    return values;
}

bool VrnDspListGridModel::ValidateCell(int Row, int Col, bool Loaded)
{
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= Cols)
        return false;
    // Text kinds accept whatever they hold; bounds and snapping do not apply to them.
    if (ListKind == VrnDspListKind::KeyFrames || ListKind == VrnDspListKind::Strings ||
        ListKind == VrnDspListKind::Objects) {
        States[Row][Col] = Loaded ? VrnDspCellState::Loaded : VrnDspCellState::Edited;
        return true;
    }
    double value = 0.0;
    if (!ParseNumber(Cells[Row][Col], value)) {
        if (Pair && Col == Cols - 1) {
            States[Row][Col] = Loaded ? VrnDspCellState::Loaded : VrnDspCellState::Edited;
            return true;
        }
        States[Row][Col] = VrnDspCellState::Invalid;
        return false;
    }
    States[Row][Col] = Loaded ? VrnDspCellState::Loaded : VrnDspCellState::Edited;
    // The assignment inside the call passes the clamped value on to the snapping below. With a
    // minimum of 0, "-5" becomes "0.000000"; a value in range keeps its text while snapping is
    // off.
    if (value < ColumnMinimum(Col))
        WriteNumber(Row, Col, value = ColumnMinimum(Col), "%lf");
    else if (value > ColumnMaximum(Col))
        WriteNumber(Row, Col, value = ColumnMaximum(Col), "%lf");
    if (SnapStep > 0.0)
        WriteNumber(Row, Col, VrnDspSnapValue(value, SnapStep), "%lf");
    return true;
}

// Setting bounds or the snap step does not touch the cells; this applies them to the present text.
// Valid cells end up Edited, loaded ones included.
void VrnDspListGridModel::RefreshCells()
{
    for (int row = 0; row < RowCount(); ++row)
        for (int col = 0; col < Cols; ++col)
            ValidateCell(row, col, false);
}

void VrnDspListGridModel::EditCell(int Row, int Col, const std::string &Text)
{
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= Cols)
        return;
    Cells[Row][Col] = Text;
    // Comes before the check, so invalid text is announced too, but without an Update.
    if (Owner != nullptr)
        Owner->SetChangedWidget(Row, VRN_DSP_LIST_CELL_EDITED, 0);
    if (ValidateCell(Row, Col, false) && Owner != nullptr)
        Owner->Update();
    Pick = RowCount();
}

void VrnDspListGridModel::SelectRow(int Row)
{
    SelectOnly(Row);
    Report(Row, VRN_DSP_LIST_ROW_SELECTED);
}

// Fills Row, adding rows up to it when needed, and moves Pick to where the next pick goes. In pair
// mode two calls fill one row, and FirstNext tells which point is due.
int VrnDspListGridModel::AppendRow(const std::string &Label, const double *Values, int Row, bool Homogeneous)
{
    const bool secondPoint = Pair && !FirstNext;
    if (Row < 0)
        Row = 0;
    if (Row >= RowCount()) {
        // With 2 rows and Row 4, three rows are added. A second point adds one fewer, as it
        // belongs in the row its first point opened.
        int add = Row - RowCount() + 1;
        if (secondPoint)
            --add;
        for (int i = 0; i < add; ++i)
            InsertRow(RowCount());
        // A second point with no open pair row left has nowhere to go.
        if (Row >= RowCount())
            Row = RowCount() - 1;
        // The list is still empty, so there is no row to write.
        if (Row < 0)
            return Pick;
    }
    const bool table = NumericTable();
    if (ListKind == VrnDspListKind::ControlPoints || ListKind == VrnDspListKind::Table2D) {
        if (Homogeneous && VrnDspPtTypeRational(Type)) {
            // Values holds coordinates without a weight here, so the weight becomes 1 and the
            // values move one column to the right.
            WriteNumber(Row, 0, 1.0, NumFormat.c_str());
            for (int col = 1; col < Cols; ++col)
                WriteNumber(Row, col, Values[col - 1], NumFormat.c_str());
        } else if (secondPoint) {
            // With 7 columns, (7 - 1) / 2 = 3, so X2, Y2 and Z2 take Values[0] to Values[2].
            // Values[3] lands in the last column, which is set to 0 further down.
            for (int col = (Cols - 1) / 2, i = 0; col < Cols; ++col, ++i)
                WriteNumber(Row, col, Values[i], NumFormat.c_str());
        } else {
            for (int col = 0; col < Cols; ++col)
                WriteNumber(Row, col, Values[col], NumFormat.c_str());
        }
    } else if (table) {
        for (int col = 0; col < Cols; ++col)
            WriteNumber(Row, col, Values[col], NumFormat.c_str());
    } else if (Cols == 1 && !Label.empty()) {
        Cells[Row][0] = Label;
    }
    for (int col = 0; col < Cols; ++col)
        ValidateCell(Row, col, false);
    // This sets Pick to Row, so it must come before the lines below that move Pick on.
    SelectOnly(Row);
    if (Owner != nullptr)
        Owner->SetChangedWidget(Row, VRN_DSP_LIST_PICKED, 0);
    // After a first point Pick stays on the row, waiting for the second. The mark goes in after
    // validation and shows that the row is half filled.
    if (Pair && !secondPoint) {
        Pick = Row;
        Cells[Row][Cols - 1] = "1st_Pt";
    } else if (Pair) {
        Pick = Row + 1;
        WriteNumber(Row, Cols - 1, 0.0, NumFormat.c_str());
    } else {
        Pick = Row + 1;
    }
    if (Pair)
        FirstNext = !FirstNext;
    if (Owner != nullptr)
        Owner->Update();
    return Pick;
}

// True means the key was dealt with, even if the list refused it; false hands it back to the
// caller.
bool VrnDspListGridModel::HandleKey(int KeyCode, bool Shift, bool Alt)
{
    // Shift alone decides the case: code 68 or 100 becomes 'D' with Shift and 'd' without. The
    // special codes from 1000 up are left as they are.
    if (KeyCode >= 33 && KeyCode <= 127) {
        KeyCode = std::tolower(KeyCode);
        if (Shift)
            KeyCode = std::toupper(KeyCode);
    }
    // These kinds refuse clearing, appending, inserting and moving. Duplicating and deleting have
    // checks of their own, so a key frame can be duplicated.
    const bool frozenRows = ListKind == VrnDspListKind::KeyFrames || MultiColumnStrings();
    switch (KeyCode) {
    case 'D':
        if (frozenRows)
            return true;
        Resize(0, Cols);
        Pick = 0;
        FirstNext = true;
        Report(0, VRN_DSP_LIST_ALL_DELETED);
        return true;
    case 'a':
        if (frozenRows)
            return true;
        // Past the last row the new row goes at the end.
        if (RowCount() > 0)
            Pick = std::min(Pick + 1, RowCount());
        // With 3 rows, pick 1 has become 2 and pick 3 has stayed 3; an empty list starts at row 0.
        Pick = std::clamp(Pick, 0, RowCount());
        InsertRow(Pick);
        FirstNext = true;
        Report(Pick, VRN_DSP_LIST_ROW_APPENDED);
        SelectOnly(Pick);
        return true;
    case 'c':
    case 'r':
        if (MultiColumnStrings()) {
            if (Owner != nullptr)
                Owner->Warn("Cannot change data in grid.\n");
            return true;
        }
        if (RowCount() == 0)
            return true;
        // In append mode the last row is the one duplicated.
        Pick = std::clamp(Pick, 0, RowCount() - 1);
        // The blank row pushes the original down and then receives its text. With Pick 1 the copy
        // is row 1, and the original, now row 2, stays picked.
        InsertRow(Pick);
        ++Pick;
        Cells[Pick - 1] = Cells[Pick];
        for (int col = 0; col < Cols; ++col)
            ValidateCell(Pick - 1, col, false);
        Report(Pick, VRN_DSP_LIST_DUPLICATED);
        SelectOnly(Pick);
        return true;
    case 'd':
    case VRN_DSP_KEY_DELETE:
    case VRN_DSP_KEY_PAD_DELETE:
    case VRN_DSP_KEY_PAD_DECIMAL:
        // An empty list must leave here, since the clamp below would get an upper limit of -1.
        if (RowCount() <= 0)
            return true;
        if (MultiColumnStrings()) {
            if (Owner != nullptr)
                Owner->Warn("Cannot remove data from grid.\n");
            return true;
        }
        if (ListKind == VrnDspListKind::KeyFrames && RowCount() == 1) {
            if (Owner != nullptr)
                Owner->Warn("Cannot remove last key frame.\n");
            return true;
        }
        // In append mode the last row is the one deleted.
        Pick = std::clamp(Pick, 0, RowCount() - 1);
        Cells.erase(Cells.begin() + Pick);
        States.erase(States.begin() + Pick);
        Selected.clear();
        // Deleting the last row moves the pick up by one; in a list now empty it rests at 0.
        if (Pick >= RowCount())
            Pick = std::max(0, RowCount() - 1);
        Report(Pick, VRN_DSP_LIST_ROW_DELETED);
        if (RowCount() > 0)
            SelectOnly(Pick);
        return true;
    case 'i':
    case VRN_DSP_KEY_INSERT:
        if (frozenRows)
            return true;
        // The new row takes the pick's index and the picked row moves down; a pick at the row
        // count adds at the end.
        Pick = std::clamp(Pick, 0, RowCount());
        InsertRow(Pick);
        Report(Pick, VRN_DSP_LIST_ROW_INSERTED);
        SelectOnly(Pick);
        return true;
    case VRN_DSP_KEY_UP:
    case VRN_DSP_KEY_DOWN: {
        if (frozenRows)
            return true;
        if (!Alt)
            return false;
        const bool up = KeyCode == VRN_DSP_KEY_UP;
        // In append mode there is no row under the pick to move, yet the key still counts as
        // handled.
        if (Pick < 0 || Pick >= RowCount())
            return true;
        const int other = up ? Pick - 1 : Pick + 1;
        if (other < 0 || other >= RowCount())
            return true;
        std::swap(Cells[Pick], Cells[other]);
        std::swap(States[Pick], States[other]);
        // The report carries the index before the move, and its code the direction; the selection
        // then follows the row.
        Report(Pick, up ? VRN_DSP_LIST_MOVED_UP : VRN_DSP_LIST_MOVED_DOWN);
        SelectOnly(other);
        return true;
    }
    default: return false;
    }
}

void VrnDspListGridModel::SetPointType(int NewType)
{
    if (NewType < VRN_DSP_PT_TYPE_FIRST || NewType > VRN_DSP_PT_TYPE_LAST ||
        ListKind != VrnDspListKind::ControlPoints)
        return;
    // Must run while Type is still the old type, which tells ReadValues the slot of a column.
    VrnDspListValues values = ReadValues();
    // Rows without a weight column read back with slot 0 at 0, so they get weight 1. One nonzero
    // weight is enough to leave the weights alone.
    if (VrnDspPtTypeRational(NewType) &&
        std::all_of(values.CtlPts.begin(), values.CtlPts.end(),
                    [](const VrnDspListCtlPt &Point) { return Point.Slots[0] == 0.0; }))
        for (VrnDspListCtlPt &point : values.CtlPts)
            point.Slots[0] = 1.0;
    // LoadValues takes its type from the first point, so the points must carry the new one;
    // setting Type itself serves an empty list.
    for (VrnDspListCtlPt &point : values.CtlPts)
        point.PtType = NewType;
    Type = NewType;
    // Rebuilds the text in the new layout: from E3 to P3 the grid grows from 3 to 4 columns, while
    // a type with fewer coordinates drops the surplus.
    LoadValues(values, false);
    if (Owner != nullptr)
        Owner->Update();
}
