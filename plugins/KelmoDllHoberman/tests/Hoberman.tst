; expect exit 0
; expect file Tests/Hoberman.vtd
; expect text Scissors_@
; expect text Pins_@
; expect text Link7B_@
; expect text FVRN_MDLR_HOBERMAN_2D;
; A closed rounded square is loaded, an eight-scissor constant-radius ring
; built around it by the panel's OK, and saved by its name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Ring.vtd"
IWidgetMajor=1 String="Ring"
CnstrctState="OK"
Action="VRN_MDLR_HOBERMAN_2D"
IWidgetMajor=0 String="Hoberman"
IWidgetMajor=1 ObjectName="RING"
IWidgetMajor=2 Selection=0
IWidgetMajor=4 Integer=8
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Hoberman"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
