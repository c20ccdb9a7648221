// Isogeometric-analysis arrangements: materials, fields of trivariates and
// boundary faces, kept by id and exported as XML.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "attr.h"
#include "iga_store.h"
#include "iga_xml.h"
#include "misc_file_replace.h"
#include "triv_iga.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace iga_store
{

// Guards the arrangements and id counters below. The lookup functions in this namespace do not
// take it themselves, so a caller holds it for as long as it uses a pointer they return. A
// std::mutex cannot be taken twice by one thread, so a function that locks must not be called with
// the lock held.
std::mutex &Lock()
{
    static std::mutex lock;
    return lock;
}

namespace
{
// Owns every arrangement; erasing an entry destroys the arrangement and ends the life of any
// pointer Find gave out for it.
std::map<int, std::unique_ptr<Arrangement>> Arrangements;
// Both counters start at 1, which leaves 0 free to mean "no trivariate" in FindIdOf. NextTv runs
// across all arrangements together instead of starting again in each one.
int NextId = 1, NextTv = 1;
} // namespace

Arrangement *Find(int Id)
{
    auto it = Arrangements.find(Id);
    return it == Arrangements.end() ? nullptr : it->second.get();
}

// Searches arrangement by arrangement, since a trivariate id says nothing about its owner. Rec is
// optional and is left untouched when nothing is found.
Arrangement *FindByTv(int TVId, Tv **Rec)
{
    for (auto &[id, a] : Arrangements)
        if (Tv *t = a->FindTv(TVId)) {
            if (Rec != nullptr)
                *Rec = t;
            return a.get();
        }
    return nullptr;
}

// Returns the id of the trivariate that matches Obj, not the id of the arrangement holding it, and
// 0 when no arrangement has it.
int FindIdOf(const VPObjectStruct *Obj)
{
    for (auto &[id, a] : Arrangements)
        if (Tv *t = a->FindTv(Obj))
            return t->Id;
    return 0;
}

int NextTvId()
{
    return NextTv++;
}

bool AddBndry(Arrangement &A, const std::string &Name, int Face, int Type, const char *Axes,
              double Value, bool Replace)
{
    // Type 0 becomes a "fix" element and type 1 a "prescribe" element in Build. The range test
    // relies on the six face constants being consecutive, as the table in FaceName does.
    if (Face < TRIV_U_MIN_BNDRY || Face > TRIV_W_MAX_BNDRY || (Type != 0 && Type != 1))
        return Fail(&A, TRIV_IGA_ERR_BAD_INPUT);
    // A condition refers to its trivariate by name, so some field must already hold a trivariate
    // of that name. The first match settles it, and the condition is stored once however many
    // trivariates share the name.
    for (const Field &f : A.Fields)
        for (const VPObjectStruct *o : f.TVs)
            if (Name == VPGetObjectName(o)) {
                Bndry b{Name, Face, Type, Axes != nullptr ? Axes : "", Value};
                // With Replace, the first condition on the same name and face is overwritten where
                // it stands, so the export order is kept. A condition on another face of that
                // trivariate does not match, and the new one is appended.
                if (Replace)
                    for (Bndry &old : A.Bndries)
                        if (old.TVName == Name && old.Face == Face) {
                            old = b;
                            return true;
                        }
                A.Bndries.push_back(b);
                return true;
            }
    VornWarningMsgPrintf("Boundary on \"%s\" is in no field.", Name.c_str());
    return Fail(&A, TRIV_IGA_ERR_BNDRY_NO_FIELD);
}

bool NewArrangement(int &Id)
{
    // Ids only count upwards, so the id of a freed arrangement is not given to a later one.
    Id = NextId++;
    Arrangements[Id] = std::make_unique<Arrangement>();
    return true;
}

void FreeArrangement(int Id)
{
    // Erasing an id that is not in the map does nothing, so freeing an unknown or already freed id
    // is harmless.
    Arrangements.erase(Id);
}

} // namespace iga_store

using namespace iga_store;

