// The option of the desktop copy on Form1 as built from the program's resources: the
// check mark of mnuOpt1 in the real menu.
#include "app/form1.h"

#include "app/resource_ids.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

bool CheckedInTheMenuBar(const Form1& form) {
    return (GetMenuState(GetMenu(form.window.handle()), IDM_OPT1, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST(DesktopCopyOption, EachClickTurnsTheCheckMarkOver) {
    Form1 form;
    form.Create();
    ASSERT_FALSE(CheckedInTheMenuBar(form)) << "off when the window is created";
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        form.mnuOpt1_Click();
        EXPECT_EQ(form.mnuOpt1.checked(), on);
        EXPECT_EQ(CheckedInTheMenuBar(form), on);
    }
}

}  // namespace
