// Printing objects into the general output.
#include "VrnDspDbTestFixture.h"

#include "VrnDspDbAttributes.h"
#include "VrnDspLog.h"

namespace
{

class Printing : public VrnDspDbTest
{
  protected:
    std::string Output() const
    {
        std::string text;
        for (const auto &line : Log.Lines)
            text += line.first;
        return text;
    }
};

TEST_F(Printing, AFolderPrintsItsCountCodingsAndChildren)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Box", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, nullptr, true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *point = AddPoint("P", folder);
    AttrIDSetObjectStrAttrib(folder->KernelObj, VRN_DSP_ATTR_PARAMS, "FBox;\"x\"");
    const double by[3] = {1.0, 0.0, 0.0};
    const double centre[3] = {0.0, 0.0, 0.0};
    point->Transform(kVrnDspTransformTranslate, by, centre, 0.0);
    Log.Lines.clear();
    folder->Print(2, false);
    EXPECT_EQ(Output(), "  GENERAL FOLDER: \"" + folder->GetName() + "\" (1 items)\n" +
                            "      Parameters: \"FBox;\"x\"\"\n" + "      GENERAL OBJECT \"" +
                            point->GetName() + "\" (1 items)\t(Contains non-unit object matrix):\n" +
                            "          Object \"" + point->GetName() + "\", type \"point\".\n");
    for (const auto &line : Log.Lines)
        EXPECT_EQ(line.second, kKelmoLogInfo);

    Log.Lines.clear();
    point->Print(0, true);
    const std::string verbose = Output();
    EXPECT_NE(verbose.find("\tObject Matrix:\n\t\t    1.00000000    0.00000000"), std::string::npos);
    EXPECT_NE(verbose.find("[POINT"), std::string::npos); // the kernel's text of the object
}

} // namespace
