// The NEXT command: the texts at the top of the work folder one after another, in the
// order of the file search, starting again from the first after the last.
#include "app/form1.h"

#include "platform/files.h"
#include "viewer/rules/next_cycle.h"

#include <vector>

namespace {

std::vector<std::wstring> TextsIn(const std::wstring& workFolder) {
    std::vector<std::wstring> names;
    for (std::wstring name = platform::MatchFirst(workFolder + L"\\*.txt"); !name.empty(); name = platform::MatchNext())
        names.push_back(name);
    return names;
}

}  // namespace

void Form1::cmdNext_Click() {
    const viewer::NextStep step = viewer::NextText(TextsIn(WorkFolder), TextIndex);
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
