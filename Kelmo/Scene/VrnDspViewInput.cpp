// The pick core and the plain view input; see the header.
#include "VrnDspViewInput.h"

#include "VrnDB.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSelectionList.h"

void VrnDspPickInScene(VrnDBClass &Db, VrnDspPickRecordStruct *Record,
                       const VrnDspPickRequest &Request)
{
    Record->Free();
    VornHmgnMatType matrix;
    // The flat array is read row by row: element 13 lands in matrix[3][1].
    for (int i = 0; i < 16; i++)
        matrix[i / 4][i % 4] = Request.Matrix[i];
    Record->Construct(Request.X, Request.Y, matrix, Request.Perspective,
                      static_cast<int>(Db.ConfigPanelSettings.SelectableObjectKinds),
                      static_cast<int>(Db.ConfigPanelSettings.SelectableGeometryKinds));
    Db.PickObject(Record);
    // Select reads what PickObject has just written into Record, so the polygon step has to come
    // after the pick.
    if (Request.SelectPolygon && Db.PolygonSelection != nullptr)
        Db.PolygonSelection->Select(*Record, Request.Toggle);
}

VrnDBClass *VrnDspViewInput::Database() const
{
    // Both sources can be null, when nothing is bound or installed, so callers test the result.
    return BoundDb != nullptr ? BoundDb : VrnDspGetDB();
}

void VrnDspViewInput::ShowStatus(const std::string &Text) const
{
    if (Status)
        Status(Text);
}

void VrnDspViewInput::ProcessPick(VrnDspPickRecordStruct *Record, const VrnDspPickRequest &Request,
                                  bool *Handled, gr::OglWindow *)
{
    // Without a database the record is still emptied, so the steps below never act on the object
    // of an earlier pick.
    if (VrnDBClass *db = Database())
        VrnDspPickInScene(*db, Record, Request);
    else
        Record->Free();
    // Selection comes before the handlers, so a handler sees the scene with the click already
    // applied. The call is virtual: a derived class can replace the rule and keep the rest.
    if (Request.SelectObject)
        SelectPicked(*Record, Request.Toggle);
    const bool handled = OfferToHandlers(*Record, Request.ButtonCode);
    if (Handled != nullptr)
        *Handled = handled;
}

VrnDspPickSelection VrnDspViewInput::ApplySelection(const VrnDspPickRecordStruct &Record, bool Toggle)
{
    VrnDBClass *db = Database();
    if (db == nullptr)
        return VrnDspPickSelection::Unchanged;
    const VrnDspPickSelection outcome = VrnDspSelectPicked(*db, Record, Toggle);
    // A click on empty space has no SceneObject, and its status is then built with an empty name.
    const std::string status = VrnDspPickSelectionStatus(
        outcome, Record.SceneObject != nullptr ? Record.SceneObject->GetName() : std::string());
    if (!status.empty())
        ShowStatus(status);
    return outcome;
}

void VrnDspViewInput::SelectPicked(const VrnDspPickRecordStruct &Record, bool Toggle)
{
    ApplySelection(Record, Toggle);
}

bool VrnDspViewInput::OfferToHandlers(const VrnDspPickRecordStruct &Record, int ButtonCode) const
{
    // A handler may push or pop: the offer runs over a copy.
    const std::vector<VrnDspMouseHandler> handlers = Handlers;
    // Reverse order gives the last pushed handler the first say; the first that returns true keeps
    // the event from those below it.
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler)
        if ((*handler)(Record, ButtonCode))
            return true;
    return false;
}

bool VrnDspViewInput::CallKeyboardHandlers(int, int, int)
{
    return false;
}

void VrnDspViewInput::DispatchGenericEvent(void *, gr::OglWindow *) {}
