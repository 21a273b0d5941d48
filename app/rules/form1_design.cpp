#include "app/rules/form1_design.h"

#include "app/resource_ids.h"
#include "texts/rules/program_texts.h"

#include <stdexcept>

namespace app {

const wchar_t kFile1Patterns[] = L"*.lzh;*.LZH;*.exe;*.EXE";
const wchar_t kText1FontName[] = L"ＭＳ ゴシック";

const std::vector<ControlDesignRow>& Form1Controls() {
    static const std::vector<ControlDesignRow> rows = {
        // name, id, place in the layout, kind, caption, tool tip, left, top, width, height (twips), options
        {"Text1", IDC_TEXT1, &MainWindowLayout::Text1, ControlKind::TextBox, L"", L"", 60, 360, 3975, 3255,
         kDesignMultiLine | kDesignVerticalScrollBar | kDesignAcceptsDrops},
        {"Text2", IDC_TEXT2, &MainWindowLayout::Text2, ControlKind::TextBox, texts::kText2Caption, L"", 960, 3720, 2115,
         375, kDesignMultiLine | kDesignLocked | kDesignCentred},
        {"cmdNext", IDC_CMDNEXT, &MainWindowLayout::cmdNext, ControlKind::Button, texts::kNextCaption,
         texts::kNextToolTip, 3480, 3720, 615, 375, 0},
        {"Text3", IDC_TEXT3, &MainWindowLayout::Text3, ControlKind::TextBox, texts::kText3Caption, L"", 60, 0, 3975,
         300, kDesignAcceptsDrops},
        {"Dir1", IDC_DIR1, &MainWindowLayout::Dir1, ControlKind::FolderList, L"", L"", 4200, 360, 2700, 2190,
         kDesignAcceptsDrops},
        {"Drive1", IDC_DRIVE1, &MainWindowLayout::Drive1, ControlKind::DriveList, L"", L"", 4200, 0, 2700, 300,
         kDesignAcceptsDrops},
        {"File1", IDC_FILE1, &MainWindowLayout::File1, ControlKind::FileList, L"", L"", 4200, 2640, 2700, 990,
         kDesignAcceptsDrops},
        {"cmdCopy", IDC_CMDCOPY, &MainWindowLayout::cmdCopy, ControlKind::Button, texts::kCopyCaption,
         texts::kCopyToolTip, 4200, 3720, 1500, 375, 0},
        {"cmdOpen", IDC_CMDOPEN, &MainWindowLayout::cmdOpen, ControlKind::Button, texts::kOpenCaption,
         texts::kOpenToolTip, 5760, 3720, 1095, 375, 0},
        {"cmdHlp", IDC_CMDHLP, &MainWindowLayout::cmdHlp, ControlKind::Button, texts::kHelpCaption, texts::kHelpToolTip,
         120, 3720, 735, 375, kDesignDisabled},
    };
    return rows;
}

const ControlDesignRow& Form1Control(const std::string& name) {
    for (const auto& row : Form1Controls())
        if (name == row.name) return row;
    throw std::out_of_range("no control of Form1 is named " + name);
}

}  // namespace app
