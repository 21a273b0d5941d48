#include "app/rules/layout_rules.h"

#include "app/rules/form1_design.h"

namespace app {

MainWindowLayout DesignedLayout() {
    MainWindowLayout layout;
    for (const ControlDesignRow& row : Form1Controls()) {
        layout.*row.place = {static_cast<float>(row.left), static_cast<float>(row.top), static_cast<float>(row.width),
                             static_cast<float>(row.height)};
    }
    return layout;
}

MainWindowLayout LayoutForWindowSize(float width, float height) {
    // The steps in their order, each reading the values the steps before it set.
    MainWindowLayout c = DesignedLayout();
    c.Text3.width = width - 3010;
    c.Text2.width = c.Text3.width - 850 - c.cmdHlp.width;
    c.Text1.width = c.Text3.width;
    c.Drive1.left = c.Text3.left + c.Text3.width + 100;
    c.Dir1.left = c.Drive1.left;
    c.File1.left = c.Drive1.left;
    c.cmdNext.left = c.Text2.left + c.Text2.width + 100;
    c.cmdCopy.left = c.Drive1.left + 20;
    c.cmdOpen.left = c.cmdCopy.left + c.cmdCopy.width + 100;
    c.File1.height = height - 3800;
    c.Text1.height = c.Dir1.height + c.File1.height + 100;
    c.cmdCopy.top = height - 1100;
    c.cmdNext.top = c.cmdCopy.top;
    c.cmdOpen.top = c.cmdCopy.top;
    c.Text2.top = c.cmdCopy.top;
    c.cmdHlp.top = c.cmdCopy.top;
    return c;
}

}  // namespace app
