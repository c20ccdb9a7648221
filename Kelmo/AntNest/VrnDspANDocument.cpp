/*
 * Writes an Ant Nest scene, or just its selection, as an XML document with a geometry file beside
 * it, and reads both back. Components refer to each other by their position in the written list,
 * so the writing order is part of the format. Loading parses the elements one after the other,
 * carrying values over in a ReaderState, builds the components, and wires them once all exist.
 * Only then is the scene cleared and given the new list; after that the geometry is loaded and
 * results are checked or computed. A document refused earlier therefore leaves the scene's
 * components in place.
 */
#include "VrnDspANDocument.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "VrnDB.h"
#include "VrnDspANScene.h"
#include "VrnDspANText.h"
#include "VrnDspANXpm.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSafeFileWriter.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8.h"
#include "VrnMdlrRegistry.h"
#include "vp.h"

namespace
{

// Ids below this that have no case of their own in Build yield no component; from here on they are
// looked up in the modeler's function table.
constexpr int kFirstFunctionId = 11000;
constexpr int kSceneFileMode = 2;

// With the "%g" used by the callers six significant digits survive: 0.1234567 is written as
// 0.123457.
std::string Number(const char *Format, double Value)
{
    char text[64];
    std::snprintf(text, sizeof(text), Format, Value);
    return text;
}

std::string Integer(long Value)
{
    return std::to_string(Value);
}

// The new node belongs to Parent once linked, so callers use the returned pointer to add to it and
// must not delete it.
wxXmlNode *Child(wxXmlNode *Parent, const char *Name,
                 std::initializer_list<std::pair<const char *, std::string>> Attributes)
{
    auto *node = new wxXmlNode(wxXML_ELEMENT_NODE, Name);
    for (const auto &[key, value] : Attributes)
        node->AddAttribute(key, wxString::FromUTF8(value));
    // Children keep the order they were written in.
    wxXmlNode *last = Parent->GetChildren();
    if (last == nullptr) {
        Parent->AddChild(node);
    } else {
        while (last->GetNext() != nullptr)
            last = last->GetNext();
        // SetNext links only the sibling, so the parent has to be set by hand; AddChild in the
        // other branch does both.
        last->SetNext(node);
        node->SetParent(Parent);
    }
    return node;
}

// The name has to be one that the loader can turn back into an id. Plain functions use the string
// id of their table row, while everything else, Ant Nest functions included, uses the action name
// of its command. Where neither exists the result is empty.
std::string TypeName(const VrnDspANComponentClass &Component)
{
    if (Component.Kind == kVrnDspANKindFunction) {
        const auto &function = static_cast<const VrnDspANComponentFuncClass &>(Component);
        return function.FuncRow != nullptr && function.FuncRow->StrId != nullptr
                   ? function.FuncRow->StrId
                   : "";
    }
    const std::optional<VrnDspActionStruct> action = VrnDspConfigGetActionName(Component.CommandId);
    return action ? action->Name : "";
}

// Gives -1 for a null component and also for one outside the list, which happens when a selection
// is saved without the components it is wired to. The loader reads a source of -1 as an unwired
// input.
long PositionOf(const VrnDspANComponentClass *Component,
                const std::vector<VrnDspANComponentClass *> &List)
{
    const auto at = std::find(List.begin(), List.end(), Component);
    return Component != nullptr && at != List.end() ? at - List.begin() : -1;
}

std::string JoinIndices(const std::vector<unsigned> &Indices)
{
    std::string text;
    for (size_t i = 0; i < Indices.size(); i++)
        text += (i == 0 ? "" : ",") + Integer(static_cast<long>(Indices[i]));
    return text;
}

// An Ant Nest function's own elements, after its picture is written beside
// the document.
void WriteAntFunction(wxXmlNode *Node, const VrnDspANComponentAntFuncClass &F,
                      const std::vector<VrnDspANComponentClass *> &List, const std::string &Path)
{
    // A picture that cannot be written costs only a warning; the document is still written.
    if (!F.IconLines.empty() && !VrnDspANWriteXpm(F.IconLines, VrnDspANImagePath(Path, F.Title)))
        KelmoLogWarnPrintf("AntNest: cannot write the picture of \"%s\".\n", F.Title.c_str());
    Child(Node, "funcname", {{"fname", F.Title}});
    Child(Node, "modelerparent", {{"index", Integer(PositionOf(F.InnerFunc, List))}});
    // The element is written even when there is no map, so the reader ends up with an empty map
    // and not a null one.
    wxXmlNode *map = Child(Node, "ant_func_map", {});
    if (F.InputMap != nullptr)
        for (const VrnDspANTargetStruct &entry : F.InputMap->Entries)
            Child(map, "modelercomp", {{"index", Integer(PositionOf(entry.Component, List))},
                                       {"InputIndices", JoinIndices(entry.InputIndices)}});
}

// Position is both the component's index attribute and the number by which others name it as a
// source, so it must be its place in List.
void WriteComponent(wxXmlNode *Root, const VrnDspANComponentClass &C, size_t Position,
                    const std::vector<VrnDspANComponentClass *> &List, const std::string &Path)
{
    wxXmlNode *node = Child(Root, "component", {{"index", Integer(static_cast<long>(Position))},
                                                {"type", TypeName(C)}});
    // Only hidden components carry the attribute; the loader takes its absence as visible.
    if (!C.Visible)
        node->AddAttribute("visible", "false");
    Child(node, "pos", {{"x", Number("%g", C.Left)}, {"y", Number("%g", C.Top)}});
    switch (C.Kind) {
    case kVrnDspANKindFunction:
    case kVrnDspANKindAntFunction: {
        std::string indices;
        // Each input gets a field, wired or not, because the loader finds the input by counting
        // fields. Three inputs with only the middle one wired to component 4 give "-1,4,-1".
        for (int i = 0; i < C.NumInputs; i++)
            indices += (i == 0 ? "" : ",") +
                       Integer(PositionOf(C.Inputs[static_cast<size_t>(i)]->Source, List));
        Child(node, "SourceComps", {{"Indices", indices}});
        Child(node, "objectname",
              {{"objname", static_cast<const VrnDspANComponentBaseFuncClass &>(C).ResultName}});
        // Both kinds share the elements above; the name, parent and map of an Ant Nest function
        // follow them.
        if (C.Kind == kVrnDspANKindAntFunction)
            WriteAntFunction(node, static_cast<const VrnDspANComponentAntFuncClass &>(C), List,
                             Path);
        break;
    }
    case kVrnDspANKindRealVector: {
        const auto &vector = static_cast<const VrnDspANComponentVecClass &>(C);
        // The dimension is written every time, since the reader would otherwise reuse the one of
        // the vector before.
        Child(node, "vector", {{"dim", Integer(vector.GetDimension())}});
        for (int i = 0; i < vector.GetDimension(); i++) {
            const auto &slider = *vector.Sliders[static_cast<size_t>(i)];
            Child(node, "slider", {{"index", Integer(i)},
                                   {"min", Number("%g", slider.Min)},
                                   {"max", Number("%g", slider.Max)},
                                   {"value", Number("%g", slider.Value)},
                                   {"precision", Integer(slider.Precision)}});
        }
        break;
    }
    case kVrnDspANKindIntVector: {
        const auto &vector = static_cast<const VrnDspANComponentIntVecClass &>(C);
        Child(node, "vector", {{"dim", Integer(vector.GetDimension())}});
        for (int i = 0; i < vector.GetDimension(); i++) {
            const auto &slider = *vector.Sliders[static_cast<size_t>(i)];
            // Whole-number sliders have no precision to write, and Build takes none for them.
            Child(node, "slider", {{"index", Integer(i)},
                                   {"min", Integer(slider.Min)},
                                   {"max", Integer(slider.Max)},
                                   {"value", Integer(slider.Value)}});
        }
        break;
    }
    case kVrnDspANKindCheckBox:
        Child(node, "value",
              {{"val", Integer(static_cast<const VrnDspANComponentCheckBoxClass &>(C).Checked)}});
        break;
    default:
        // The casts decide here, not the kind. Every text-like component writes its value, and a
        // file, a selection or an object selection adds an element of its own after it. A
        // component that is no text has nothing but its position written.
        if (const auto *text = dynamic_cast<const VrnDspANComponentTextClass *>(&C)) {
            Child(node, "text", {{"str", text->Value}});
            if (const auto *file = dynamic_cast<const VrnDspANComponentFileClass *>(&C))
                Child(node, "file", {{"nameoptions", file->NameOptions}});
            if (const auto *choice = dynamic_cast<const VrnDspANComponentSelectionClass *>(&C))
                Child(node, "selection", {{"choices", choice->GetChoicesText()},
                                          {"selectind", Integer(choice->SelectedIndex)}});
            if (const auto *objects = dynamic_cast<const VrnDspANComponentObjSelectionClass *>(&C)) {
                const VrnMdlrFuncTableStruct *row =
                    objects->TargetFuncId >= 0 ? VrnMdlrGetFuncTableById(objects->TargetFuncId)
                                               : nullptr;
                // Never wired: no function to name, and a reader takes none as no target.
                if (row != nullptr && row->StrId != nullptr)
                    Child(node, "targetobjparam", {{"mdlrfuncstr", row->StrId},
                                                   {"index", Integer(objects->TargetParamIndex)}});
            }
        }
        break;
    }
}

// What a document reader remembers from one component element to the next:
// a value a component element leaves out is the one last read.
struct ReaderState {
    double X = 0.0, Y = 0.0;
    // The order is value, min, max, the same as the slider constructors take.
    VrnDspANSliderInit Sliders[3] = {{0.5, 0, 1}, {0.5, 0, 1}, {0.5, 0, 1}};
    int Precisions[3] = {4, 4, 4};
    int Dimension = 3;
    int Checked = 1;
    int Selected = 0;
    // -1 in both means that an object selection has no target.
    int TargetFunc = -1, TargetParam = -1;
    int ModelerParent = -1;
    // Text is filled from the "text" element and from "objectname" alike, so the value of a text
    // component and the result name of a function share one slot.
    std::string Text, Choices, NameOptions, FunctionName;
    // Moved into the Ant Nest function that uses it, so unlike the other values it does not carry
    // over to the next one.
    std::unique_ptr<VrnDspANTargetList> Map;
};

// A missing attribute reads as an empty string and fails like any text that is no number. Value
// then keeps what it held, which is how the reader's carried-over values survive.
bool ReadInt(const wxXmlNode *Node, const char *Name, int &Value)
{
    long number = 0;
    if (!Node->GetAttribute(Name).ToLong(&number))
        return false;
    Value = static_cast<int>(number);
    return true;
}

// Decimal input numbers joined by "," into Map under Component; false on a
// field that is no input of it.
bool ReadIndices(const std::string &Text, VrnDspANComponentClass *Component,
                 VrnDspANTargetList &Map)
{
    size_t start = 0;
    // The bound is inclusive so that an empty last field is seen and refused. "0,2" gives 0 from
    // position 0 and 2 from position 2, then start is 4 and the loop ends; "0," fails at position
    // 2, and an empty text fails at once.
    while (start <= Text.size()) {
        const size_t end = std::min(Text.find(',', start), Text.size());
        const std::string field = Text.substr(start, end - start);
        start = end + 1;
        char *stop = nullptr;
        const long index = std::strtol(field.c_str(), &stop, 10);
        // The check on stop refuses trailing characters, as in "2x". Fields before a bad one are
        // already in Map by then, so the caller must give up the map on false.
        if (field.empty() || *stop != '\0' || index < 0 || index >= Component->NumInputs)
            return false;
        Map.Add(Component, static_cast<unsigned>(index));
    }
    return true;
}

// ToCDouble expects a dot as the decimal sign whatever the user's language is. On failure Value is
// left alone.
void ReadReal(const wxXmlNode *Node, const char *Name, double &Value)
{
    double number = 0.0;
    if (Node->GetAttribute(Name).ToCDouble(&number))
        Value = number;
}

std::string Text(const wxXmlNode *Node, const char *Name)
{
    return Node->GetAttribute(Name).utf8_string();
}

// The caller owns the component returned. Null means that the id belongs to no component that can
// be built from the state.
VrnDspANComponentClass *Build(int Id, ReaderState &S)
{
    // The state holds three sliders and the dimension comes from the document, so it is clamped: 0
    // becomes 1 and 7 becomes 3.
    const int dimension = std::clamp(S.Dimension, 1, 3);
    switch (Id) {
    case kVrnDspANRealSliderCommand:
    case kVrnDspANVectorCommand:
        return new VrnDspANComponentVecClass(S.Sliders, S.X, S.Y, Id, dimension, S.Precisions);
    case kVrnDspANIntSliderCommand: {
        // The state keeps doubles for both slider types; the casts cut the fraction towards zero,
        // so 2.7 becomes 2 and -2.7 becomes -2.
        const VrnDspANSliderInit whole{static_cast<double>(static_cast<int>(S.Sliders[0].Value)),
                                       static_cast<double>(static_cast<int>(S.Sliders[0].Min)),
                                       static_cast<double>(static_cast<int>(S.Sliders[0].Max))};
        return new VrnDspANComponentIntVecClass(&whole, S.X, S.Y, Id, 1);
    }
    case kVrnDspANCheckBoxCommand:
        return new VrnDspANComponentCheckBoxClass(S.Checked, S.X, S.Y, Id);
    case 292:
        return new VrnDspANComponentFileClass(S.X, S.Y, Id, S.Text, S.NameOptions);
    case 293:
        return new VrnDspANComponentFontClass(S.X, S.Y, Id, S.Text);
    case 294:
    case 295:
        return new VrnDspANComponentStringClass(S.X, S.Y, Id, Id == 295, S.Text);
    case 296:
        return new VrnDspANComponentSelectionClass(S.X, S.Y, Id, S.Choices.c_str(), S.Selected);
    case 297:
        return new VrnDspANComponentObjSelectionClass(S.X, S.Y, Id, S.TargetFunc, S.TargetParam,
                                                      S.Text);
    default:
        break;
    }
    if (Id < kFirstFunctionId)
        return nullptr;
    VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(Id);
    // A row without a modeling function is treated like an unknown id.
    if (row == nullptr || row->ModelingFunc == nullptr)
        return nullptr;
    // An empty name is passed as null, so the constructor can tell a function without a saved
    // result name from one that has it.
    return new VrnDspANComponentFuncClass(row, S.X, S.Y, S.Text.empty() ? nullptr : S.Text.c_str());
}

// Deletes a list built by the reader, last first so that wires come undone
// from both ends.
void Discard(std::vector<VrnDspANComponentClass *> &Built)
{
    // Each pointer leaves the list before it is deleted, and the list is empty at the end.
    while (!Built.empty()) {
        VrnDspANComponentClass *last = Built.back();
        Built.pop_back();
        // Results named by a broken document belong to the scene, not to it.
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(last))
            function->DetachResult();
        delete last;
    }
}

