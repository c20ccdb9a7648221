; expect exit 0
; expect file Tests/CIRC.vtd
; expect text CIRC_@
; expect text [CURVE [VRN_ATTR_KEEP_PARAMS 1] BSPLINE 3 9 P3
; expect text [1.0 1.0 0.0 0.0]
; Builds the precise circle through (1, 0, 0), (0, 1, 0) and (-1, 0, 0) and
; saves it by name: a rational quadratic starting at (1, 0, 0) with weight 1.
Action="VRN_MDLR_CRV_3PTS_CIRCLE"
IWidgetMajor=0 String="Circ"
IWidgetMajor=1 Vector=1 0 0
IWidgetMajor=2 Vector=0 1 0
IWidgetMajor=3 Vector=-1 0 0
IWidgetMajor=4 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="CIRC"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
