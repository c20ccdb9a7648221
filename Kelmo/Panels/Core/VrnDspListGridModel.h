// The rows and columns of a list-valued parameter's grid, apart from the
// toolkit: loading values into text cells and reading them back, filling a
// row from a pick, checking a cell (bounds, snapping), the editing keys and
// the switch of the control-point type. The toolkit grid mirrors these cells.
#ifndef VRN_DSP_LIST_GRID_MODEL_H
#define VRN_DSP_LIST_GRID_MODEL_H

#include <cstdint>
#include <map>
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
// Whether a click in a view that picked an object of kernel type ObjectType
// (0: nothing picked) fills a row of the list.
bool VrnDspListAcceptsPick(std::uint64_t ListType, int ObjectType);
// The element types of a list type for messages ("Crv/Srf", "???" for none).
std::string VrnDspListTypeName(std::uint64_t ListType, bool PairMode);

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

// One key frame of an object's key-frame animation as its grid row shows it.
struct VrnDspKeyFrameRow {
    double Rotation[3] = {};    // degrees
    double Translation[3] = {};
    double Scale = 1.0;
    double Time = 0.0;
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
    VRN_DSP_LIST_SELECTION_TOGGLED = 12,
    VRN_DSP_LIST_OBJECT_REPLACED = 13,
    VRN_DSP_LIST_OBJECT_INSERTED = 14,
    VRN_DSP_LIST_ALT_CLICKED = 15,
    VRN_DSP_LIST_POINT_TYPE_MENU = 16,
};

// Click modifiers as the grid reports them.
inline constexpr int VRN_DSP_LIST_MOD_ALT = 1;
inline constexpr int VRN_DSP_LIST_MOD_CTRL = 2;
inline constexpr int VRN_DSP_LIST_MOD_SHIFT = 4;

// What one pixel of a right drag adds: upwards and to the right.
inline constexpr double VRN_DSP_LIST_DRAG_STEP_Y = 0.1;
inline constexpr double VRN_DSP_LIST_DRAG_STEP_X = 0.01;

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
    // Errors of the object menu.
    virtual void Error(const std::string &Message) { Warn(Message); }
};

enum class VrnDspCellState { Loaded, Edited, Invalid };

// A cell's text as a number: true only when the whole text (blanks after it
// aside) is one.
bool VrnDspParseCellNumber(const std::string &Text, double &Value);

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
    // Bounds inserted at Position of the bound lists (later entries move up
    // one column); false, nothing changed, past the end of the lists.
    bool InsertColumnBounds(int Position, double Minimum, double Maximum);
    double ColumnMinimum(int Col) const;
    double ColumnMaximum(int Col) const;

    // ---- key frames (VrnDspListGridKeyFrames.cpp)
    // One row per key frame, titled by its time; rows come and go at the
    // top. The pick row and the active key frame stay within the rows.
    void LoadKeyFrames(const std::vector<VrnDspKeyFrameRow> &Frames);
    // A click on a key-frame row: it becomes the active key frame, reported
    // (code 11) with KeyFrameClickBusy set around the report.
    void ClickKeyFrame(int Row, int Modifiers);
    int ActiveKeyFrame() const { return ActiveFrame; }
    bool KeyFrameClickBusy() const { return ClickBusy; }
    // Row titles; empty when the rows have none.
    const std::vector<std::string> &RowTitles() const { return RowNames; }

    // ---- labels and format (VrnDspListGridLabels.cpp)
    // Titles from a running function. Row titles give the list that many
    // rows; column titles give string and name lists that many columns (other
    // lists keep their columns and take as many titles as they have).
    void SetRowTitles(const std::vector<std::string> &Titles);
    void SetColumnTitles(const std::vector<std::string> &Titles);
    // One title; false for a position past the rows or columns. A column
    // title given so stays when values load again.
    bool SetRowTitle(int Row, const std::string &Title);
    bool SetColumnTitle(int Col, const std::string &Title);
    // The printf format of numbers written from now on: one real
    // conversion, which the caller checked (at most 29 characters are kept).
    void SetNumberFormat(const std::string &Format) { NumFormat = Format.substr(0, 29); }

    // ---- mouse editing (VrnDspListGridMouse.cpp)
    // A Ctrl click on Row: a selected row leaves the selection (the pick row
    // becomes the last one still selected, -1 when none), another joins it
    // and becomes the pick row; reported with change code 12.
    void ToggleRowSelection(int Row, int Modifiers);
    // A right click on a cell starts a drag of its number. For a weight
    // (column 0 of a rational control-point row) that the owner does not
    // edit apart, the row's Euclidean point is kept while dragging.
    void BeginDrag(int Row, int Col, bool WeightIndependent);
    // A drag step: Right pixels to the right and Up pixels upwards; Shift
    // makes it ten times larger, Alt ten times smaller. The cell is
    // rewritten, checked, reported (code 2) and the owner updated. False
    // when no cell is being dragged.
    bool DragBy(int Right, int Up, bool Shift, bool Alt);
    int DragRow() const { return DragAt[0]; }
    int DragCol() const { return DragAt[1]; }
    // Ctrl with an object menu choice: the row's name is replaced (Row -1,
    // a column title, is refused with a message); reported with code 13.
    void ReplaceRowName(int Row, const std::string &Name);
    // An object menu choice without Ctrl: a new row named Name after Row
    // (before it with Shift; Row -1 is the title row: after or at the pick
    // row); reported with code 14. The new row's index.
    int InsertNamedRow(int Row, const std::string &Name, bool Shift);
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
    std::map<int, std::string> GivenTitles; // column titles from the function
    std::vector<double> ColMin, ColMax;
    int DragAt[2] = {-1, -1};
    int ActiveFrame = -1;
    bool ClickBusy = false;
    std::vector<std::string> RowNames;
    bool WeightDrag = false;
    double SavedRow[20] = {};
    std::set<int> Selected;
};

#endif
