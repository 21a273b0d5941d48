// The four buttons' enabled states through a viewing cycle, as one table: each step
// of loading, opening, clearing and copying enables, disables or leaves each button.
#pragma once

namespace viewer {

struct ButtonStates {
    bool cmdHlp = false;
    bool cmdNext = false;
    bool cmdCopy = false;
    bool cmdOpen = false;
    bool operator==(const ButtonStates& other) const {
        return cmdHlp == other.cmdHlp && cmdNext == other.cmdNext && cmdCopy == other.cmdCopy &&
               cmdOpen == other.cmdOpen;
    }
};

enum class ButtonStep {
    Load,             // the window loads (cmdHlp is disabled by its definition)
    OpenStart,        // the start of OpenArchive
    ArchiverSuccess,  // OpenArchive: the archiver reported success
    ArchiverFailure,  // OpenArchive: the archiver reported failure
    HelpFound,        // OpenArchive: a "*.hlp" file is there
    TextFound,        // OpenArchive: a text to show is there
    Clear,            // ClearWorkFolder, at its start
    Copy,             // the Click of cmdCopy
};

ButtonStates Apply(ButtonStates states, ButtonStep step);

}  // namespace viewer
