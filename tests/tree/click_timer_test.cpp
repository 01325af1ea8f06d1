#include "tree/click_timer.h"

#include <gtest/gtest.h>

namespace quorvane::tree {
namespace {

TEST(ClickTimerStep, EachEventOnEachState) {
    constexpr ClickState fresh{};
    constexpr ClickState seen{true};
    const struct {
        const char* name;
        ClickState state;
        ClickEvent event;
        bool timerRunning;
        ClickStep step;
    } cases[] = {
        {"a click starts the timer",
         fresh,
         ClickEvent::UserSelection,
         false,
         {fresh, ClickTimerAction::Start, false}},
        {"the program's selection shows nothing",
         fresh,
         ClickEvent::ProgramSelection,
         true,
         {fresh, ClickTimerAction::None, false}},
        {"a double click before its first click's tick",
         fresh,
         ClickEvent::DoubleClick,
         true,
         {seen, ClickTimerAction::None, false}},
        {"a double click after that tick leaves nothing to swallow",
         fresh,
         ClickEvent::DoubleClick,
         false,
         {fresh, ClickTimerAction::None, false}},
        {"a second double click after the tick clears the first",
         seen,
         ClickEvent::DoubleClick,
         false,
         {fresh, ClickTimerAction::None, false}},
        {"the tick shows the description",
         fresh,
         ClickEvent::Tick,
         true,
         {fresh, ClickTimerAction::Stop, true}},
        {"the tick of a double click's first click is swallowed, once",
         seen,
         ClickEvent::Tick,
         true,
         {fresh, ClickTimerAction::Stop, false}},
        {"a click before the swallowed tick changes nothing of it",
         seen,
         ClickEvent::UserSelection,
         true,
         {seen, ClickTimerAction::Start, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClickStep step = clickStep(c.state, c.event, c.timerRunning);
        EXPECT_EQ(step.state, c.step.state);
        EXPECT_EQ(step.timer, c.step.timer);
        EXPECT_EQ(step.showDescription, c.step.showDescription);
    }
}

}  // namespace
}  // namespace quorvane::tree
