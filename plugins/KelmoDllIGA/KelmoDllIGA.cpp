// IGA: materials, fields of trivariates and boundary faces edited in one
// panel and saved as a finite-element XML file through the kernel's
// analysis arrangement.
#include "KelmoDllIGA.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KelmoDllIGAProps.h"
#include "VrnDspSettingsProps.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "geom.h"
#include "mvar.h"
#include "symb.h"
#include "triv_iga.h"

using namespace KelmoIGA;

namespace
{

// Runs an analysis panel whose text rows are the source from which its working data is derived.
// Field rows and boundary rows are parsed into maps held in the local data, the fields keyed by id
// and the boundaries by scene object and face code. A change in the panel reaches the main
// function, which reads the changed parameter back and updates the matching map, while a mouse
// pick adds a boundary row and rebuilds from the rows. Saving feeds materials, then fields with
// their trivariates, then boundary faces into a kernel arrangement and exports it. Parameter
// indices must agree with the order of the panel's rows.
enum Param {
    kTemplate = 1, kMaterials = 3, kFields = 5, kFieldTVs = 6, kBcX = 8, kBcY = 9, kBcZ = 10,
    kPrescribe = 11, kBoundaries = 12, kXmlFile = 13, kSave = 14
};
constexpr VrnMdlrExprType kStringTable = VRN_MDLR_STRING_TABLE_EXPR;
// The table flag is combined with the trivariate type, so this list holds names of trivariates
// where the other lists hold free text.
constexpr VrnMdlrExprType kNameTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_TRIVAR_EXPR;
// How far from a face a pick may lie and still take it.
constexpr double kFacePickTol = 0.1;

// Id repeats the key under which the field is stored in the map. The trivariate pointers are
// borrowed: dropping a field forgets them without freeing them.
struct Field {
    int Id = 0;
    std::string Desc;
    std::vector<VPObjectStruct *> TVs; // the host's transformed copies
};

// Owns its two offset surfaces and frees them when destroyed, so a plain copy would free them
// twice; the map therefore holds it through unique_ptr. Face 1536 stands for no boundary, and 1537
// to 1542 are the six faces in the order u_min, u_max, v_min, v_max, w_min, w_max.
struct BoundaryFace {
    std::string Bc;
    int Type = 0, Face = 1536;
    double Value = 0;
    VPObjectStruct *OffsetSrf1 = nullptr, *OffsetSrf2 = nullptr;
    ~BoundaryFace()
    {
        VPFreeObject(OffsetSrf1);
        VPFreeObject(OffsetSrf2);
    }
};

// Holds the panel's state between calls of the main function. The members registered with
// PointParams are what the host's values are read into, so they must live as long as this object
// does.
class VrnMdlrIGALclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrIGALclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI),
          TemplateFile("RE:Febio Template (*.feb)|*.feb|All files (*.*)|*.*", ""),
          MaterialRows(new KelmoMdlrDllListValsClass(kStringTable, 0)),
          FieldRows(new KelmoMdlrDllListValsClass(kStringTable, 0)),
          FieldTVNames(new KelmoMdlrDllListValsClass(kNameTable, 0)),
          BoundaryRows(new KelmoMdlrDllListValsClass(kStringTable, 0)),
          XmlFile("W:XML file (*.xml)|*.xml", "")
    {
        // Each call fills consecutive parameter slots from the index given. The last one starts at
        // 8, so the three axis flags take 8 to 10, the value 11, the boundary rows 12 and the file
        // name 13, and its arguments must keep that order.
        PointParams(kTemplate, &TemplateFile);
        PointParams(kMaterials, MaterialRows);
        PointParams(kFields, FieldRows, FieldTVNames);
        PointParams(kBcX, &BcX, &BcY, &BcZ, &PrescribeValue, BoundaryRows, &XmlFile);
    }
    ~VrnMdlrIGALclClass() override
    {
        delete MaterialRows;
        delete FieldRows;
        delete FieldTVNames;
        delete BoundaryRows;
    }

    VrnMdlrFileParamStruct TemplateFile;
    // These lists are created in the constructor and deleted in the destructor, as is
    // BoundaryRows; ParamPtr only refers to them.
    KelmoMdlrDllListValsClass *MaterialRows, *FieldRows, *FieldTVNames;
    int BcX = 1, BcY = 1, BcZ = 1;
    double PrescribeValue = 0;
    KelmoMdlrDllListValsClass *BoundaryRows;
    VrnMdlrFileParamStruct XmlFile;
    int BoundaryColors[2][3] = {{0, 255, 0}, {0, 0, 255}};
    // SelectedFieldId ties the trivariate table to a field: an edit of that table goes to the
    // field with this id, and -1 means that none is selected.
    int SelectedFieldRow = -1, SelectedFieldId = -1;
    std::map<int, Field> Fields;
    // Filled only from the boundary rows, and emptied and built again on each refresh, so pointers
    // to its entries do not outlive a refresh.
    std::map<VPObjectStruct *, std::map<int, std::unique_ptr<BoundaryFace>>> Boundaries;
};

