// kapelu.exe: loads the main window and runs until it is gone.
#include "app/form1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Form1 form;
    form.Load();
    return platform::RunMessageLoop();
}
