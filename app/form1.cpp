// Building Form1 from its design and routing its events to the named handlers.
#include "app/form1.h"

#include "app/resource_ids.h"
#include "app/rules/form1_design.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/event_dispatch.h"
#include "texts/rules/program_texts.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

unsigned ToolkitOptions(unsigned designOptions) {
    static const std::pair<unsigned, unsigned> kMap[] = {
        {app::kDesignMultiLine, platform::kMultiLine},
        {app::kDesignVerticalScrollBar, platform::kVerticalScrollBar},
        {app::kDesignLocked, platform::kLocked},
        {app::kDesignCentred, platform::kCentred},
        {app::kDesignAcceptsDrops, platform::kAcceptsDrops},
        {app::kDesignDisabled, platform::kDisabled},
    };
    unsigned options = 0;
    for (const auto& [design, toolkit] : kMap)
        if (designOptions & design) options |= toolkit;
    return options;
}

platform::FontDescription Text1Font() {
    platform::FontDescription font;
    font.name = app::kText1FontName;
    font.sizePoints = app::kText1FontSize;
    font.charSet = 128;
    return font;
}

platform::FontDescription Text2Font() {
    platform::FontDescription font;
    font.name = L"ＭＳ Ｐゴシック";
    font.sizePoints = 12;
    font.bold = true;
    font.charSet = 128;
    return font;
}

// The Win32 side of the design's table of controls (app/rules/form1_design.cpp): each
// control's object in Form1 and the handler of the drops it takes, if it takes any.
using DropHandler = Form1::DropHandler;
struct ControlOfForm1 {
    int id;
    platform::Control& (*control)(Form1&);
    DropHandler drop;
};
const ControlOfForm1 kControls[] = {
    {IDC_TEXT3, [](Form1& f) -> platform::Control& { return f.Text3; }, &Form1::Text3_OLEDragDrop},
    {IDC_TEXT1, [](Form1& f) -> platform::Control& { return f.Text1; }, &Form1::Text1_OLEDragDrop},
    {IDC_TEXT2, [](Form1& f) -> platform::Control& { return f.Text2; }, nullptr},
    {IDC_CMDHLP, [](Form1& f) -> platform::Control& { return f.cmdHlp; }, nullptr},
    {IDC_CMDNEXT, [](Form1& f) -> platform::Control& { return f.cmdNext; }, nullptr},
    {IDC_CMDCOPY, [](Form1& f) -> platform::Control& { return f.cmdCopy; }, nullptr},
    {IDC_CMDOPEN, [](Form1& f) -> platform::Control& { return f.cmdOpen; }, nullptr},
    {IDC_DRIVE1, [](Form1& f) -> platform::Control& { return f.Drive1; }, &Form1::Drive1_OLEDragDrop},
    {IDC_DIR1, [](Form1& f) -> platform::Control& { return f.Dir1; }, &Form1::Dir1_OLEDragDrop},
    {IDC_FILE1, [](Form1& f) -> platform::Control& { return f.File1; }, &Form1::File1_OLEDragDrop},
};

const ControlOfForm1& ControlRow(int id) {
    for (const ControlOfForm1& row : kControls)
        if (row.id == id) return row;
    throw std::out_of_range("no control of Form1 has the id " + std::to_string(id));
}

const std::pair<int, platform::MenuItem Form1::*> kMenus[] = {
    {IDM_FILE, &Form1::mnuFile},
    {IDM_END, &Form1::mnuEnd},
    {IDM_VIEW, &Form1::mnuView},
    {IDM_OPT, &Form1::mnuOpt},
    {IDM_OPT1, &Form1::mnuOpt1},
    {IDM_FONT, &Form1::mnuFont},
    {IDM_HELP, &Form1::mnuHelp},
    {IDM_README, &Form1::mnuReadme},
    {IDM_HELPCONTENTS, &Form1::mnuHelpContents},
    {IDM_HELPSEARCH, &Form1::mnuHelpSearch},
    {IDM_HELPBAR1, &Form1::mnuHelpBar1},
    {IDM_HELPABOUT, &Form1::mnuHelpAbout},
};

