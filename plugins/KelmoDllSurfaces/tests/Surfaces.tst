; expect exit 0
; expect file Tests/Scene.vtd
; expect text FVRN_MDLR_SRF_DIVIDE;G\"Halves\";O\"BALL_@000013\";R0.5;S1301;
; expect text HALVES_1_@000017
; expect text HALVES_2_@000018
; A sphere of radius 2 applied, divided in two at u = 0.5 and the geometry
; saved: the file holds the sphere and the list of its two halves. (The
; divide names the sphere with its unique id: the player finds objects by
; their full names.)
Action="VRN_MDLR_SRF_SPHERE"
IWidgetMajor=0 String="Ball"
IWidgetMajor=2 Numeric=2
CnstrctState="APPLY"
Action="VRN_MDLR_SRF_DIVIDE"
IWidgetMajor=0 String="Halves"
IWidgetMajor=1 ObjectName="BALL_@000013"
IWidgetMajor=2 Numeric=0.5
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Scene"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
