// What plug-in tests on the harness read back most: every text the host
// showed, and the corners of a polygonal result.
#ifndef KELMO_HARNESS_TEXTS_H
#define KELMO_HARNESS_TEXTS_H

#include <array>
#include <string>
#include <vector>

#include <strings.h>

#include "KelmoPluginHarness.h"
#include "vp.h"

// The messages of every level, then the status-bar texts.
// Levels 3 and up hold what scripts print.
inline std::vector<std::string> KelmoHarnessAllTexts(const KelmoPluginHarness &Host, int Levels = 3)
{
    std::vector<std::string> all;
    for (int level = 0; level < Levels; level++)
        for (const std::string &text : Host.Messages(level))
            all.push_back(text);
    for (const std::string &text : Host.StatusTexts())
        all.push_back(text);
    return all;
}

// Whether any text the host showed contains Part.
inline bool KelmoHarnessSaid(const KelmoPluginHarness &Host, const std::string &Part)
{
    for (const std::string &text : KelmoHarnessAllTexts(Host))
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

// Every text the host showed, each ending in a line break: the message
// for a failing check, and a text to search across a break.
inline std::string KelmoHarnessJoinedTexts(const KelmoPluginHarness &Host, int Levels = 3)
{
    std::string all;
    for (const std::string &text : KelmoHarnessAllTexts(Host, Levels))
        all += text + "\n";
    return all;
}

// The scene's names without the unique-id suffix the scene adds ("_@...").
inline std::vector<std::string> KelmoHarnessBaseNames(const KelmoPluginHarness &Host)
{
    std::vector<std::string> names;
    for (const std::string &name : Host.SceneNames())
        names.push_back(name.substr(0, name.find("_@")));
    return names;
}

// The scene object a result named Name became (the scene may add its unique
// id "_@..." and change the case), or null.
inline const VPObjectStruct *KelmoHarnessSceneResult(const KelmoPluginHarness &Host,
                                                     const std::string &Name)
{
    for (const std::string &scene : Host.SceneNames()) {
        const std::string base = scene.substr(0, scene.find("_@"));
        if (strcasecmp(base.c_str(), Name.c_str()) == 0)
            return Host.SceneObject(scene);
    }
    return nullptr;
}

// Whether a status-line text contains Part (messages not looked at).
inline bool KelmoHarnessOnStatus(const KelmoPluginHarness &Host, const std::string &Part)
{
    for (const std::string &text : Host.StatusTexts())
        if (text.find(Part) != std::string::npos)
            return true;
    return false;
}

// The vertices of a polygonal object's polygons in order (rings or chains),
// of a list's members at any depth in turn; empty for null or another kind.
inline std::vector<std::array<double, 3>> KelmoHarnessVertices(const VPObjectStruct *Obj)
{
    std::vector<std::array<double, 3>> all;
    if (Obj != nullptr && VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            for (const auto &v : KelmoHarnessVertices(m))
                all.push_back(v);
        return all;
    }
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return all;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            all.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            if (v->Pnext == pl->PVertex)
                break;
        }
    return all;
}

#endif
