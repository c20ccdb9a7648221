// The fixture a plug-in's headless tests start from: the plug-in the test
// binary was built for (KELMO_PLUGIN_FILE) loaded on a fresh harness, and
// whether the status line said a text.
#ifndef KELMO_HARNESS_PLUGIN_TEST_H
#define KELMO_HARNESS_PLUGIN_TEST_H

#include <string>

#include <gtest/gtest.h>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"

class KelmoHarnessPluginTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    bool Said(const std::string &Text) { return KelmoHarnessOnStatus(Host, Text); }
    KelmoPluginHarness Host;
};

#endif