// A null entry is read as an empty string, which ParseProps then rejects because it has no equals
// sign.
std::string Row(const KelmoMdlrDllListValsClass *T, int i)
{
    const char *s = T->GetString(i);
    return s != nullptr ? s : "";
}

// Replaces the whole content: the list is emptied first, then the rows go in at 0, 1, 2 and so on,
// so their order is kept.
void SetRows(KelmoMdlrDllListValsClass *T, const std::vector<std::string> &Rows)
{
    T->Reset(0, VRN_MDLR_NO_EXPR);
    for (size_t i = 0; i < Rows.size(); i++)
        T->Insert(static_cast<int>(i), Rows[i].c_str());
}

// Turns each material of the template into one line of name and value pairs, for example "id = 1,
// name = A, type = B, E = 5", which is also the form Save passes to the kernel's material parser.
// If loading fails, the current rows stay as they are.
bool LoadTemplate(VrnMdlrIGALclClass &D)
{
    TrivIGAMaterialStruct *mats = nullptr;
    int count = 0;
    if (!TrivIGALoadMaterialXML(D.TemplateFile.FileName, &mats, &count))
        return false;
    std::vector<std::string> rows;
    for (int i = 0; i < count; i++) {
        std::string row = "id = " + std::to_string(mats[i].Id) + ", name = " + mats[i].Name +
                          ", type = " + mats[i].Type;
        // The second bound keeps the index inside the property array even if the count is larger.
        for (int k = 0; k < mats[i].NumProps && k < TRIV_IGA_MAX_PROPS; k++)
            row += std::string(", ") + mats[i].Props[k].Name + " = " + mats[i].Props[k].Value;
        rows.push_back(row);
    }
    // The rows are strings of their own by now, so the material array can go before they are put
    // in the list.
    VornFree(mats);
    SetRows(D.MaterialRows, rows);
    return true;
}

// The field rows' ids: fields whose row is gone are dropped.
void SyncFields(VrnMdlrIGALclClass &D)
{
    // Collects the ids still present in the rows, then erases the fields whose id is not among
    // them. With rows for ids 1 and 3 and fields 1, 2 and 3, field 2 goes along with its
    // trivariate list. A row without a readable id protects no field.
    std::vector<int> ids;
    for (int i = 0; i < D.FieldRows->GetLength(); i++) {
        std::map<std::string, std::string> props;
        ParseProps(Row(D.FieldRows, i), props);
        int id = 0;
        if (props.count("id") != 0 && PropInt(props["id"], id))
            ids.push_back(id);
    }
    // Erasing returns the next iterator; stepping a map iterator after its element was erased
    // would be invalid.
    for (auto it = D.Fields.begin(); it != D.Fields.end();)
        if (std::find(ids.begin(), ids.end(), it->first) == ids.end())
            it = D.Fields.erase(it);
        else
            ++it;
    if (D.Fields.count(D.SelectedFieldId) == 0)
        D.SelectedFieldId = -1;
}