// The geometry of a saved selection: the objects its function components
// made and its object selections name, each once, in selection order, as
// one list "SelectionFolder" (the reader puts its members back one by one).
bool SaveSelectionGeometry(VrnDBClass &Db, const std::vector<VrnDspANComponentClass *> &Selection,
                           const std::string &Path)
{
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    VPObjectStruct *folder = VPGenLISTObject(nullptr);
    VPSetObjectName(folder, kVrnDspKeySelectionFolder);
    // Compared by kernel object and not by name, so a function and an object selection that lead
    // to the same object add it once.
    std::vector<const VPObjectStruct *> taken;
    for (VrnDspANComponentClass *component : Selection) {
        // Components that are neither functions nor object selections leave the name empty and are
        // passed over, as are names that the scene does not know.
        std::string name;
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(component))
            name = function->ResultName;
        else if (auto *objects = dynamic_cast<VrnDspANComponentObjSelectionClass *>(component))
            name = objects->Value;
        VrnDspDbObjectClass *object =
            name.empty() || scene == nullptr ? nullptr : scene->FindObject(name.c_str(), false);
        if (object == nullptr || object->KernelObj == nullptr ||
            std::find(taken.begin(), taken.end(), object->KernelObj) != taken.end())
            continue;
        taken.push_back(object->KernelObj);
        // The folder receives copies, and the scene keeps its own objects.
        VPListObjectAppend(folder, VPCopyObject(nullptr, object->KernelObj, true));
    }
    VrnDspSafeFileWriter writer(Path);
    bool written = false;
    if (writer.IsOpen()) {
        VPPutObjectToFile(writer.File(), folder);
        // False when the file could not be opened or the commit failed; the folder is freed below
        // in either case.
        written = writer.Commit(VrnDspBackupPath(Path));
    }
    VPFreeObject(folder);
    return written;
}

} // namespace

