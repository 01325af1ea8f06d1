#include "editor_link/target_tracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/fake_clock.h"
#include "fakes/fake_desktop.h"

namespace quorvane::editor_link {
namespace {

using fakes::FakeDesktop;

struct World {
    // A press on `window`, as the hook reports it, at `now`.
    void pressAt(WindowHandle window) { tracker.leftButtonPressed(desktop.pressOn(window, now)); }
    // A press, then the next tracking tick.
    void pressOn(WindowHandle window) {
        pressAt(window);
        tracker.onTrackingTick();
    }

    std::uint32_t now = 1'000'000;
    fakes::FakeClock clock;
    FakeDesktop desktop;
    TargetTracker tracker{desktop, clock};
    WindowHandle classic = desktop.addWindow("Afx:400000:8");
    WindowHandle hosted = desktop.addWindow("HwndWrapper[DefaultDomain;;3f2a]");
    WindowHandle other = desktop.addWindow("SysTreeView32");
};

TEST(TargetTracker, StartsWithoutTarget) {
    World w;
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), 0u);
    EXPECT_EQ(w.tracker.editorKind(), EditorKind::ClassicView);
    EXPECT_EQ(w.desktop.classNameReads, 0) << "a tick without presses looks at nothing";
}

TEST(TargetTracker, PressesAreTakenOnTheTickNotInTheHook) {
    World w;
    w.pressAt(w.classic);
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), w.classic);
    EXPECT_EQ(w.tracker.lastAcceptedPress(), w.now);
}

// A quick click on a menu item of the panel that lies over an edit view: by
// the tick the menu is gone and the view is under the point. The press
// counts for the window it was made on.
TEST(TargetTracker, APressCountsForTheWindowItWasMadeOnNotTheOneThereAtTheTick) {
    World w;
    const WindowHandle menu = w.desktop.addWindow("#32768");
    w.pressAt(menu);
    w.desktop.destroy(menu);
    w.desktop.windows[w.classic].spot = w.desktop.spotOf(menu);
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), 0u);
    EXPECT_EQ(w.tracker.lastAcceptedPress(), w.now) << "the press on the menu opened a gate";
}

// A command chosen a moment after the click, before the tick, still finds it.
TEST(TargetTracker, AskingForTheTargetTakesThePressesNotYetTaken) {
    World w;
    w.pressAt(w.hosted);
    EXPECT_EQ(w.tracker.targetEditor(), w.hosted);
    EXPECT_EQ(w.tracker.editorKind(), EditorKind::HostedEditor);
}