// Makes the clicked row's field the current one. A known id brings its trivariate names back into
// the table, and a new id creates a field with no trivariates. The row's text becomes the field's
// description in both cases, so edits to the row are picked up here.
void SelectField(VrnMdlrFuncInfoStruct *FI, VrnMdlrIGALclClass &D)
{
    const int row = FI->IntermediateWidgetMinor;
    D.SelectedFieldRow = row;
    if (row >= 0 && row < D.FieldRows->GetLength()) {
        const std::string text = Row(D.FieldRows, row);
        std::map<std::string, std::string> props;
        int id = 0;
        if (ParseProps(text, props) && props.count("id") != 0 && PropInt(props["id"], id)) {
            D.SelectedFieldId = id;
            auto it = D.Fields.find(id);
            if (it != D.Fields.end()) {
                std::vector<std::string> names;
                for (VPObjectStruct *o : it->second.TVs)
                    names.push_back(VPGetObjectName(o));
                SetRows(D.FieldTVNames, names);
                KelmoMdlrDllSetInputParameter(FI, kFieldTVs, D.FieldTVNames);
            }
            else
                D.Fields[id].Id = id;
            D.Fields[id].Desc = text;
        }
        else
            D.SelectedFieldId = -1;
    }
    // Runs even when no row is selected, since a deletion may leave the selection out of range
    // while the field of the deleted row still has to go.
    SyncFields(D);
}

// Adds the face's offset surfaces to the temporary display in the colour of its type, the second
// colour for prescribed faces and the first otherwise. An offset that could not be built is
// skipped.
void ShowBoundary(VrnMdlrFuncInfoStruct *FI, VrnMdlrIGALclClass &D, BoundaryFace &B)
{
    const int *c = D.BoundaryColors[B.Type == 1 ? 1 : 0];
    for (VPObjectStruct *s : {B.OffsetSrf1, B.OffsetSrf2}) {
        if (s == nullptr)
            continue;
        AttrIDSetObjectRGBColor(s, c[0], c[1], c[2]);
        // A copy is displayed, so the face's own surfaces stay with it and can be shown again
        // later.
        KelmoMdlrDllAddTempDisplayObject(FI, VPCopyObject(nullptr, s, true), false, 3,
                                         B.Type == 1 ? 3 : 2, false);
    }
}

// Face must be one of the codes 1537 to 1542, because it is turned into an index from 0 to 5
// further down; ReadBoundary lets no other code through. Obj must be a trivariate.
void AddBoundary(VrnMdlrFuncInfoStruct *FI, VrnMdlrIGALclClass &D, VPObjectStruct *Obj, int Face,
                 int Type, const std::string &Bc, double Value)
{
    auto &faces = D.Boundaries[Obj];
    // The first row for a face wins; a later row naming the same object and face changes nothing.
    if (faces.count(Face) != 0)
        return;
    auto b = std::make_unique<BoundaryFace>();
    b->Bc = Bc, b->Type = Type, b->Face = Face, b->Value = Value;
    // Two offsets of the face, a small fraction of the scene apart, show it.
    double d = 0.002;
    // The distance is 0.002 of the scene box's diagonal: a box of 3 by 4 by 0 has a diagonal of 5
    // and gives 0.01. With no box, or one whose diagonal is zero or not finite, the fixed 0.002
    // stays.
    if (const GMBBBboxStruct *box = KelmoMdlrDllGetSceneBBox(FI, 1)) {
        double l2 = 0;
        for (int k = 0; k < 3; k++)
            l2 += (box->Max[k] - box->Min[k]) * (box->Max[k] - box->Min[k]);
        if (std::isfinite(l2) && l2 > 0)
            d = 0.002 * std::sqrt(l2);
    }
    CagdSrfStruct *srfs[6] = {};
    // If the faces cannot be extracted, the boundary is still stored, only without surfaces to
    // display, so it still takes part in saving.
    if (TrivBndrySrfsFromTVToData(Obj->U.Trivars, 1, 0, srfs)) {
        CagdSrfStruct *s = srfs[Face - 1537];
        if (CagdSrfStruct *o1 = SymbSrfSubdivOffset(s, d, 0.01))
            b->OffsetSrf1 = VPGenSRFObject(o1);
        if (CagdSrfStruct *o2 = SymbSrfSubdivOffset(s, -d, 0.01))
            b->OffsetSrf2 = VPGenSRFObject(o2);
        for (CagdSrfStruct *x : srfs)
            CagdSrfFree(x);
    }
    faces[Face] = std::move(b);
}

