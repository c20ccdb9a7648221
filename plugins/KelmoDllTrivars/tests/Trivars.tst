; expect exit 0
; expect file Tests/TVScene.vtd
; expect text FVRN_MDLR_TRIVAR_DIVIDE
; expect text TVHALVES_@
; expect text [KV 0.0 0.0 0.5 0.5]
; expect text [2.0 1.0 2.0]
; expect text TVPOINT_@
; expect text [CTLPT E3 1.0 0.5 1.5]
; Two planes loaded (z = 0 and z = 2 over [0, 4] x [0, 1]), the ruled
; trivariate between them, divided at u = 0.5 (two boxes meeting at x = 2),
; evaluated at (0.25, 0.5, 0.75) (the point (1, 0.5, 1.5)) and the scene
; saved. (Later functions name the slab with its unique id: the player
; finds objects by their full names.)
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Plane0.vtd"
IWidgetMajor=1 String="Plane0"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Plane2.vtd"
IWidgetMajor=1 String="Plane2"
CnstrctState="OK"
Action="VRN_MDLR_TRIVAR_RULED"
IWidgetMajor=0 String="Slab"
IWidgetMajor=1 ObjectName="Plane0"
IWidgetMajor=2 ObjectName="Plane2"
CnstrctState="OK"
Action="VRN_MDLR_TRIVAR_EVAL"
IWidgetMajor=0 String="TVPoint"
IWidgetMajor=1 ObjectName="SLAB_@000023"
IWidgetMajor=2 Vector=0.25 0.5 0.75
CnstrctState="OK"
Action="VRN_MDLR_TRIVAR_DIVIDE"
IWidgetMajor=0 String="TVHalves"
IWidgetMajor=1 ObjectName="SLAB_@000023"
IWidgetMajor=2 Numeric=0.5
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TVScene"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
