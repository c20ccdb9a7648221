/*
 * Carries one transform step to the given objects and then to the controller, so both move by the
 * same Vector, Angle and centre. The drag step must come first because it may rewrite Vector and
 * Angle.
 */
#include "VrnDspTransformSelection.h"

#include "VrnDB.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTransformControl.h"
#include "VrnDspViewFrame.h"

void VrnDspApplyTransformToSelection(const VrnDspDbObjectList &Objects, int MouseEvent, int Mode,
                                     bool LengthSnap, double Vector[3], double Angle)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    VrnDspTransCtrlStateStruct &state = db->TransformControl;
    state.RefitToTransformSet();
    if (MouseEvent != 0)
        state.DragStep(MouseEvent, Mode, LengthSnap, Vector, &Angle);
    // An empty list still refits and steps the controller, but nothing is transformed or refreshed
    // from here.
    if (Objects.empty())
        return;
    const double *centre = state.UserOriginSet ? state.UserOrigin : state.Centre;
    for (VrnDspDbObjectClass *object : Objects) {
        if (object == nullptr)
            break;
        object->Transform(Mode, Vector, centre, Angle);
    }
    if (VrnDspDbObjectClass *controller = state.Controller())
        controller->Transform(Mode, Vector, centre, Angle);
    // The transform panel reads the objects where this step left them.
    if (MouseEvent != 0)
        VrnDspGetFrameHooks().RefreshTransformPanel();
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->RefreshAll();
}