// A boundary row read: the scene trivariate, face, type, axes and value;
// false when it does not make a boundary.
bool ReadBoundary(VrnMdlrFuncInfoStruct *FI, const std::string &Text, VPObjectStruct *&Obj,
                  int &Face, int &Type, std::string &Bc, double &Value)
{
    std::map<std::string, std::string> props;
    // The outputs get their defaults before parsing, so callers may use them even when the result
    // is false: the object is then null or the face 1536 unless the row supplied them.
    Obj = nullptr, Face = 1536, Type = 3, Bc.clear(), Value = 0;
    const bool parsed = ParseProps(Text, props);
    if (props.count("obj") != 0)
        Obj = KelmoMdlrDllGetObjByName(FI, props["obj"].c_str(), 2, true);
    if (props.count("face") != 0)
        Face = FaceCode(props["face"]);
    if (props.count("type") != 0)
        Type = BoundaryType(props["type"]);
    if (props.count("bc") != 0)
        Bc = props["bc"];
    if (props.count("value") != 0)
        Value = PropNumber(props["value"]);
    return parsed && Obj != nullptr && VP_IS_TRIVAR_OBJ(Obj) && Face != 1536 &&
           (Type == 0 || Type == 1);
}

// Rebuilds all boundaries from the rows and colours each list entry by its type, or red if the row
// does not make a boundary. Clearing the map frees every earlier BoundaryFace, so callers must
// look faces up again afterwards.
void RefreshBoundaries(VrnMdlrFuncInfoStruct *FI, VrnMdlrIGALclClass &D)
{
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    if (const VrnDspConfigPanelPropsStruct *p = KelmoMdlrDllGetConfigProps(FI))
        for (int t = 0; t < 2; t++) {
            // Entry 0 of the local colours takes highlight colour 1 and entry 1 takes highlight
            // colour 2. Without the configuration, the colours already held remain.
            const VrnDspRGBColorStruct &c = p->HighlightColor[t + 1];
            D.BoundaryColors[t][0] = c.Red, D.BoundaryColors[t][1] = c.Green,
            D.BoundaryColors[t][2] = c.Blue;
        }
    D.Boundaries.clear();
    for (int i = 0; i < D.BoundaryRows->GetLength(); i++) {
        VPObjectStruct *obj;
        int face, type;
        std::string bc;
        double value;
        if (ReadBoundary(FI, Row(D.BoundaryRows, i), obj, face, type, bc, value)) {
            AddBoundary(FI, D, obj, face, type, bc, value);
            const int *c = D.BoundaryColors[type];
            KelmoMdlrDllSetListEntryColor(FI, kBoundaries, i, c[0], c[1], c[2]);
        }
        else
            KelmoMdlrDllSetListEntryColor(FI, kBoundaries, i, 255, 0, 0);
    }
}

// The result is borrowed from the map and is valid until the next refresh. Using find instead of
// the index operator keeps a failed lookup from adding an empty entry for the object.
BoundaryFace *FindBoundary(VrnMdlrIGALclClass &D, VPObjectStruct *Obj, int Face)
{
    auto it = D.Boundaries.find(Obj);
    if (it == D.Boundaries.end())
        return nullptr;
    auto f = it->second.find(Face);
    return f == it->second.end() ? nullptr : f->second.get();
}

