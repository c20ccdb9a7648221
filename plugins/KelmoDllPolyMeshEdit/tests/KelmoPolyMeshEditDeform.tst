; expect exit 0
; expect file Tests/BUMP.vtd
; expect text FVRN_MDLR_POLY_MESH_EDIT;G\"Bump\";O\"SHEET\";s1;R0.5;
; expect text [NORMAL -
; A flat 10 x 10 sheet (its normals all +z) is chosen in Poly Mesh Edit
; (deformation, zone 0.5) and pulled up by a Ctrl drag pressed at the middle
; of the view; the saved result has the bump's slopes: normals leaning to -x.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Sheet.vtd"
IWidgetMajor=1 String="Sheet"
CnstrctState="OK"
Action="VRN_MDLR_POLY_MESH_EDIT"
IWidgetMajor=0 String="Bump"
IWidgetMajor=1 ObjectName="SHEET"
IWidgetMajor=3 Numeric=0.5
MouseEvent=476 383 2 0 0 0 1
MouseEvent=476 360 2 0 0 0 64
MouseEvent=476 330 2 0 0 0 64
MouseEvent=476 300 2 0 0 0 64
MouseEvent=476 300 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BUMP"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
