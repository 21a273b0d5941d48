// The main window's layout: where its controls stand for a given outer size of the
// window. Pure single-precision arithmetic in twips, so that the rules are the same
// on every build and testable without a window.
#pragma once

namespace app {

// A window made smaller than this is set back to it, in each dimension apart.
constexpr float kMinimumWindowWidth = 8000;
constexpr float kMinimumWindowHeight = 5000;

struct ControlPlace {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The controls that the layout moves or stretches, with every other value of their
// place as the window's definition gives it.
struct MainWindowLayout {
    ControlPlace Text3, Text1, Drive1, Dir1, File1, cmdHlp, Text2, cmdNext, cmdCopy, cmdOpen;
};

// The places of the window's design (app/rules/form1_design.h), before any resize.
MainWindowLayout DesignedLayout();

// The layout for a window of `width` × `height` twips (outer size, frame, title and
// menu bar included) that is at least the minimum: Text3, Text1 and Text2 take the
// width beside the right-hand column, File1 and Text1 the height, and the bottom row
// follows the lower edge.
MainWindowLayout LayoutForWindowSize(float width, float height);

}  // namespace app
