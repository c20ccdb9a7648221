; expect exit 0
; expect file Tests/FIELDS.vtd
; expect text SURFACE BEZIER 3 3 3 3 E4
; expect text -1.0 -1.0 2.0 1.0
; expect text 1.0 -1.0 2.0 -1.0
; expect text 0.0 0.0 -2.0 0.0
; expect text 1.0 1.0 2.0 1.0
; The default form (u, v, u^2 + v^2 over [-1, 1]^2: a biquadratic Bezier
; surface whose control points sit over x, y in {-1, 0, 1}, z = c(x) + c(y)
; with c = 1, -1, 1), a field "f" = X * Y set as its fourth axis (at the
; control points' nodes, the grid itself) and the result saved by name.
Action="VRN_MDLR_PARAM_POLY_FORMS"
CnstrctState="OK"
Action="VRN_MDLR_SET_AXES_FIELDS"
IWidgetMajor=0 String="Fields"
IWidgetMajor=1 ObjectName="POLYFORM"
IWidgetMajor=2 Integer=4
IWidgetMajor=3 String="f"
IWidgetMajor=4 String="X*Y"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="FIELDS"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