// Only a dot after the last slash starts an extension. "/a/nest.xml" gives "/a/nest.ktd", while
// "/a.b/nest" has none and gives "/a.b/nest.ktd". Saving and loading both come here, so the two
// files stay paired.
std::string VrnDspANGeometryPath(const std::string &DocumentPath)
{
    const size_t slash = DocumentPath.rfind('/');
    const size_t dot = DocumentPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? DocumentPath.substr(0, dot) : DocumentPath) + ".ktd";
}

bool VrnDspANSaveDocument(const VrnDspANSceneClass &Scene, const std::string &Path)
{
    // A selection, if there is one, is saved in place of the whole scene. Positions are counted in
    // the chosen list, so wires from components outside it are written as -1.
    const std::vector<VrnDspANComponentClass *> &list =
        Scene.Selection.empty() ? Scene.Components : Scene.Selection;
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("UTF-8");
    auto *root = new wxXmlNode(wxXML_ELEMENT_NODE, "antnest_scene");
    // The document owns the root and, through it, all nodes added below.
    document.SetRoot(root);
    for (size_t p = 0; p < list.size(); p++)
        WriteComponent(root, *list[p], p, list, Path);

    // The document is made in memory and goes through the safe writer: a new
    // file of its own beside the old one, which stays until the new one is
    // complete on disk.
    wxMemoryOutputStream text;
    bool made = false;
    {
        // Keeps the toolkit from reporting a failed save in its own way; the error is logged
        // further down.
        wxLogNull quiet;
        made = document.Save(text, 2);
    }
    std::vector<char> bytes(text.GetSize());
    if (made && !bytes.empty())
        text.CopyTo(bytes.data(), bytes.size());
    VrnDspSafeFileWriter writer(Path);
    // The order matters: Commit, which puts the new file in place, is reached only if the XML was
    // made, the file is open and every byte was written. A short write stops the chain before it.
    const bool written =
        made && writer.IsOpen() &&
        std::fwrite(bytes.data(), 1, bytes.size(), writer.File()) == bytes.size() &&
        writer.Commit(Path + ".bak");
    if (!written) {
        KelmoLogErrPrintf("AntNest: cannot write the document \"%s\".\n", Path.c_str());
        return false;
    }
    VrnDBClass *db = VrnDspGetDB();
    // Without a scene there is no geometry to write, and the document alone counts as a success.
    if (db == nullptr || db->GetActiveScene() == nullptr)
        return true;
    const std::string geometry = VrnDspANGeometryPath(Path);
    const bool saved = Scene.Selection.empty()
                           ? VrnDspDbSaveFile(db, geometry.c_str(), db->GetActiveScene(),
                                              kSceneFileMode, nullptr)
                           : SaveSelectionGeometry(*db, Scene.Selection, geometry);
    // The document is already in place by now, so false here speaks of the geometry alone.
    if (!saved) {
        KelmoLogErrPrintf("AntNest: cannot write the geometry of \"%s\".\n", Path.c_str());
        return false;
    }
    return true;
}