// Builds the arrangement and exports it; the message of the first failure,
// or "" on success. The arrangement is freed on every path.
bool Save(VrnMdlrFuncInfoStruct *FI, VrnMdlrIGALclClass &D, std::string &Msg)
{
    // Brings descriptions up to date with the rows, and adds fields for rows that were never
    // selected; such a field has no trivariates.
    for (int i = 0; i < D.FieldRows->GetLength(); i++) {
        std::map<std::string, std::string> props;
        ParseProps(Row(D.FieldRows, i), props);
        int id = 0;
        if (props.count("id") != 0 && PropInt(props["id"], id)) {
            D.Fields[id].Id = id;
            D.Fields[id].Desc = Row(D.FieldRows, i);
        }
    }
    std::vector<TrivIGAMaterialStruct *> mats;
    // Clearing the vector after freeing makes this harmless to call again, which happens when a
    // failure comes after the materials were already released.
    auto freeMats = [&] {
        for (TrivIGAMaterialStruct *m : mats)
            VornFree(m);
        mats.clear();
    };
    // All materials are parsed before the arrangement exists, so a bad row needs only the parsed
    // ones released.
    for (int i = 0; i < D.MaterialRows->GetLength(); i++) {
        TrivIGAMaterialStruct *m = TrivIGAParseMaterial(Row(D.MaterialRows, i).c_str());
        if (m == nullptr) {
            freeMats();
            Msg = "Invalid Material Format " + Row(D.MaterialRows, i);
            return false;
        }
        mats.push_back(m);
    }
    int id = 0;
    if (!TrivIGANewArrangement(&id)) {
        freeMats();
        Msg.clear();
        return false;
    }
    // The message is passed in already built, because composing it reads the kernel's last error
    // and a material's id, both of which must be read before the arrangement and the materials are
    // freed.
    auto fail = [&](const std::string &Text) {
        freeMats();
        TrivIGAFreeArrangement(id);
        Msg = Text;
        return false;
    };
    // Materials go in ahead of the fields, since a field that refers to a material not yet added
    // is refused.
    for (TrivIGAMaterialStruct *m : mats)
        if (!TrivIGAAddMaterial(id, m))
            return fail(TrivIGAGetLastError(id, 1) == TRIV_IGA_ERR_DUP_MATERIAL
                            ? "Material # " + std::to_string(m->Id) + " is duplicated"
                            : "Can't add material # " + std::to_string(m->Id));
    freeMats();
    // The map hands out fields by ascending id, whatever the row order: rows with ids 20 and 10
    // are added as 10, then 20. Each trivariate joins right after its own field is created.
    for (const auto &[fid, f] : D.Fields) {
        if (!TrivIGANewField(id, f.Desc.c_str()))
            return fail(TrivIGAGetLastError(id, 1) == TRIV_IGA_ERR_UNDEF_MATERIAL
                            ? "Field # " + std::to_string(fid) + " is using an undefined material"
                            : "Invalid field format - " + f.Desc);
        for (VPObjectStruct *tv : f.TVs)
            if (!TrivIGANewTV(id, tv)) {
                std::string text = "Can't add Trivariate ";
                if (*VPGetObjectName(tv) != '\0')
                    text += std::string("\"") + VPGetObjectName(tv) + "\"";
                if (TrivIGAGetLastError(id, 1) == TRIV_IGA_ERR_BEZIER_TV)
                    text += " - Bezier trivariates are not supported";
                return fail(text);
            }
    }
    if (!TrivIGAArrangementComplete(id))
        return fail("Can't complete the IGA arrangement");
    // A face that is refused is only reported, and the save goes on with the others.
    for (const auto &[obj, faces] : D.Boundaries)
        for (const auto &[face, b] : faces)
            if (!TrivIGAAddBoundaryFace(id, obj, static_cast<TrivTVBndryType>(face), b->Type,
                                        b->Bc.c_str(), b->Value))
                KelmoMdlrDllPrintf(FI, 1, "Boundary on \"%s\" is in no field.\n",
                                   VPGetObjectName(obj));
    if (!TrivIGAExportToXML(id, D.XmlFile.FileName, D.TemplateFile.FileName))
        return fail("Can't save the IGA arrangement to Febio xml file");
    TrivIGAFreeArrangement(id);
    return true;
}

