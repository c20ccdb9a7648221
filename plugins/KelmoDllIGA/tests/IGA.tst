; expect exit 0
; expect file Block.xml
; expect text <time_steps>9</time_steps>
; expect text <material id="1" name="Rubber" type="neo-Hookean">
; expect text <field id="1" material="1">
; expect text <cp>2 1 1</cp>
; expect text <fix trivariate="BLOCK" face="w_max" bc="xyz"/>
; A block [0, 2] x [0, 1] x [0, 1] loaded, the template's material read,
; one field of material 1 holding the block, its top face fixed, and the
; arrangement saved as XML: the template's control section kept, the
; material, the field with the block's corner, the boundary.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Block.vtd"
IWidgetMajor=1 String="Block"
CnstrctState="OK"
Action="VRN_MDLR_ISO_GEOM_ANALYSIS"
IWidgetMajor=1 FileName="Testing/Data/Template.feb"
IWidgetMajor=5 IWidgetMinor=0 StringList= Len=1, "id = 1, material = 1"
IWidgetMajor=6 ObjectList= Len=1, "Block"
IWidgetMajor=12 StringList= Len=1, "obj = Block, face = w_max, type = fix, bc = xyz, value = 0"
IWidgetMajor=13 FileName="Testing/Block.xml"
IWidgetMajor=14
CnstrctState="Cancel"