// Returns false on a document it cannot use, and the steps that can refuse one all come before
// Scene.Clear. Missing geometry is no failure: functions without a result are then executed.
bool VrnDspANLoadDocument(VrnDspANSceneClass &Scene, const std::string &Path)
{
    wxXmlDocument document;
    bool parsed = false;
    {
        // The parser's own complaints would open a box; the reader reports.
        wxLogNull quiet;
        parsed = std::filesystem::exists(Path) && document.Load(wxString::FromUTF8(Path), "UTF-8");
    }
    if (!parsed) {
        KelmoLogWarnPrintf("Cannot open file at path \"%s\".\n", Path.c_str());
        return false;
    }
    if (document.GetRoot() == nullptr || document.GetRoot()->GetName() != "antnest_scene")
        return false;
    // Lives across the whole loop and not one element, so a component inherits what it leaves out
    // from the ones before it.
    ReaderState state;
    // Owned here until the scene takes the list over, so each early return after this point has to
    // discard it.
    std::vector<VrnDspANComponentClass *> built;
    // Wires are put aside because a source may stand later in the document than its target. A
    // repeated index replaces the earlier entry.
    std::map<int, std::pair<std::string, int>> sources; // index -> (Indices, line)
    // Format must take exactly one %d. The result is always false, so a caller can return it
    // directly.
    const auto fail = [&built](const char *Format, int Line) {
        KelmoLogErrPrintf(Format, Line);
        Discard(built);
        return false;
    };
    for (wxXmlNode *node = document.GetRoot()->GetChildren(); node != nullptr;
         node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "component")
            continue;
        const int line = node->GetLineNumber();
        if (!node->HasAttribute("type"))
            return fail("AntNest undefined component type in line %d.\n", line);
        int index = 0;
        if (!node->HasAttribute("index") || !ReadInt(node, "index", index))
            return fail("AntNest: Component index expected and was not found in line: %d.\n", line);
        const bool visible = node->GetAttribute("visible") != "false";
        const std::string type = Text(node, "type");
        const int id = VrnDspConfigGetActionId(type.c_str(), "");
        for (wxXmlNode *child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
            const wxString name = child->GetName();
            if (name == "pos") {
                ReadReal(child, "x", state.X);
                ReadReal(child, "y", state.Y);
            } else if (name == "value") {
                ReadInt(child, "val", state.Checked);
            } else if (name == "vector") {
                ReadInt(child, "dim", state.Dimension);
            } else if (name == "slider") {
                int n = 0;
                // A bad slider number costs only that slider; the check protects the three-element
                // arrays written below.
                if (!ReadInt(child, "index", n) || n < 0 || n > 2) {
                    KelmoLogErrPrintf("AntNest: slider index out of 0 to 2 in line %d.\n",
                                      child->GetLineNumber());
                    continue;
                }
                ReadReal(child, "value", state.Sliders[n].Value);
                ReadReal(child, "min", state.Sliders[n].Min);
                ReadReal(child, "max", state.Sliders[n].Max);
                ReadInt(child, "precision", state.Precisions[n]);
            } else if (name == "SourceComps") {
                sources[index] = {Text(child, "Indices"), line};
            } else if (name == "text") {
                state.Text = Text(child, "str");
            } else if (name == "objectname") {
                state.Text = Text(child, "objname");
            } else if (name == "selection") {
                state.Choices = Text(child, "choices");
                ReadInt(child, "selectind", state.Selected);
            } else if (name == "file") {
                state.NameOptions = Text(child, "nameoptions");
            } else if (name == "modelerparent") {
                ReadInt(child, "index", state.ModelerParent);
            } else if (name == "funcname") {
                state.FunctionName = Text(child, "fname");
                if (state.FunctionName.empty())
                    return fail("AntNest: Function name expected and was not found in line: %d.\n",
                                line);
            } else if (name == "ant_func_map") {
                // A new map for each element, so entries of an earlier function cannot mix in.
                state.Map = std::make_unique<VrnDspANTargetList>();
                for (wxXmlNode *entry = child->GetChildren(); entry != nullptr;
                     entry = entry->GetNext()) {
                    if (entry->GetType() != wxXML_ELEMENT_NODE)
                        continue;
                    if (entry->GetName() != "modelercomp")
                        break;
                    int at = -1;
                    // Only components built so far can be named, so the document must list them
                    // before the Ant Nest function that maps to them.
                    if (!ReadInt(entry, "index", at) || at < 0 ||
                        at >= static_cast<int>(built.size()))
                        return fail("AntNest undefined map modeler component index in line %d.\n",
                                    line);
                    if (!ReadIndices(Text(entry, "InputIndices"), built[static_cast<size_t>(at)],
                                     *state.Map))
                        return fail(
                            "AntNest undefined map modeler input parameter index in line %d.\n",
                            line);
                }
            } else if (name == "targetobjparam") {
                const std::string function = Text(child, "mdlrfuncstr");
                const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(function.c_str());
                state.TargetFunc = row != nullptr ? static_cast<int>(row->Id) : -1;
                // Reset before reading, or the parameter of an earlier object selection would stay
                // with the new function.
                state.TargetParam = -1;
                if (row != nullptr)
                    ReadInt(child, "index", state.TargetParam);
                else
                    KelmoLogWarnPrintf("AntNest: no function \"%s\" for the object selection of "
                                       "line %d; it has no target.\n",
                                       function.c_str(), line);
            }
        }
        VrnDspANComponentClass *component = nullptr;
        if (id == kVrnDspANAntFunctionCommand) {
            const int parent = state.ModelerParent;
            // The inner function must already be built, and the test of its kind is what makes the
            // static_cast below valid.
            if (parent < 0 || parent >= static_cast<int>(built.size()) ||
                built[static_cast<size_t>(parent)]->Kind != kVrnDspANKindFunction) {
                KelmoLogErrPrintf("Can not create Ant Function component. Check modeler parent "
                                  "index\n");
                Discard(built);
                return false;
            }
            std::vector<std::string> icon = VrnDspANReadImageAsXpm(
                VrnDspANImagePath(Path, state.FunctionName));
            // The second location is tried only when the first yields no picture; if both fail the
            // function is made with an empty icon.
            if (icon.empty())
                icon = VrnDspANReadImageAsXpm(VrnDspANLegacyImagePath(Path, state.FunctionName));
            // The map is given away here, which leaves state.Map null until another "ant_func_map"
            // is read.
            component = VrnDspANSceneClass::NewAntFunctionComponent(
                static_cast<VrnDspANComponentFuncClass *>(built[static_cast<size_t>(parent)]),
                state.X, state.Y, state.FunctionName.c_str(), std::move(icon),
                state.Text.empty() ? nullptr : state.Text.c_str(), std::move(state.Map));
        } else {
            component = Build(id, state);
        }
        if (component == nullptr)
            continue;
        built.push_back(component);
        if (!visible)
            component->SetVisibleRecursive(false, false);
    }
    // Wiring: "Indices" of the element filed as i wire the component built at i.
    for (const auto &[position, entry] : sources) {
        if (position < 0 || position >= static_cast<int>(built.size()))
            continue;
        VrnDspANComponentClass *target = built[static_cast<size_t>(position)];
        const std::string &indices = entry.first;
        size_t start = 0;
        // j counts fields, and the skipped ones advance it as well, so a field keeps its input
        // number: "-1,4,-1" wires input 1 to component 4 and leaves inputs 0 and 2 open.
        for (int j = 0; start <= indices.size(); j++) {
            const size_t end = std::min(indices.find(',', start), indices.size());
            const std::string field = indices.substr(start, end - start);
            start = end + 1;
            char *stop = nullptr;
            const long from = std::strtol(field.c_str(), &stop, 10);
            // Passes over -1, fields that are no number, and fields beyond the last input.
            if (field.empty() || *stop != '\0' || from == -1 || j >= target->NumInputs)
                continue;
            // A source outside the list is logged and leaves just this input open, while the
            // mismatch below ends the whole load.
            if (from < 0 || from >= static_cast<long>(built.size())) {
                KelmoLogErrPrintf("AntNest: source %ld of line %d is no component.\n", from,
                                  entry.second);
                continue;
            }
            VrnDspANComponentClass *source = built[static_cast<size_t>(from)];
            // A component may not feed itself. The type check comes before ConnectInput, so a
            // source of the wrong type is never wired.
            if (source == target || !target->TypeCheck(source, j)) {
                const auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(target);
                KelmoLogErrPrintf("Check SourceComps Indices data of Component \"%s\".\n",
                                  function != nullptr ? function->ResultName.c_str() : "");
                Discard(built);
                return false;
            }
            // Connects without running: the inputs are not all wired yet, and the results may come
            // from the geometry file.
            target->ConnectInput(j, source, false, false);
        }
    }
    // From here on nothing can refuse the document. The scene's list takes over the components,
    // and built serves only to walk through them.
    Scene.Clear();
    Scene.Components = built;
    // The geometry joins the active scene (a scene file brings its objects,
    // not a scene of its own), and its file is a recent file either way.
    const std::string geometry = VrnDspANGeometryPath(Path);
    VrnDBClass *db = VrnDspGetDB();
    // False without a database, without a geometry file or when loading it fails; the loop below
    // then computes what is missing.
    const bool loaded = db != nullptr && std::filesystem::exists(geometry) &&
                        VrnDspDbLoadGeometryInto(db, geometry.c_str(), db->GetActiveScene());
    if (VrnDspConfigClass *config = VrnDspGetConfig())
        config->AddRecentFile(VrnDspUtf8ToWide(geometry.c_str()));
    // Must follow the loading of the geometry, since the checks ask for objects that it may just
    // have brought into the scene.
    for (VrnDspANComponentClass *component : built) {
        if (auto *objects = dynamic_cast<VrnDspANComponentObjSelectionClass *>(component))
            objects->CheckObjectExists();
        auto *function = dynamic_cast<VrnDspANComponentFuncClass *>(component);
        if (function == nullptr)
            continue;
        // Nothing was loaded and no result exists, so the function makes its own. When geometry
        // was loaded, a function still without a result is left as it is.
        if (!loaded && !function->HasResult()) {
            function->Execute();
            continue;
        }
        if (!function->HasResult())
            continue;
        VrnDspANComponentAntFuncClass *owner = function->OwnerAntFunc;
        // When the function is the inner one of an Ant Nest function that has a result, the
        // owner's result is validated first and the function's own after it.
        if (owner != nullptr && owner->InnerFunc == function && owner->HasResult())
            owner->ValidateResult();
        function->ValidateResult();
    }
    return true;
}
