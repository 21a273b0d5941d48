// kapelu.exe: loads the main window and runs until it is gone.
#include "app/form1.h"
#include "platform/event_dispatch.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Form1 form;
    bool loaded = false;
    // A window that cannot even be created is reported like any other error.
    platform::DispatchEvent([&] {
        form.Load();
        loaded = true;
    });
    return loaded ? platform::RunMessageLoop() : 1;
}
