// A library named like the archiver that lacks its entry Unlha.
#include <windows.h>

extern "C" WORD WINAPI UnlhaGetVersion() { return 100; }
