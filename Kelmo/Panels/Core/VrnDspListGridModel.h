// The rows and columns of a list-valued parameter's grid, apart from the
// toolkit: loading values into text cells and reading them back, filling a
// row from a pick, checking a cell (bounds, snapping), the editing keys and
// the switch of the control-point type. The toolkit grid mirrors these cells.
#ifndef VRN_DSP_LIST_GRID_MODEL_H
#define VRN_DSP_LIST_GRID_MODEL_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The type words of the lists the grid tells apart.
inline constexpr std::uint64_t VRN_DSP_LIST_NUMBERS = 0x80002;
inline constexpr std::uint64_t VRN_DSP_LIST_POINTS = 0x8000c;
inline constexpr std::uint64_t VRN_DSP_LIST_CTLPTS = 0x80400;
inline constexpr std::uint64_t VRN_DSP_LIST_2D_TABLE = 0xa0000;
inline constexpr std::uint64_t VRN_DSP_LIST_STRINGS = 0x80100;
inline constexpr std::uint64_t VRN_DSP_LIST_KEY_FRAMES = 0x13000000;

enum class VrnDspListKind { Numbers, Points, ControlPoints, Table2D, Strings, Objects, KeyFrames };
VrnDspListKind VrnDspListKindOf(std::uint64_t ListType);

// Control-point types: E1 is 1100, P1 1101, ... P18 1135.
inline constexpr int VRN_DSP_PT_TYPE_FIRST = 1100;
inline constexpr int VRN_DSP_PT_TYPE_LAST = 1136;
inline constexpr int VRN_DSP_PT_TYPE_E3 = 1104;
inline constexpr int VRN_DSP_PT_TYPE_P3 = 1105;
inline constexpr int VRN_DSP_PT_TYPE_PAIR = 1112;
inline int VrnDspPtTypeCoords(int PtType) { return ((PtType - VRN_DSP_PT_TYPE_FIRST) >> 1) + 1; }
inline bool VrnDspPtTypeRational(int PtType) { return (PtType & 1) != 0; }

// One control point: slot 0 the weight, slots 1.. the coordinates; Info is
// the text a pair's last column may carry instead of a number.
struct VrnDspListCtlPt {
    int PtType = VRN_DSP_PT_TYPE_E3;
    double Slots[20] = {};
    bool HasInfo = false;
    std::string Info;
};

// The values exchanged with the owner, by list kind: Numbers (one per row, or
// three per row for points), CtlPts, or Strings (a row's columns joined by ';').
struct VrnDspListValues {
    std::vector<double> Numbers;
    std::vector<VrnDspListCtlPt> CtlPts;
    std::vector<std::string> Strings;
    std::vector<int> SelectedRows;
};

// Change codes reported to the owner.
enum VrnDspListChange {
    VRN_DSP_LIST_CELL_EDITED = 1,
    VRN_DSP_LIST_DRAGGED = 2,
    VRN_DSP_LIST_PICKED = 3,
    VRN_DSP_LIST_DUPLICATED = 4,
    VRN_DSP_LIST_MOVED_DOWN = 5,
    VRN_DSP_LIST_MOVED_UP = 6,
    VRN_DSP_LIST_ROW_DELETED = 7,
    VRN_DSP_LIST_ALL_DELETED = 8,
    VRN_DSP_LIST_ROW_INSERTED = 9,
    VRN_DSP_LIST_ROW_APPENDED = 10,
    VRN_DSP_LIST_ROW_SELECTED = 11,
};

// Keys beyond the printable ones, as the toolkit layer translates them.
enum VrnDspListKey {
    VRN_DSP_KEY_DELETE = 127,
    VRN_DSP_KEY_UP = 1000,
    VRN_DSP_KEY_DOWN,
    VRN_DSP_KEY_INSERT,
    VRN_DSP_KEY_PAD_DELETE,
    VRN_DSP_KEY_PAD_DECIMAL,
};

// Who hears of every change: the function panel re-runs its function.
class VrnDspListGridOwner {
public:
    virtual ~VrnDspListGridOwner() = default;
    virtual void SetChangedWidget(int Row, int Code, int Modifiers) = 0;
    virtual void Update() = 0;
    // Warnings of refused edits.
    virtual void Warn(const std::string &Message) = 0;
};

enum class VrnDspCellState { Loaded, Edited, Invalid };

class VrnDspListGridModel {
public:
    VrnDspListGridModel(std::uint64_t ListType, int PtType, bool PairMode, VrnDspListGridOwner *Owner,
                        const char *NumFormat = "%.6lg");

    // Create mode sets the columns from the values; otherwise the present
    // columns stay unless the control-point type changed.
    void LoadValues(const VrnDspListValues &Values, bool Create);
    VrnDspListValues ReadValues() const;
    // Writes a row from a pick (Values holds at least ColCount numbers) and
    // returns the new pick row.
    int AppendRow(const std::string &Label, const double *Values, int Row, bool Homogeneous);
    bool ValidateCell(int Row, int Col, bool Loaded);
    void RefreshCells();
    // A cell typed by the user: reported, checked, and the function re-run
    // when it holds a valid value; the next pick appends again.
    void EditCell(int Row, int Col, const std::string &Text);
    void SelectRow(int Row);
    // Selects Row alone as the pick row without telling the owner.
    void SetPickRow(int Row) { SelectOnly(Row); }
    bool HandleKey(int KeyCode, bool Shift, bool Alt);
    // The point-type menu's choice; ids outside the types are ignored.
    void SetPointType(int NewType);

    void SetCell(int Row, int Col, const std::string &Text) { Cells[Row][Col] = Text; }
    const std::string &Cell(int Row, int Col) const { return Cells[Row][Col]; }
    VrnDspCellState CellState(int Row, int Col) const { return States[Row][Col]; }
    const std::vector<std::string> &ColumnTitles() const { return Titles; }
    int RowCount() const { return static_cast<int>(Cells.size()); }
    int ColCount() const { return Cols; }
    int PickRow() const { return Pick; }
    int PtType() const { return Type; }
    bool FirstPointNext() const { return FirstNext; }
    bool PairMode() const { return Pair; }
    VrnDspListKind Kind() const { return ListKind; }
    const std::set<int> &SelectedRows() const { return Selected; }
    // Bounds of a column, and the snapping step (0: off).
    void SetColumnBounds(int Col, double Minimum, double Maximum);
    void SetSnapStep(double Step) { SnapStep = Step; }

private:
    bool NumericTable() const;
    bool MultiColumnStrings() const;
    void Resize(int Rows, int Columns);
    void InsertRow(int At);
    void SetTitles();
    void WriteNumber(int Row, int Col, double Value, const char *Format);
    void Report(int Row, int Code, int Modifiers = 0);
    void SelectOnly(int Row);

    std::uint64_t ListType;
    VrnDspListKind ListKind;
    int Type;
    bool Pair;
    bool FirstNext = true;
    int Cols = 4;
    int Pick = 0;
    double SnapStep = 0.0;
    std::string NumFormat;
    VrnDspListGridOwner *Owner;
    std::vector<std::vector<std::string>> Cells;
    std::vector<std::vector<VrnDspCellState>> States;
    std::vector<std::string> Titles;
    std::vector<double> ColMin, ColMax;
    std::set<int> Selected;
};

#endif
