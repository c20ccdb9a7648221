; expect exit 0
; expect file Tests/Halves.vtd
; Builds a cubic B-spline from four points, divides it at the middle of its
; domain and saves the two halves by the list's name.
Action="VRN_MDLR_CRV_BSPLINE"
IWidgetMajor=0 String="Arch"
IWidgetMajor=1 CtlPtList= Len=4, E3 0 0 0, E3 1 2 0, E3 3 2 0, E3 4 0 0
IWidgetMajor=2 Integer=4
IWidgetMajor=3 EndCond=1
CnstrctState="OK"
Action="VRN_MDLR_CRV_DIVIDE"
IWidgetMajor=0 String="Halves"
IWidgetMajor=1 ObjectName="Arch"
IWidgetMajor=2 Numeric=0.5
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Halves"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
