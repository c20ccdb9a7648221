; expect exit 0
; expect file Tests/Pack6.vtd
; expect text "Tri"
; expect text FVRN_MDLR_PACK_6CIRC_IN_TRI;
; expect file Tests/Belt.vtd
; expect text FVRN_MDLR_BELT_CURVE;
; expect text LV2,-3 0 1,3 0 -1;
; Six circles packed in the default triangle and a belt around two pulleys,
; each made by its panel's OK and saved by its name.
Action="VRN_MDLR_PACK_6CIRC_IN_TRI"
IWidgetMajor=0 String="Pack6"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Pack6"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
Action="VRN_MDLR_BELT_CURVE"
IWidgetMajor=0 String="Belt"
IWidgetMajor=1 VectorList= Len=2, -3 0 1, 3 0 -1
IWidgetMajor=2 Numeric=0.2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Belt"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
