// Handlers of Form1 whose features are built later: each is routed already and does
// nothing yet. Whoever builds one moves it into the file of its feature.
#include "app/form1.h"

void Form1::IniRead() {}                                  // settings file (app/settings.cpp)
void Form1::IniWrite() {}                                 // settings file (app/settings.cpp)
bool Form1::FileExists(const std::wstring&) { return false; }  // settings file (app/settings.cpp)
void Form1::Form_Resize() {}                              // window layout (app/layout.cpp)
void Form1::mnuHelpAbout_Click() {}                       // About window (app/about.cpp)
void Form1::mnuFont_Click() {}                            // font command (fontdlg/font_command.cpp)
void Form1::Drive1_Change() {}                            // choosing an archive (viewer/choose_archive.cpp)
void Form1::Dir1_Change() {}                              // choosing an archive
void Form1::File1_Click() {}                              // choosing an archive
void Form1::Form_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}    // drops
void Form1::Text1_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}   // drops
void Form1::Text3_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}   // drops
void Form1::Drive1_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}  // drops
void Form1::Dir1_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}    // drops
void Form1::File1_OLEDragDrop(const platform::DropData&, int, int, int, double, double) {}   // drops
void Form1::cmdCopy_Click() {}                            // desktop copy (viewer/desktop_copy.cpp)
void Form1::cmdOpen_Click() {}                            // desktop copy
void Form1::mnuOpt1_Click() {}                            // desktop copy
void Form1::cmdHlp_Click() {}                             // opening documents (viewer/open_documents.cpp)
void Form1::mnuReadme_Click() {}                          // opening documents
