// The NEXT command: the texts of the work folder (or of its one top folder, where the
// opening found them) one after another, in the order of the file search, starting
// again from the first after the last.
#include "viewer/archive_viewer.h"

#include "platform/files.h"
#include "viewer/rules/next_cycle.h"

#include <vector>

namespace {

// The texts' names relative to the work folder, as Text2 shows them ("soft\readme.txt").
std::vector<std::wstring> TextsIn(const std::wstring& workFolder, const std::wstring& textFolder) {
    std::vector<std::wstring> names;
    for (std::wstring name = platform::MatchFirst(workFolder + L"\\" + textFolder + L"*.txt"); !name.empty();
         name = platform::MatchNext())
        names.push_back(textFolder + name);
    return names;
}

}  // namespace

namespace viewer {

void ArchiveViewer::cmdNext_Click() {
    const NextStep step = NextText(TextsIn(WorkFolder, TextFolder), TextIndex);
    Text2.setText(step.name);
    if (step.name.empty()) {
        // Every text has gone from the work folder since the opening: there is nothing
        // to read, and the work folder itself is never read as a text.
        Text1.setText(L"");
    } else {
        ShowTextNamedInText2();
    }
    TextIndex = step.textIndex;
}

}  // namespace viewer