namespace
{

using iga_xml::Node;

// Strips blanks, tabs and double quotes in any mix from both ends and leaves those inside alone,
// so ' "Soft steel" ' becomes 'Soft steel'. Text made only of such characters becomes empty.
std::string Trim(const std::string &T)
{
    size_t a = 0, b = T.size();
    while (a < b && (T[a] == ' ' || T[a] == '"' || T[a] == '\t'))
        a++;
    while (b > a && (T[b - 1] == ' ' || T[b - 1] == '"' || T[b - 1] == '\t'))
        b--;
    return T.substr(a, b - a);
}

// "name = value, ..." into ordered pairs, names in lower case; false at the
// first piece without "=".
bool ParsePairs(const char *Row, std::vector<std::pair<std::string, std::string>> &Pairs)
{
    // Pairs found before a bad piece stay in Pairs when the result is false, so callers must drop
    // the whole list on failure.
    if (Row == nullptr)
        return false;
    const std::string row = Row;
    size_t start = 0;
    for (;;) {
        // Commas split the row even inside quotes, so a value cannot contain one. A trailing comma
        // leaves an empty last piece without "=", which fails the row, as an empty row does.
        const size_t comma = row.find(',', start);
        const std::string piece = row.substr(start, comma == std::string::npos ? std::string::npos
                                                                               : comma - start);
        // Only the first "=" divides a piece: "id = 3, expr = a=b" gives ("id", "3") and ("expr",
        // "a=b").
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            return false;
        std::string name = Trim(piece.substr(0, eq));
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and a plain char above 127 may be negative.
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Pairs.emplace_back(name, Trim(piece.substr(eq + 1)));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Accepts a whole decimal number and nothing after it: "12" gives 12, while "12x" fails. Out is
// written only on success, so a caller's default survives a bad value.
bool ToInt(const std::string &T, int &Out)
{
    // Without this test an empty string would pass as 0, since strtol stops at once on the
    // terminator that the check below looks for.
    if (T.empty())
        return false;
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure. The explicit bounds matter where long is wider than
    // int.
    errno = 0;
    const long v = std::strtol(T.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    Out = static_cast<int>(v);
    return true;
}

// Copies Text into a fixed field, cut with a warning when too long.
void CopyText(char *Dst, const std::string &Text, const char *What)
{
    // The limit counts the terminating zero, so a text of TRIV_IGA_TEXT_LEN - 1 characters still
    // fits whole. snprintf terminates the field even when it cuts.
    if (Text.size() >= TRIV_IGA_TEXT_LEN)
        VornWarningMsgPrintf("IGA: %s longer than %d characters is cut.", What,
                             TRIV_IGA_TEXT_LEN - 1);
    std::snprintf(Dst, TRIV_IGA_TEXT_LEN, "%s", Text.c_str());
}

void AddProp(TrivIGAMaterialStruct &M, const std::string &Name, const std::string &Value)
{
    // Keeps NumProps within the size of Props. A property over the limit costs only itself; the
    // material stays usable with those already stored.
    if (M.NumProps >= TRIV_IGA_MAX_PROPS) {
        VornWarningMsgPrintf("IGA: material %d has more than %d properties; \"%s\" is dropped.",
                             M.Id, TRIV_IGA_MAX_PROPS, Name.c_str());
        return;
    }
    CopyText(M.Props[M.NumProps].Name, Name, "a property name");
    CopyText(M.Props[M.NumProps].Value, Value, "a property value");
    M.NumProps++;
}

void CollectMaterials(const Node &N, std::vector<TrivIGAMaterialStruct> &Out)
{
    // The search stops at a material: its direct children become properties, named by their
    // element and valued by their text, and nothing deeper is visited. Any other element is only
    // passed through, so materials are found at any depth and come out in document order.
    if (N.Name == "material") {
        // The struct starts zeroed, so an attribute that is absent leaves the id 0 or the text
        // empty.
        TrivIGAMaterialStruct m{};
        for (const auto &[k, v] : N.Attrs) {
            if (k == "id")
                ToInt(v, m.Id);
            else if (k == "name")
                CopyText(m.Name, v, "a material name");
            else if (k == "type")
                CopyText(m.Type, v, "a material type");
        }
        for (const auto &c : N.Children)
            AddProp(m, c->Name, Trim(c->Text));
        Out.push_back(m);
        return;
    }
    for (const auto &c : N.Children)
        CollectMaterials(*c, Out);
}

std::string Num(double V)
{
    // Seventeen significant digits are enough for any double to be read back as exactly the same
    // value, at the price of longer text: 0.1 is written as 0.10000000000000001.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", V);
    return buf;
}

const char *FaceName(int Face)
{
    static const char *const names[] = {"u_min", "u_max", "v_min", "v_max", "w_min", "w_max"};
    // The range is checked before the table is indexed, so a value outside the six faces gives
    // "no_boundary" and not a read past the table.
    return Face >= TRIV_U_MIN_BNDRY && Face <= TRIV_W_MAX_BNDRY ? names[Face - TRIV_U_MIN_BNDRY]
                                                                : "no_boundary";
}

std::unique_ptr<Node> Element(const std::string &Name)
{
    auto n = std::make_unique<Node>();
    n->Name = Name;
    return n;
}

// A trivariate as orders, lengths, knots and control points.
std::unique_ptr<Node> TVNode(const VPObjectStruct *Obj)
{
    const TrivTVStruct *tv = Obj->U.Trivars;
    auto n = Element("trivariate");
    n->Attrs = {{"name", VPGetObjectName(Obj)},
                {"order", std::to_string(tv->UOrder) + " " + std::to_string(tv->VOrder) + " " +
                              std::to_string(tv->WOrder)},
                {"length", std::to_string(tv->ULength) + " " + std::to_string(tv->VLength) + " " +
                               std::to_string(tv->WLength)},
                {"rational", CAGD_IS_RATIONAL_PT(tv->PType) ? "1" : "0"}};
    const double *kvs[3] = {tv->UKnotVector, tv->VKnotVector, tv->WKnotVector};
    // A B-spline has as many knots as control points plus its order, so 4 points of order 3 give 7
    // knots.
    const int lens[3] = {tv->ULength + tv->UOrder, tv->VLength + tv->VOrder,
                         tv->WLength + tv->WOrder};
    const char *dirs[3] = {"u", "v", "w"};
    for (int d = 0; d < 3; d++) {
        auto k = Element("knots");
        k->Attrs = {{"dir", dirs[d]}};
        for (int i = 0; i < lens[d]; i++)
            k->Text += (i ? " " : "") + Num(kvs[d][i]);
        n->Children.push_back(std::move(k));
    }
    const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(tv->PType);
    // Control points are written in storage order, one W layer of UVPlane points after another.
    const int total = tv->UVPlane * tv->WLength;
    for (int i = 0; i < total; i++) {
        auto p = Element("cp");
        // Points of a rational trivariate are stored multiplied by their weight, which is held in
        // Points[0]. They are divided here and the weight follows as a fourth number: stored (6,
        // 4, 2) with weight 2 is written as "3 2 1 2".
        const double w = rational ? tv->Points[0][i] : 1.0;
        // Three coordinates are always written; those the point type lacks become 0, so a planar
        // point gets z = 0.
        for (int c = 1; c <= 3; c++)
            p->Text += (c > 1 ? " " : "") + Num(c <= coords ? tv->Points[c][i] / w : 0.0);
        if (rational)
            p->Text += " " + Num(w);
        n->Children.push_back(std::move(p));
    }
    return n;
}

// Takes over the template tree and returns it as the root of the result, or starts a new root when
// there is none. The arrangement is only read.
std::unique_ptr<Node> Build(const Arrangement &A, std::unique_ptr<Node> Template)
{
    std::unique_ptr<Node> root = Template != nullptr ? std::move(Template) : Element("febio_spec");
    // The version is supplied only where the root has no attributes at all, so a template that
    // states its own keeps it.
    if (root->Name == "febio_spec" && root->Attrs.empty())
        root->Attrs = {{"version", "2.5"}};
    // The template's own sections stay, less the ones this file writes.
    std::vector<std::unique_ptr<Node>> kept;
    // Children are moved out of the root one by one; those not kept are destroyed when the list is
    // replaced below. The new sections therefore follow whatever the template contributed and
    // cannot appear twice.
    for (auto &c : root->Children)
        if (c->Name != "Material" && c->Name != "Geometry" && c->Name != "Boundary")
            kept.push_back(std::move(c));
    root->Children = std::move(kept);
    auto mats = Element("Material");
    for (const auto &[id, m] : A.Materials) {
        auto n = Element("material");
        n->Attrs = {{"id", std::to_string(m.Id)}, {"name", m.Name}, {"type", m.Type}};
        for (int i = 0; i < m.NumProps && i < TRIV_IGA_MAX_PROPS; i++) {
            auto p = Element(m.Props[i].Name);
            p->Text = m.Props[i].Value;
            n->Children.push_back(std::move(p));
        }
        mats->Children.push_back(std::move(n));
    }
    auto geom = Element("Geometry");
    std::vector<const Field *> fields;
    // Sorting pointers puts the output in id order without touching the order of the fields in the
    // arrangement. TrivIGANewField refuses a repeated id, so the order is unambiguous.
    for (const Field &f : A.Fields)
        fields.push_back(&f);
    std::sort(fields.begin(), fields.end(), [](const Field *a, const Field *b) { return a->Id < b->Id; });
    for (const Field *f : fields) {
        auto n = Element("field");
        // Every pair of the field's row is written, including names this code does not interpret.
        n->Attrs = f->Attrs;
        for (const VPObjectStruct *o : f->TVs)
            n->Children.push_back(TVNode(o));
        geom->Children.push_back(std::move(n));
    }
    auto bc = Element("Boundary");
    for (const Bndry &b : A.Bndries) {
        auto n = Element(b.Type == 0 ? "fix" : "prescribe");
        n->Attrs = {{"trivariate", b.TVName}, {"face", FaceName(b.Face)}, {"bc", b.Axes}};
        // Only a prescribed condition has a value in the file; the value given with a fixed one is
        // left out.
        if (b.Type == 1)
            n->Attrs.emplace_back("value", Num(b.Value));
        bc->Children.push_back(std::move(n));
    }
    root->Children.push_back(std::move(mats));
    root->Children.push_back(std::move(geom));
    root->Children.push_back(std::move(bc));
    return root;
}

} // namespace

// Reads materials into a block that becomes the caller's, without touching any arrangement or
// taking the lock. Both outputs are reset first, so after a later failure they hold null and 0.
VornBType TrivIGALoadMaterialXML(const char *FileName, TrivIGAMaterialStruct **Materials, int *Count)
try {
    if (Materials == nullptr || Count == nullptr)
        return false;
    *Materials = nullptr, *Count = 0;
    std::string err;
    std::unique_ptr<Node> root = iga_xml::Read(FileName, err);
    if (root == nullptr) {
        VornWarningMsgPrintf("IGA: cannot read \"%s\": %s.", FileName != nullptr ? FileName : "",
                             err.c_str());
        return false;
    }
    std::vector<TrivIGAMaterialStruct> mats;
    CollectMaterials(*root, mats);
    // Room for at least one material is requested, so a file without any still succeeds, with a
    // non-null block and a count of 0.
    auto *block = static_cast<TrivIGAMaterialStruct *>(
        VornMalloc(sizeof(TrivIGAMaterialStruct) * (mats.empty() ? 1 : mats.size())));
    if (block == nullptr)
        return false;
    for (size_t i = 0; i < mats.size(); i++)
        block[i] = mats[i];
    *Materials = block;
    *Count = static_cast<int>(mats.size());
    return true;
} catch (...) {
    // Catching here keeps exceptions from crossing into the caller. The empty braces give the
    // result type's zero value, which reads as failure.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Id, name and type are required and any other pair becomes a property. The result is a single
// allocated material that the caller owns, or null.
TrivIGAMaterialStruct *TrivIGAParseMaterial(const char *Row)
try {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!ParsePairs(Row, pairs))
        return nullptr;
    TrivIGAMaterialStruct m{};
    bool hasId = false, hasName = false, hasType = false;
    for (const auto &[k, v] : pairs) {
        // The last of several equal names decides: "id = 3, id = x" fails, because the second one
        // resets hasId.
        if (k == "id")
            hasId = ToInt(v, m.Id);
        else if (k == "name")
            CopyText(m.Name, v, "a material name"), hasName = !v.empty();
        else if (k == "type")
            CopyText(m.Type, v, "a material type"), hasType = !v.empty();
        else
            AddProp(m, k, v);
    }
    if (!hasId || !hasName || !hasType)
        return nullptr;
    auto *out = static_cast<TrivIGAMaterialStruct *>(VornMalloc(sizeof(TrivIGAMaterialStruct)));
    if (out != nullptr)
        *out = m;
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGANewArrangement(int *Id)
try {
    if (Id == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(Lock());
    return iga_store::NewArrangement(*Id);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void TrivIGAFreeArrangement(int Id)
try {
    std::lock_guard<std::mutex> guard(Lock());
    iga_store::FreeArrangement(Id);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornBType TrivIGAAddMaterial(int Id, const TrivIGAMaterialStruct *Material)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr || Material == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    // A material is never overwritten: fields refer to it by id, so a second one under the same id
    // is refused.
    if (a->Materials.count(Material->Id) != 0)
        return Fail(a, TRIV_IGA_ERR_DUP_MATERIAL);
    a->Materials[Material->Id] = *Material;
    // Any change to the contents withdraws completion, so TrivIGAArrangementComplete must run
    // again before an export.
    a->Complete = false;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGANewField(int Id, const char *FieldRow)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    Field f;
    bool hasId = false, hasMat = false;
    // The row is parsed straight into the field's attributes, which Build later exports. The field
    // is local until the push below, so a refused row leaves the arrangement's fields unchanged.
    if (!ParsePairs(FieldRow, f.Attrs))
        return Fail(a, TRIV_IGA_ERR_BAD_FIELD);
    for (const auto &[k, v] : f.Attrs) {
        if (k == "id")
            hasId = ToInt(v, f.Id);
        else if (k == "material")
            hasMat = ToInt(v, f.Material);
    }
    if (!hasId || !hasMat)
        return Fail(a, TRIV_IGA_ERR_BAD_FIELD);
    for (const Field &g : a->Fields)
        if (g.Id == f.Id)
            return Fail(a, TRIV_IGA_ERR_DUP_MATERIAL);
    // The material must have been added before the field that names it.
    if (a->Materials.count(f.Material) == 0)
        return Fail(a, TRIV_IGA_ERR_UNDEF_MATERIAL);
    a->Fields.push_back(std::move(f));
    a->Complete = false;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the result of AddTv, or 0 on refusal. A field must exist first.
int TrivIGANewTV(int Id, const VPObjectStruct *TVObj)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    if (TVObj == nullptr || !VP_IS_TRIVAR_OBJ(TVObj) || TVObj->U.Trivars == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    if (a->Fields.empty())
        return Fail(a, TRIV_IGA_ERR_NO_FIELD);
    if (TVObj->U.Trivars->GType != TRIV_TVBSPLINE_TYPE)
        return Fail(a, TRIV_IGA_ERR_BEZIER_TV);
    const int material = AttrIDGetObjectIntAttrib(TVObj, kMaterialAttr);
    // The trivariate is copied, so the caller keeps its own object. An object without the material
    // attribute passes -1 as its material.
    return AddTv(*a, TrivTVCopy(TVObj->U.Trivars), VPGetObjectName(TVObj),
                 material == VORN_ATTR_MISSING_INT ? -1 : material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGAArrangementComplete(int Id)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    // Both an arrangement without fields and one with an empty field are refused, before anything
    // is numbered.
    if (a->Fields.empty())
        return Fail(a, TRIV_IGA_ERR_INCOMPLETE);
    for (const Field &f : a->Fields)
        if (f.TVs.empty())
            return Fail(a, TRIV_IGA_ERR_INCOMPLETE);
    Number(*a);
    a->Complete = true;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGAAddBoundaryFace(int Id, const VPObjectStruct *TVObj, TrivTVBndryType Face,
                                 int Type, const char *Axes, double Value)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    if (TVObj == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    // Appends even if the face already has a condition, so one face can carry several;
    // TrivIGAAddBoundaryFace2 replaces instead.
    return AddBndry(*a, VPGetObjectName(TVObj), Face, Type, Axes, Value, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGAAddBoundaryFace2(int Id, const VPObjectStruct *TVObj, TrivTVBndryType Face,
                                  int Type, const char *Axes, double Value)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    if (TVObj == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    return AddBndry(*a, VPGetObjectName(TVObj), Face, Type, Axes, Value, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGAExportToXML(int Id, const char *XmlFileName, const char *TemplateFileName)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    // Completion is tested before the file names, so an arrangement changed since it was completed
    // is refused without reading or writing a file.
    if (!a->Complete)
        return Fail(a, TRIV_IGA_ERR_NOT_COMPLETE);
    if (XmlFileName == nullptr || *XmlFileName == '\0')
        return Fail(a, TRIV_IGA_ERR_FILE);
    std::unique_ptr<Node> templ;
    // A null or empty template name means no template, while one that is named but cannot be read
    // stops the export.
    if (TemplateFileName != nullptr && *TemplateFileName != '\0') {
        std::string err;
        templ = iga_xml::Read(TemplateFileName, err);
        if (templ == nullptr) {
            VornWarningMsgPrintf("IGA: cannot read the template \"%s\": %s.", TemplateFileName,
                                 err.c_str());
            return Fail(a, TRIV_IGA_ERR_TEMPLATE);
        }
    }
    // The whole document is built in memory first, so the target file is touched only once the
    // text is finished.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    iga_xml::Write(*Build(*a, std::move(templ)), 0, text);
    // A failed write leaves the previous file as it was and no partial one.
    if (VornFileReplaceWhole(XmlFileName, text.data(), text.size()) != 0)
        return Fail(a, TRIV_IGA_ERR_FILE);
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGAGetLastError(int Id, int Clear)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return TRIV_IGA_ERR_NO_ARRANGEMENT;
    // The code is read before it is cleared, and stays in place for later calls when Clear is 0.
    const int e = a->LastError;
    if (Clear)
        a->LastError = TRIV_IGA_ERR_NONE;
    return e;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
