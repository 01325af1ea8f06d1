#pragma once
// The click timer as a step function: a click on the tree shows the item's
// description one timer tick later, so that a double click can claim the
// click first; arrow keys held down show only where they stopped.
namespace quorvane::tree {

enum class ClickEvent {
    UserSelection,     // the user moved the selection: a click, an arrow key, the command search
    ProgramSelection,  // the program did: a right click, a deletion
    DoubleClick,
    Tick,
};

struct ClickState {
    // A double click came while its first click's tick was still to come.
    bool doubleClickSeen = false;
    friend bool operator==(const ClickState&, const ClickState&) = default;
};

enum class ClickTimerAction { None, Start, Stop };

struct ClickStep {
    ClickState state;
    ClickTimerAction timer = ClickTimerAction::None;
    bool showDescription = false;
    friend bool operator==(const ClickStep&, const ClickStep&) = default;
};

// `timerRunning`: the click timer's tick is still to come.
ClickStep clickStep(ClickState state, ClickEvent event, bool timerRunning);

}  // namespace quorvane::tree
