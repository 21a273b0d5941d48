#include "app/rules/layout_rules.h"

namespace app {

const LayoutEntry kLayoutEntries[10] = {
    {L"Text3", &MainWindowLayout::Text3},     {L"Text1", &MainWindowLayout::Text1},
    {L"Drive1", &MainWindowLayout::Drive1},   {L"Dir1", &MainWindowLayout::Dir1},
    {L"File1", &MainWindowLayout::File1},     {L"cmdHlp", &MainWindowLayout::cmdHlp},
    {L"Text2", &MainWindowLayout::Text2},     {L"cmdNext", &MainWindowLayout::cmdNext},
    {L"cmdCopy", &MainWindowLayout::cmdCopy}, {L"cmdOpen", &MainWindowLayout::cmdOpen},
};

MainWindowLayout DesignedLayout() {
    MainWindowLayout c;
    c.Text3 = {60, 0, 3975, 300};
    c.Text1 = {60, 360, 3975, 3255};
    c.Text2 = {960, 3720, 2115, 375};
    c.cmdHlp = {120, 3720, 735, 375};
    c.cmdNext = {3480, 3720, 615, 375};
    c.cmdCopy = {4200, 3720, 1500, 375};
    c.cmdOpen = {5760, 3720, 1095, 375};
    c.Drive1 = {4200, 0, 2700, 300};
    c.Dir1 = {4200, 360, 2700, 2190};
    c.File1 = {4200, 2640, 2700, 990};
    return c;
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