// The event table: which handler each control's or menu item's event runs.
struct Route {
    int id;
    platform::Event event;
    void (Form1::*handler)();
};
const Route kRoutes[] = {
    {IDC_CMDNEXT, platform::Event::Click, &Form1::cmdNext_Click},
    {IDC_CMDCOPY, platform::Event::Click, &Form1::cmdCopy_Click},
    {IDC_CMDOPEN, platform::Event::Click, &Form1::cmdOpen_Click},
    {IDC_CMDHLP, platform::Event::Click, &Form1::cmdHlp_Click},
    {IDC_DRIVE1, platform::Event::Change, &Form1::Drive1_Change},
    {IDC_DIR1, platform::Event::Change, &Form1::Dir1_Change},
    {IDC_FILE1, platform::Event::Click, &Form1::File1_Click},
    {IDM_END, platform::Event::Click, &Form1::mnuEnd_Click},
    {IDM_OPT1, platform::Event::Click, &Form1::mnuOpt1_Click},
    {IDM_FONT, platform::Event::Click, &Form1::mnuFont_Click},
    {IDM_README, platform::Event::Click, &Form1::mnuReadme_Click},
    {IDM_HELPABOUT, platform::Event::Click, &Form1::mnuHelpAbout_Click},
};

}  // namespace

Form1::Form1()
        : viewer_({window, Text1, Text2, Text3, cmdHlp, cmdNext, cmdCopy, cmdOpen, Drive1, Dir1, File1, mnuOpt1}),
          font_(window, Text1, Text2) {}
Form1::~Form1() = default;

platform::Control& Form1::Control(int id) { return ControlRow(id).control(*this); }

void Form1::CreateControls() {
    for (const auto& row : app::Form1Controls()) {
        platform::ControlDesign design;
        design.id = row.id;
        design.caption = row.caption;
        design.toolTip = row.toolTip;
        design.left = row.left;
        design.top = row.top;
        design.width = row.width;
        design.height = row.height;
        design.options = ToolkitOptions(row.options);
        Control(row.id).Create(window, design);
    }
    Text1.setFont(Text1Font());
    Text2.setFont(Text2Font());
    File1.setPatterns(app::kFile1Patterns);
    // The file list starts in the folder list's folder; one that cannot be read leaves
    // it empty rather than keeping the window from opening.
    try {
        if (!Dir1.path().empty()) File1.setFolder(Dir1.path());
    } catch (const platform::Error&) {
    }
    for (const auto& [id, item] : kMenus) (this->*item).Attach(window, id);
    mnuHelpContents.setVisible(false);
    mnuHelpSearch.setVisible(false);
}

void Form1::RouteEvents() {
    for (const auto& route : kRoutes)
        window.OnEvent(route.id, route.event, [this, route] { (this->*route.handler)(); });
    window.resized = [this] { Form_Resize(); };
    window.queryUnload = [this](bool& cancel) { Form_QueryUnload(cancel, 0); };
}

void Form1::Create() {
    platform::WindowDesign design;
    design.caption = texts::kForm1Caption;
    design.iconId = IDI_KAPELU;
    design.menuId = IDM_FORM1;
    design.clientWidth = app::kForm1ClientWidth;
    design.clientHeight = app::kForm1ClientHeight;
    design.left = app::kForm1Left;
    design.top = app::kForm1Top;
    window.Create(design);
    window.setEndsProgram(true);
    window.setAcceptsDrops(true);
    CreateControls();
    RouteEvents();
    AcceptDrops();
}

void Form1::AcceptDrops() {
    if (window.acceptsDrops()) TakeDrops(window.handle(), &Form1::Form_OLEDragDrop);
    for (const auto& row : kControls)
        if (row.drop && row.control(*this).acceptsDrops()) TakeDrops(row.control(*this).handle(), row.drop);
}

void Form1::TakeDrops(HWND target, DropHandler handler) {
    auto deliver = [this, handler](const platform::DropEvent& drop) {
        platform::DispatchEvent([&] {
            (this->*handler)(platform::DropData{drop.files}, static_cast<int>(drop.effect), drop.button, drop.shift,
                             drop.x, drop.y);
        });
    };
    dropTargets_.push_back(std::make_unique<platform::DropTarget>(target, deliver));
}

void Form1::Load() {
    Create();
    platform::DispatchEvent([this] { Form_Load(); });
    window.Show();
    Text1.SetFocus();
}
