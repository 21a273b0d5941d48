// frmAbout: the About window. It names the system, shows its version and says in one
// sentence what it does; its texts are fixed and nothing fills them in at run time.
#pragma once

#include <windows.h>

namespace app {

// Control IDs of frmAbout, for the tests that read the window from outside.
enum AboutControlId : int {
    kAboutIdOk = IDOK,  // cmdOK: the default button and, through Escape, the cancel one
    kAboutIdIcon = 1101,
    kAboutIdTitle,
    kAboutIdLabel1,
    kAboutIdVersion,
    kAboutIdLabel2,
    kAboutIdDescription,
    kAboutIdLabel3,
};

// Creates frmAbout, shows it centred over `owner` with the owner's icon, and returns
// when it has been closed by OK, Enter, Escape or the close box. The owner takes no
// input meanwhile. Nothing is kept between showings.
void ShowAboutWindow(HWND owner);

}  // namespace app
