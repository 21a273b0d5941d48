// Handlers of Form1 whose features are built later: each is routed already and does
// nothing yet. Whoever builds one moves it into the file of its feature.
#include "app/form1.h"

void Form1::IniRead() {}                                  // settings file (app/settings.cpp)
void Form1::IniWrite() {}                                 // settings file (app/settings.cpp)
bool Form1::FileExists(const std::wstring&) { return false; }  // settings file (app/settings.cpp)
void Form1::Form_Resize() {}                              // window layout (app/layout.cpp)
void Form1::mnuHelpAbout_Click() {}                       // About window (app/about.cpp)
void Form1::mnuFont_Click() {}                            // font command (fontdlg/font_command.cpp)
