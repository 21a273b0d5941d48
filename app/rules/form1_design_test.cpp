#include "app/rules/form1_design.h"

#include "app/resource_ids.h"
#include "texts/rules/program_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace app {
namespace {

TEST(Form1DesignTest, FocusOrderIsTheDesignedOne) {
    std::vector<std::string> order;
    for (const auto& row : Form1Controls()) order.push_back(row.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Text1", "Text2", "cmdNext", "Text3", "Dir1", "Drive1", "File1",
                                               "cmdCopy", "cmdOpen", "cmdHlp"}));
}

TEST(Form1DesignTest, IdsAreUniqueAndClearOfDialogCommands) {
    std::set<int> ids;
    for (const auto& row : Form1Controls()) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.name;
        EXPECT_GT(row.id, 2) << "IDOK and IDCANCEL are the system's";  // 1 and 2
    }
}

TEST(Form1DesignTest, DropTargetsAreTheWindowsFiveControls) {
    std::set<std::string> targets;
    for (const auto& row : Form1Controls())
        if (row.options & kDesignAcceptsDrops) targets.insert(row.name);
    EXPECT_EQ(targets, (std::set<std::string>{"Text1", "Text3", "Drive1", "Dir1", "File1"}));
}

TEST(Form1DesignTest, CaptionsAndOptionsOfTheDesign) {
    EXPECT_EQ(std::wstring(texts::kForm1Caption), L"LZH\u3000Readme\u3000\u3010 \u30AB \u30DA \u30EB \u3011");
    EXPECT_EQ(std::wstring(Form1Control("cmdCopy").caption), L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ");
    EXPECT_EQ(std::wstring(Form1Control("cmdCopy").toolTip), L"ﾃﾞｽｸﾄｯﾌﾟにコピーする");
    EXPECT_EQ(Form1Control("Text2").options & (kDesignLocked | kDesignCentred | kDesignMultiLine),
              kDesignLocked | kDesignCentred | kDesignMultiLine);
    EXPECT_EQ(Form1Control("cmdHlp").options & kDesignDisabled, kDesignDisabled);
    EXPECT_EQ(Form1Control("cmdNext").options & kDesignDisabled, 0u);
    EXPECT_EQ(Form1Control("Text1").options & kDesignVerticalScrollBar, kDesignVerticalScrollBar);
    EXPECT_THROW(Form1Control("Text9"), std::out_of_range);
}

}  // namespace
}  // namespace app
