// The font command (mnuFont): the user chooses the font, size, styles and colour of
// the text pane Text1 in the font dialog, owned by the main window; Text2 then names
// the font and its size.
#pragma once

#include "platform/controls.h"
#include "platform/window.h"

namespace fontdlg {

class FontCommand {
public:
    // The window and text boxes outlive the command.
    FontCommand(const platform::Window& owner, platform::TextBox& text1, platform::TextBox& text2)
            : owner_(owner), Text1(text1), Text2(text2) {}

    void mnuFont_Click();

private:
    const platform::Window& owner_;
    platform::TextBox& Text1;
    platform::TextBox& Text2;
};

}  // namespace fontdlg