TEST(TargetTracker, ClassNamesDecideTheKind) {
    struct Case {
        const char* className;
        std::optional<EditorKind> kind;  // nullopt: refused
    };
    const Case cases[] = {
        {"Afx:400000:8", EditorKind::ClassicView},
        {"HwndWrapper", EditorKind::HostedEditor},
        {"HwndWrapper[DefaultDomain;;3f2a]", EditorKind::HostedEditor},
        {"MyHwndWrapper", EditorKind::HostedEditor},
        {"Afx:400000:8:10003", std::nullopt},
        {"xAfx:400000:8", std::nullopt},
        // Holds the classic name, so the hosted-editor test is never made.
        {"Afx:400000:8HwndWrapper", std::nullopt},
        {"hwndwrapper", std::nullopt},
        {"HWNDWRAPPER", std::nullopt},
        {"afx:400000:8", std::nullopt},
        {"Afx:400000:", std::nullopt},
        {"Edit", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        World w;
        w.pressOn(w.classic);
        const WindowHandle probe = w.desktop.addWindow(c.className);
        w.now += kTrackingGateMs;
        w.pressOn(probe);
        EXPECT_EQ(w.tracker.targetEditor(), c.kind ? probe : w.classic);
        EXPECT_EQ(w.tracker.editorKind(), c.kind.value_or(EditorKind::ClassicView));
        EXPECT_EQ(w.tracker.lastAcceptedPress(), w.now) << "every press that passes opens a new gate";
    }
}

// The gate and the choice, one press on the state before it.
TEST(TrackingStep, APressPassesTheGateOrChangesNothing) {
    constexpr WindowHandle classic = 10;
    constexpr WindowHandle hosted = 20;
    constexpr WindowHandle other = 30;
    constexpr TrackingState onClassic{classic, EditorKind::ClassicView, 1000};
    // The counter wraps 199 ms after this.
    constexpr TrackingState beforeWrap{classic, EditorKind::ClassicView, 0xFFFF'FFFFu - 99};
    const struct {
        const char* name;
        TrackingState before;
        std::uint32_t time;
        WindowHandle window;
        const char* windowClass;
        TrackingState after;
    } cases[] = {
        {"the first press, on a classic view", {}, 1000, classic, "Afx:400000:8", onClassic},
        {"the second press of a quick double click", onClassic, 1199, hosted, "HwndWrapper", onClassic},
        {"just past the gate: the kind changes with the target",
         onClassic,
         1200,
         hosted,
         "HwndWrapper[x;;1]",
         {hosted, EditorKind::HostedEditor, 1200}},
        {"on another window: a new gate, the same target",
         onClassic,
         1200,
         other,
         "SysTreeView32",
         {classic, EditorKind::ClassicView, 1200}},
        {"a window gone before its class was read",
         onClassic,
         1200,
         other,
         "",
         {classic, EditorKind::ClassicView, 1200}},
        {"the target itself: its class is not looked at",
         onClassic,
         1200,
         classic,
         "",
         {classic, EditorKind::ClassicView, 1200}},
        {"across the counter's wrap, inside the gate", beforeWrap, 99, hosted, "HwndWrapper", beforeWrap},
        {"across the counter's wrap, past the gate",
         beforeWrap,
         100,
         hosted,
         "HwndWrapper",
         {hosted, EditorKind::HostedEditor, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackingState after = afterPress(c.before, c.time, c.window, c.windowClass);
        EXPECT_EQ(after.targetEditor, c.after.targetEditor);
        EXPECT_EQ(after.editorKind, c.after.editorKind);
        EXPECT_EQ(after.lastAcceptedPress, c.after.lastAcceptedPress);
    }
}

// A touchpad tap, or a click made while the panel was busy: the button is up
// again long before the next tick, and other presses may come before it.
TEST(TargetTracker, PressesBetweenTicksAreTakenInOrderWithTheGate) {
    World w;
    w.pressAt(w.hosted);
    w.now += 100;
    w.pressAt(w.classic);  // inside the gate of the first
    w.now += kTrackingGateMs;
    w.pressAt(w.other);
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), w.hosted);
    EXPECT_EQ(w.tracker.lastAcceptedPress(), w.now);

    w.now += kTrackingGateMs;
    w.pressAt(w.classic);
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), w.classic);
}

// Without the mouse hook every tick reads the button, as often as it runs:
// the gate, the window under the pointer and its class decide as for a
// press the hook saw.
TEST(TargetTracker, WithoutTheHookEachTickReadsTheButtonItself) {
    World w;
    w.tracker.pollLeftButton();
    const struct {
        const char* name;
        bool down;
        WindowHandle World::*under;
        std::uint32_t after;          // ms since the last step
        WindowHandle World::*target;  // nullptr: none yet
        int classReads;               // in all, so far
    } steps[] = {
        {"button up over the editor", false, &World::classic, 0, nullptr, 0},
        {"down over the editor", true, &World::classic, 30, &World::classic, 1},
        {"still down a tick later: inside the gate", true, &World::hosted, 30, &World::classic, 1},
        {"held over the target: its class is not read again", true, &World::classic, 200, &World::classic, 1},
        {"down over the hosted editor", true, &World::hosted, 200, &World::hosted, 2},
        {"down over another window", true, &World::other, 200, &World::hosted, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        w.clock.advance(step.after);
        w.desktop.keysDown[vk::LeftButton] = step.down;
        w.desktop.cursor = w.desktop.spotOf(w.*step.under);
        w.tracker.onTrackingTick();
        EXPECT_EQ(w.tracker.targetEditor(), step.target ? w.*step.target : 0u);
        EXPECT_EQ(w.desktop.classNameReads, step.classReads);
    }
}

TEST(TargetTracker, WithTheHookTheTickNeverReadsTheButton) {
    World w;
    w.desktop.keysDown[vk::LeftButton] = true;
    w.desktop.cursor = w.desktop.spotOf(w.classic);
    w.tracker.onTrackingTick();
    EXPECT_EQ(w.tracker.targetEditor(), 0u);
}

TEST(TargetTracker, ClosedTargetIsKeptUntilTheNextAcceptedPress) {
    World w;
    w.pressOn(w.hosted);
    w.desktop.destroy(w.hosted);
    w.now += kTrackingGateMs;
    w.pressOn(w.other);
    EXPECT_EQ(w.tracker.targetEditor(), w.hosted);
    EXPECT_EQ(w.tracker.editorKind(), EditorKind::HostedEditor);

    w.now += kTrackingGateMs;
    w.pressOn(w.classic);
    EXPECT_EQ(w.tracker.targetEditor(), w.classic);
    EXPECT_EQ(w.tracker.editorKind(), EditorKind::ClassicView);
}

}  // namespace
}  // namespace quorvane::editor_link