// Strips blanks and quotes from both ends, so a name made of nothing else comes out empty, which
// is what keeps the save button disabled.
std::string TrimName(const char *Name)
{
    std::string s = Name != nullptr ? Name : "";
    const size_t a = s.find_first_not_of(" \"");
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(" \"") - a + 1);
}

// Adds or shows the boundary face under a pick on a trivariate. Modifier bit 2 must be set for the
// pick to count, and bit 4 makes the face a prescribed one.
int MouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (FI == nullptr || Event->Type != 1 || (Event->Modifiers & 2) == 0 || Event->PObj == nullptr ||
        !VP_IS_TRIVAR_OBJ(Event->PObj))
        return 0;
    auto *d = dynamic_cast<VrnMdlrIGALclClass *>(FI->LclData());
    if (d == nullptr)
        return 0;
    const int type = (Event->Modifiers & 4) != 0 ? 1 : 0;
    CagdSrfStruct *srfs[6] = {};
    if (!TrivBndrySrfsFromTVToData(Event->PObj->U.Trivars, 1, 0, srfs))
        return 0;
    // The face nearest the picked point: a view's pick of a trivariate
    // carries the point but no parameters of its boundary surfaces.
    int face = 1536;
    // The tolerance is the starting best, so a face at 0.1 or farther is never taken. With
    // distances of 0.07 for index 0 and 0.04 for index 2, the face becomes 1539, and on a tie the
    // lower index stays.
    double best = kFacePickTol;
    for (int i = 0; i < 6; i++) {
        double uv[2], p[CAGD_MAX_PT_SIZE], e3[3];
        if (srfs[i] == nullptr || MvarDistSrfPoint(srfs[i], nullptr, Event->Coord, 0, TRUE, 1e-3,
                                                    1e-10, nullptr, uv, 0) == nullptr)
            continue;
        CagdSrfEvalToData(srfs[i], uv[0], uv[1], p);
        // No weight slot when polynomial.
        const bool rational = CAGD_IS_RATIONAL_PT(srfs[i]->PType);
        const int n = CAGD_NUM_OF_PT_COORD(srfs[i]->PType);
        // Rational points are divided by their weight in slot 0, so 2, 4, 6, 8 becomes 2, 3, 4.
        // Coordinates the surface lacks count as zero.
        for (int k = 0; k < 3; k++)
            e3[k] = k >= n ? 0.0 : rational ? p[k + 1] / p[0] : p[k];
        const double d = std::hypot(e3[0] - Event->Coord[0], e3[1] - Event->Coord[1],
                                    e3[2] - Event->Coord[2]);
        if (d < best)
            best = d, face = 1537 + i;
    }
    // The surfaces are released before the test for a miss, so both outcomes free them.
    for (CagdSrfStruct *s : srfs)
        CagdSrfFree(s);
    if (face == 1536)
        return 0;
    // A face already listed gets no second row, and it keeps its type and value even if the
    // modifiers or panel values differ now.
    if (FindBoundary(*d, Event->PObj, face) == nullptr) {
        const std::string row = BoundaryRow(VPGetObjectName(Event->PObj), face, type, d->BcX != 0,
                                            d->BcY != 0, d->BcZ != 0, d->PrescribeValue);
        d->BoundaryRows->Insert(d->BoundaryRows->GetLength(), row.c_str());
        KelmoMdlrDllSetInputParameter(FI, kBoundaries, d->BoundaryRows);
    }
    RefreshBoundaries(FI, *d);
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    // The refresh replaced all entries, so the face is looked up afresh.
    if (BoundaryFace *b = FindBoundary(*d, Event->PObj, face))
        ShowBoundary(FI, *d, *b);
    return 0;
}

} // namespace

