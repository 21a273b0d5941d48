// Form_Resize of Form1: keeps the window at its minimum size and lays the controls
// out from its size after each change of size or state.
#include "app/form1.h"

#include "app/rules/layout_rules.h"

void Form1::Form_Resize() {
    if (window.minimized()) return;
    // Setting a size raises Form_Resize again, which lays the controls out for the
    // corrected size; this run then goes on with the size read afresh.
    if (window.height() < app::kMinimumWindowHeight) window.setHeight(app::kMinimumWindowHeight);
    if (window.width() < app::kMinimumWindowWidth) window.setWidth(app::kMinimumWindowWidth);

    // The toolkit's sizes are single-precision numbers of twips.
    const app::MainWindowLayout c =
        app::LayoutForWindowSize(static_cast<float>(window.width()), static_cast<float>(window.height()));
    // Only what the layout sets: everything else stays as designed.
    Text3.setWidth(c.Text3.width);
    Text2.setWidth(c.Text2.width);
    Text1.setWidth(c.Text1.width);
    Drive1.setLeft(c.Drive1.left);
    Dir1.setLeft(c.Dir1.left);
    File1.setLeft(c.File1.left);
    cmdNext.setLeft(c.cmdNext.left);
    cmdCopy.setLeft(c.cmdCopy.left);
    cmdOpen.setLeft(c.cmdOpen.left);
    File1.setHeight(c.File1.height);
    Text1.setHeight(c.Text1.height);
    cmdCopy.setTop(c.cmdCopy.top);
    cmdNext.setTop(c.cmdNext.top);
    cmdOpen.setTop(c.cmdOpen.top);
    Text2.setTop(c.Text2.top);
    cmdHlp.setTop(c.cmdHlp.top);
}
