; expect exit 0
; expect file Tests/Halves.vtd
; A sphere of radius 2 applied, divided in two at u = 0.5 and the halves
; saved by name: the saved file holds both halves.
Action="VRN_MDLR_SRF_SPHERE"
IWidgetMajor=0 String="Ball"
IWidgetMajor=2 Numeric=2
CnstrctState="APPLY"
Action="VRN_MDLR_SRF_DIVIDE"
IWidgetMajor=0 String="Halves"
IWidgetMajor=1 ObjectName="Ball"
IWidgetMajor=2 Numeric=0.5
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Halves"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
