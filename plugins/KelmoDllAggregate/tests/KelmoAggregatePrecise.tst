; expect exit 0
; expect file Tests/BEND.vtd
; expect text BEZIER 5 5 E3
; expect text [0.25 0.649999999
; expect text [0.5 0.69999999
; A straight line through the middle of a volume bent along y (its middle
; control points 0.3 up) is aggregated once with "Precise Aggregate" on and
; saved: the exact composition is the parabola y = 0.5 + 0.6 t (1 - t), of
; degree 4 (the sum of the volume's degrees), control points 0.5, 0.65, 0.7,
; 0.65, 0.5 in y (moving the line's two points alone keeps it straight).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Bent.vtd"
IWidgetMajor=1 String="Bent"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Line.vtd"
IWidgetMajor=1 String="Line"
CnstrctState="OK"
Action="VRN_MDLR_AGGREGATE_OBJ_VOL"
IWidgetMajor=0 String="Bend"
IWidgetMajor=1 ObjectName="BENT"
IWidgetMajor=2 ObjectName="LINE"
IWidgetMajor=4 Integer=1
IWidgetMajor=5 Integer=1
IWidgetMajor=6 Integer=1
IWidgetMajor=8 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BEND"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
