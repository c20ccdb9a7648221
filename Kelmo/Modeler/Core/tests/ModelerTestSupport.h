// What the host's tests share: function-table rows made in the test, and a
// fixture with a registry of its own, the log recorded and test mode on.
#ifndef KELMO_MODELER_TESTS_MODELER_TEST_SUPPORT_H
#define KELMO_MODELER_TESTS_MODELER_TEST_SUPPORT_H

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnMdlrRegistry.h"

// Rows with string ids and labels of their own (kept alive by the holder).
class FixtureRows
{
  public:
    // A group of rows named by their string ids.
    VrnMdlrFuncTableStruct *Group(const std::vector<std::string> &StrIds,
                                  VrnMdlrModelingFuncType Function = nullptr)
    {
        std::vector<VrnMdlrFuncTableStruct> &rows = Groups.emplace_back(StrIds.size());
        for (size_t i = 0; i < StrIds.size(); i++) {
            const std::string &strId = Texts.emplace_back(StrIds[i]);
            const std::string &label = Texts.emplace_back("Label of " + StrIds[i]);
            rows[i] = VrnMdlrFuncTableStruct{};
            rows[i].StrId = strId.c_str();
            rows[i].MenuLabel = label.c_str();
            rows[i].ToolTip = label.c_str();
            rows[i].ModelingFunc = Function;
            rows[i].ResultObjType = VRN_MDLR_NO_EXPR;
        }
        return rows.data();
    }

  private:
    std::deque<std::vector<VrnMdlrFuncTableStruct>> Groups;
    std::deque<std::string> Texts;
};

// A fresh registry in the program's place while it lives.
class ScopedRegistry
{
  public:
    ScopedRegistry() { VrnMdlrSetRegistry(&Registry); }
    ~ScopedRegistry() { VrnMdlrSetRegistry(nullptr); }
    ScopedRegistry(const ScopedRegistry &) = delete;
    ScopedRegistry &operator=(const ScopedRegistry &) = delete;
    VrnMdlrRegistryClass Registry;
};

class RegistryFixture : public testing::Test
{
  protected:
    std::vector<std::string> Errors() const { return Log.Frame.TextsAt(kKelmoLogError); }
    std::vector<std::string> Infos() const { return Log.Frame.TextsAt(kKelmoLogInfo); }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    VrnMdlrRegistryClass Registry;
    FixtureRows Rows;
};

#endif
