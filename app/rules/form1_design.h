// The main window's design: its caption, designed client size and place, and every
// control with its caption, tool tip, place and size in twips, its options and its
// place in the layout, in focus (Tab) order: the one table of the window's controls.
// Pure data, so that the layout rules and their tests read the same numbers as the
// window that is built from them.
#pragma once

#include "app/rules/layout_rules.h"

#include <string>
#include <vector>

namespace app {

enum class ControlKind { TextBox, Button, DriveList, FolderList, FileList };

// The options a control is designed with (kept free of the Win32 headers; the window
// maps them onto the toolkit's).
enum DesignOption : unsigned {
    kDesignMultiLine = 1u << 0,
    kDesignVerticalScrollBar = 1u << 1,
    kDesignLocked = 1u << 2,
    kDesignCentred = 1u << 3,
    kDesignAcceptsDrops = 1u << 4,
    kDesignDisabled = 1u << 5,
};

struct ControlDesignRow {
    const char* name;  // the control's name, as the program's handlers speak of it
    int id;
    ControlPlace MainWindowLayout::*place;  // where the layout puts it
    ControlKind kind;
    const wchar_t* caption;
    const wchar_t* toolTip;
    double left, top, width, height;  // twips
    unsigned options;
};

constexpr double kForm1ClientWidth = 7875;
constexpr double kForm1ClientHeight = 4530;
constexpr double kForm1Left = -180;
constexpr double kForm1Top = 150;
extern const wchar_t kFile1Patterns[];

// Text1's font until the settings file or the font command gives it another: a
// fixed-pitch Japanese font, in which the tables, box drawings and 80-column lines of
// readmes line up.
extern const wchar_t kText1FontName[];
constexpr double kText1FontSize = 9;

// In focus order: Text1, Text2, cmdNext, Text3, Dir1, Drive1, File1, cmdCopy, cmdOpen, cmdHlp.
const std::vector<ControlDesignRow>& Form1Controls();
const ControlDesignRow& Form1Control(const std::string& name);

}  // namespace app
