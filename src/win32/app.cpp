#include "win32/app.h"

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <utility>

#include "shell/menu_layout.h"

namespace quorvane::win32 {

struct App::Parts {
    explicit Parts(App& app)
        : clipboard(app.window_.hwnd()),
          forms(app.window_.hwnd()),
          fileDialogs(app.window_.hwnd()),
          tree(app.window_.tree()),
          infoBox(app.window_.infoBox()),
          descriptionWindow(app.instance_, app.window_.hwnd(), app.window_.font()),
          mouseHook(app.window_.hwnd()),
          hintPopup(app.instance_),
          timers{std::make_unique<WinTimer>(app.window_, shell::PanelTimer::Tracking),
                 std::make_unique<WinTimer>(app.window_, shell::PanelTimer::Send),
                 std::make_unique<WinTimer>(app.window_, shell::PanelTimer::ClickCheck),
                 std::make_unique<WinTimer>(app.window_, shell::PanelTimer::Shrink)},
          core(app.runDirectory_, platform(app)) {}

    // For the core alone: every member it names is made before it.
    shell::PanelPlatform platform(App& app) {
        return {
            .panel = app.panelView_,
            .messages = app.messages_,
            .codec = app.codec_,
            .starterHints = app.starterHints_,
            .mouseHook = mouseHook,
            .wallClock = wallClock,
            .forms = forms,
            .timers = timerPointers(),
            .editorLink = {app.desktop_, clipboard, app.clock_, app.codec_, app.messages_},
            .hints = {app.desktop_, keyboardHook, mouseHook, hintPopup, app.clock_, app.codec_},
            .library = {tree, forms, app.messages_, fileDialogs},
            .docking = {app.panelView_, app.desktop_, app.clock_},
            .descriptions = {descriptionWindow, infoBox, app.panelView_},
            .about = {forms, app.system_, app.messages_},
        };
    }

    shell::PanelTimers timerPointers() {
        shell::PanelTimers pointers{};
        for (size_t i = 0; i < timers.size(); ++i) pointers[i] = timers[i].get();
        return pointers;
    }

    // ~App destroys the panel before this: WM_RENDERALLFORMATS, sent while the
    // panel goes, still finds the clipboard.
    WinClipboard clipboard;
    WinFormHost forms;
    WinFileDialogs fileDialogs;
    WinTreeControl tree;
    WinInfoBox infoBox;
    WinDescriptionWindow descriptionWindow;
    WinMouseHook mouseHook;
    WinKeyboardHook keyboardHook;
    WinHintPopup hintPopup;
    WinWallClock wallClock;
    std::array<std::unique_ptr<WinTimer>, shell::kPanelTimers.size()> timers;
    shell::Panel core;
};

App::App(HINSTANCE instance, std::filesystem::path runDirectory)
    : instance_(instance), runDirectory_(std::move(runDirectory)) {}

App::~App() {
    // A panel still standing would report its destruction to members already gone.
    if (window_.hwnd() != nullptr) DestroyWindow(window_.hwnd());
}

void App::createParts() {
    parts_ = std::make_unique<Parts>(*this);
    parts_->descriptionWindow.setClosingHandler([this] { parts_->core.onDescriptionWindowClosing(); });
    parts_->keyboardHook.setHandler([this](const KeyEvent& event) { return parts_->core.onKey(event); });
    parts_->hintPopup.setEvents(&parts_->core.hintPopupEvents());
    // The first layout: the places are for a frame of the default size; the
    // core fits them to this system's client area.
    RECT client{};
    GetClientRect(window_.hwnd(), &client);
    parts_->core.onClientResized(client.right, client.bottom);
}

int App::run() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    if (!window_.create(instance_, *this)) {
        messages_.show(shell::kPanelNotMadeText, MessageIcon::Warning, shell::kPanelCaption,
                       MessageButtons::Ok);
        return 1;
    }
    messages_.setOwner(window_.hwnd());
    pump_.setAccelerators(window_.hwnd(), window_.accelerators());
    createParts();
    if (!parts_->core.startUp()) {
        // The user has been told; the shut-down sequence does not run.
        DestroyWindow(window_.hwnd());
        return 1;
    }
    UpdateWindow(window_.hwnd());
    return pump_.run();
}

void App::onCommand(int commandId) {
    if (!parts_) return;
    if (const auto command = shell::commandFromId(commandId)) parts_->core.onMenuCommand(*command);
}

void App::onTimer(UINT_PTR timerId) {
    if (!parts_) return;
    if (const auto which = timerFromId(timerId)) parts_->core.onTimer(*which);
}

void App::onLeftButtonPressed() {
    if (!parts_) return;
    for (ButtonPress& press : parts_->mouseHook.takePresses())
        parts_->core.onLeftButtonPressed(std::move(press));
}

void App::onActivated() {
    if (parts_) parts_->core.onActivated();
}

void App::onTrayEvent(shell::TrayEvent event) {
    if (parts_) parts_->core.onTrayEvent(event);
}

void App::onPointerOver() {
    if (parts_) parts_->core.onPointerOverPanel();
}

void App::onClientResized(int width, int height) {
    if (parts_) parts_->core.onClientResized(width, height);
}

void App::onMoved() {
    if (parts_) parts_->core.onPositionChanged();
}

SIZE App::smallestClientSize() {
    if (!parts_) return SIZE{0, 0};
    const shell::ClientSize smallest = parts_->core.smallestClientSize();
    return SIZE{smallest.width, smallest.height};
}

void App::onSplitterDragged(int top) {
    if (parts_) parts_->core.onSplitterDragged(top);
}

void App::onDpiChanged(int dpi, const Rect& suggested) {
    if (parts_) parts_->core.onDpiChanged(dpi, suggested);
}

std::optional<LRESULT> App::onTreeNotify(const NMHDR& header) {
    if (!parts_) return std::nullopt;
    return parts_->tree.handleNotify(header, parts_->core.treeEvents());
}

bool App::onClipboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return parts_ && parts_->clipboard.handleMessage(message, wParam, lParam);
}

void App::onDestroying() {
    if (parts_) parts_->core.shutDown();
}

}  // namespace quorvane::win32
