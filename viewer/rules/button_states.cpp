#include "viewer/rules/button_states.h"

namespace viewer {
namespace {

enum Effect { Keep, Enable, Disable };

struct Row {
    ButtonStep step;
    Effect hlp, next, copy, open;
};

constexpr Row kTable[] = {
    //  step                          cmdHlp   cmdNext  cmdCopy  cmdOpen
    {ButtonStep::Load, Keep, Disable, Disable, Disable},     {ButtonStep::OpenStart, Disable, Disable, Keep, Disable},
    {ButtonStep::ArchiverSuccess, Keep, Keep, Enable, Keep}, {ButtonStep::ArchiverFailure, Keep, Keep, Disable, Keep},
    {ButtonStep::HelpFound, Enable, Keep, Keep, Keep},       {ButtonStep::TextFound, Keep, Enable, Keep, Keep},
    {ButtonStep::Clear, Keep, Keep, Enable, Keep},           {ButtonStep::Copy, Keep, Disable, Disable, Enable},
};

bool Applied(bool state, Effect effect) { return effect == Keep ? state : effect == Enable; }

}  // namespace

ButtonStates Apply(ButtonStates s, ButtonStep step) {
    for (const Row& row : kTable) {
        if (row.step != step) continue;
        return {Applied(s.cmdHlp, row.hlp), Applied(s.cmdNext, row.next), Applied(s.cmdCopy, row.copy),
                Applied(s.cmdOpen, row.open)};
    }
    return s;
}

}  // namespace viewer
