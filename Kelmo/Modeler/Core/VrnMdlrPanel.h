// What the host needs of an open modelling-function panel. The panel class
// (a toolkit window) implements this interface; a call record's Panel field
// holds a pointer to it (VrnMdlrPanelOf), null when the function runs
// without a panel. Open panels enter the list of VrnMdlrOpenPanels in page
// order when they open and leave it when they close. GUI thread only.
#ifndef VRN_MDLR_PANEL_H
#define VRN_MDLR_PANEL_H

#include <string>
#include <vector>

#include "VrnMdlrDefs.h"

struct VPObjectStruct;
struct VrnMdlrPanelCommonStateStruct;

// What reading a table cell of a panel found.
enum class VrnMdlrCellRead { NoTable, OutOfRange, Text, NumberText };

// The check boxes of a panel's options row.
enum class VrnMdlrPanelOption { Update, HideParams, Negate, WXYZ };

class VrnMdlrPanelInterface
{
  public:
    virtual ~VrnMdlrPanelInterface() = default;

    // The call record the panel runs its function with.
    virtual VrnMdlrFuncInfoStruct *Record() = 0;

    // Reads the control of parameter Index into Value (a holder of the
    // parameter's kind) and gives the parameter's type word;
    // VRN_MDLR_NO_EXPR when the panel has no such control.
    virtual VrnMdlrExprType GetParamControl(int Index, void *Value) = 0;
    // Writes Value into the control of parameter Index, without running the
    // function.
    virtual void SetParamControl(int Index, const void *Value) = 0;

    // The state of a check box of the options row, and the point size.
    virtual bool OptionOn(VrnMdlrPanelOption Option) const = 0;
    virtual double PointSize() const = 0;

    // The panel's updater: whether control changes re-run the function; the
    // previous state of the Update option is returned.
    virtual bool SetUpdatesEnabled(bool Enabled) = 0;
    // Runs the function again as after a control change.
    virtual void Update(bool ClearTemporaries, int Event, int Value) = 0;
    // Up to two preview objects of the panel's tables (new objects the
    // caller takes over); the number given.
    virtual int GetPreviewGeometry(VPObjectStruct *Objects[2]) = 0;
    // Runs the panel's function with the event, as its buttons do.
    virtual void RunFunc(int Event) = 0;
    // Presses the button of the event: Ok (6), Apply (7) or Cancel (8) runs
    // the function once with it and, for Ok and Cancel, closes the panel when
    // the run succeeded. Any other event is a plain run.
    virtual void PressEventButton(int Event) { RunFunc(Event); }
    // The function inserted an object (shown or made) under Name; the
    // record's own copy of the name does not outlive a recorded run.
    virtual void ResultInserted(const char *Name) { (void)Name; }

    // Requests of the running function on the controls; the indices come
    // from the plug-in and are checked by the panel (refused without effect).
    // The range of a real field, of one field of a point, or bounds inserted
    // into a table's column bounds; false when refused.
    virtual bool SetParamRange(double, double, int, int) { return false; }
    // The range of an integer spin; false when refused.
    virtual bool SetIntParamRange(int, int, int) { return false; }
    // Enables or disables a control, or one of its parts (SubIndex 0 or more).
    virtual void EnableParamControl(int, int, bool) {}
    // The preview mesh size of a table (-2 in either turns its preview off).
    virtual void SetListPreviewSize(int, int, int) {}
    // A button parameter painted with a colour, or given a new label; false
    // (nothing changed) for other parameters.
    virtual bool PaintParamButton(int, unsigned char, unsigned char, unsigned char)
    {
        return false;
    }
    virtual bool ChangeButtonText(int, const char *) { return false; }
    // A table's grid: titles (Which 1 the rows, else the columns; from a
    // ';'-separated list, or one title at Position), a row's colour, the
    // printf format of its numbers. False when refused (nothing changed).
    virtual bool SetListTitles(int, int, const std::string &) { return false; }
    virtual bool SetListTitle(int, int, int, const std::string &) { return false; }
    virtual bool SetListRowColour(int, int, unsigned char, unsigned char, unsigned char)
    {
        return false;
    }
    virtual bool SetListNumberFormat(int, const char *) { return false; }
    // The text of cell (Row, Column) of table Index, as UTF-8; NumberText
    // for the tables of numbers and points.
    virtual VrnMdlrCellRead ReadListCell(int, int, int, std::string &)
    {
        return VrnMdlrCellRead::NoTable;
    }

    // A pointer the plug-in keeps in the open panel; the previous one given.
    virtual void *SwapExtraData(void *) { return nullptr; }
    // Refreshes the control of parameter Index (-1 all) from the function's
    // result object; Text and Selection are the new items of choices.
    virtual void RefreshParamFromResult(int, const char *, int) {}
    // The options row as it is now, or null.
    virtual VrnMdlrPanelCommonStateStruct *CommonState() { return nullptr; }
};

inline VrnMdlrPanelInterface *VrnMdlrPanelOf(const VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? static_cast<VrnMdlrPanelInterface *>(FI->Panel) : nullptr;
}

// The open function panels, in page order.
const std::vector<VrnMdlrPanelInterface *> &VrnMdlrOpenPanels();
void VrnMdlrAddOpenPanel(VrnMdlrPanelInterface *Panel);
void VrnMdlrRemoveOpenPanel(VrnMdlrPanelInterface *Panel);

#endif
