// Form1's handlers of choosing, viewing, copying and the font: each passes its event
// on to the archive viewer or the font command.
#include "app/form1.h"

void Form1::Drive1_Change() { viewer_.Drive1_Change(); }
void Form1::Dir1_Change() { viewer_.Dir1_Change(); }
void Form1::File1_Click() { viewer_.File1_Click(); }

// Every drop opens the first file dropped, wherever it lands.
void Form1::Form_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}
void Form1::Text1_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}
void Form1::Text3_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}
void Form1::Drive1_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}
void Form1::Dir1_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}
void Form1::File1_OLEDragDrop(const platform::DropData& Data, int, int, int, double, double) {
    viewer_.OpenDroppedFile(Data);
}

void Form1::cmdNext_Click() { viewer_.cmdNext_Click(); }
void Form1::cmdCopy_Click() { viewer_.cmdCopy_Click(); }
void Form1::cmdOpen_Click() { viewer_.cmdOpen_Click(); }
void Form1::mnuOpt1_Click() { viewer_.mnuOpt1_Click(); }
void Form1::cmdHlp_Click() { viewer_.cmdHlp_Click(); }
void Form1::mnuReadme_Click() { viewer_.mnuReadme_Click(); }
void Form1::mnuFont_Click() { font_.mnuFont_Click(); }