// Dispatches on the event: local data is created first, a cancel does nothing here, and the first
// run installs the mouse handler. Later runs either insert the result on OK or handle the
// parameter that changed.
void VrnMdlrIsoGeomAnalysis(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrIGALclClass(FI));
        return;
    }
    auto *d = dynamic_cast<VrnMdlrIGALclClass *>(FI->LclData());
    if (d == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        // FI is handed over as the handler's data, and MouseCB casts it back to reach the same
        // local data.
        KelmoMdlrDllPushMouseEventFunc(FI, MouseCB, VRN_MDLR_MOUSE_EVENT_MASK,
                                       (VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT), FI);
    } else if (FI->Event == VRN_MDLR_EVENT_OK) {
        // The scene keeps one number object that carries the panel's coding.
        KelmoMdlrDllGetInputParameter(FI, 0, d->ParamPtr[0], 0);
        const double zero = 0;
        VrnMdlrInsertResult(FI, VPGenNumObject(nullptr, &zero, nullptr), d->GetName());
        return;
    }
    else {
        const int changed = FI->IntermediateWidgetMajor;
        // Only the changed parameter is read back, so the cases below can rely on that one being
        // current.
        if (changed >= 0 && changed < VRN_MDLR_MAX_PARAMS && d->ParamPtr[changed] != nullptr)
            KelmoMdlrDllGetInputParameter(FI, changed, d->ParamPtr[changed], 0);
        switch (changed) {
        case kTemplate:
            if (!LoadTemplate(*d)) {
                KelmoMdlrDllPrintf(FI, 2, "%s", ("Error in loading file " +
                                                 std::string(d->TemplateFile.FileName) + "\n")
                                                    .c_str());
                return;
            }
            KelmoMdlrDllSetInputParameter(FI, kMaterials, d->MaterialRows);
            break;
        case kFields: SelectField(FI, *d); break;
        case kFieldTVs:
            // The field's list is rebuilt from the table, and names that match no object are left
            // out. With no field selected the edit is dropped.
            if (auto it = d->Fields.find(d->SelectedFieldId); it != d->Fields.end()) {
                it->second.TVs.clear();
                for (int i = 0; i < d->FieldTVNames->GetLength(); i++)
                    if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(
                            FI, Row(d->FieldTVNames, i).c_str(), 2, false))
                        it->second.TVs.push_back(o);
            }
            break;
        case kBoundaries: {
            RefreshBoundaries(FI, *d);
            const int row = FI->IntermediateWidgetMinor;
            if (row >= 0 && row < d->BoundaryRows->GetLength()) {
                VPObjectStruct *obj;
                int face, type;
                std::string bc;
                double value;
                // The return value is not needed: the lookup gives null for an object and face
                // that have no stored boundary.
                ReadBoundary(FI, Row(d->BoundaryRows, row), obj, face, type, bc, value);
                if (BoundaryFace *b = FindBoundary(*d, obj, face))
                    ShowBoundary(FI, *d, *b);
            }
            break;
        }
        case kSave: {
            // The button is the changed parameter here, so the file names and the lists that Save
            // reads are fetched explicitly.
            KelmoMdlrDllGetInputParameter(FI, kXmlFile, &d->XmlFile, 0);
            KelmoMdlrDllGetInputParameter(FI, kTemplate, &d->TemplateFile, 0);
            KelmoMdlrDllGetInputParameter(FI, kFields, d->FieldRows, 0);
            KelmoMdlrDllGetInputParameter(FI, kMaterials, d->MaterialRows, 0);
            std::string msg;
            if (Save(FI, *d, msg))
                KelmoMdlrDllPrintf(FI, 0, "Saving arrangement to file %s is successfully completed\n",
                                   d->XmlFile.FileName);
            else
                KelmoMdlrDllPrintf(FI, 2, "%s\n", msg.c_str());
            break;
        }
        default: break;
        }
    }
    // The name is read again on each pass that gets this far, so the save button follows edits of
    // the file name.
    KelmoMdlrDllGetInputParameter(FI, kXmlFile, &d->XmlFile, 0);
    KelmoMdlrDllEnableInputParameter(FI, !TrimName(d->XmlFile.FileName).empty(), kSave, -1);
}
