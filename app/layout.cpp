// Form_Resize of Form1: keeps the window at its minimum size and lays the controls
// out from its size after each change of size or state.
#include "app/form1.h"

#include "app/rules/form1_design.h"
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
    // Each control where the layout puts it; what the layout leaves as designed is
    // set to the place it already has.
    for (const app::ControlDesignRow& row : app::Form1Controls()) {
        const app::ControlPlace& place = c.*row.place;
        platform::Control& control = Control(row.id);
        control.setLeft(place.left);
        control.setTop(place.top);
        control.setWidth(place.width);
        control.setHeight(place.height);
    }
}
