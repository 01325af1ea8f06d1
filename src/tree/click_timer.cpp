#include "tree/click_timer.h"

namespace quorvane::tree {

ClickStep clickStep(ClickState state, ClickEvent event, bool timerRunning) {
    switch (event) {
        case ClickEvent::UserSelection:
            return {state, ClickTimerAction::Start, false};
        case ClickEvent::ProgramSelection:
            return {state, ClickTimerAction::None, false};
        case ClickEvent::DoubleClick:
            // Only the tick of the click that began this double click is
            // swallowed, if it is still to come; a later click's description must show.
            return {ClickState{timerRunning}, ClickTimerAction::None, false};
        case ClickEvent::Tick:
            return {ClickState{}, ClickTimerAction::Stop, !state.doubleClickSeen};
    }
    return {state, ClickTimerAction::None, false};
}

}  // namespace quorvane::tree
