#include "shell/panel.h"

#include <optional>
#include <utility>

#include "platform/utf8_path.h"
#include "shell/about_window.h"
#include "tree/tree_loader.h"

namespace quorvane::shell {

Panel::Panel(std::filesystem::path runDirectory, const PanelPlatform& platform)
    : panel_(platform.panel),
      messages_(platform.messages),
      mouseHook_(platform.mouseHook),
      forms_(platform.forms),
      system_(platform.system),
      timers_(platform.timers),
      scale_(platform.panel.dpi()),
      lifecycle_(std::move(runDirectory), platform.codec, platform.panel, platform.messages,
                 platform.starterHints, scale_),
      editorLink_(platform.desktop, platform.clipboard, platform.clock, platform.codec, platform.messages,
                  timer(PanelTimer::Send)),
      codeTemplates_(editorLink_, platform.forms),
      descriptions_(platform.descriptionWindow, platform.infoBox, platform.panel, lifecycle_.settings(),
                    scale_),
      treeInteraction_(model_, lifecycle_.library(), timer(PanelTimer::ClickCheck), descriptions_,
                       platform.messages, lifecycle_.options(), editorLink_),
      mirror_(
          model_, platform.tree, treeInteraction_, [this](Point screen) { panel_.popUpCommandMenu(screen); },
          [this](TreeKey key) { onTreeKey(key); }),
      docking_(platform.panel, platform.desktop, platform.clock, timer(PanelTimer::Shrink),
               lifecycle_.geometry(), scale_, lifecycle_.settings()),
      typingHints_({platform.desktop, platform.keyboardHook, platform.mouseHook, platform.hintPopup,
                    platform.clock, platform.codec},
                   lifecycle_.library(), editorLink_, lifecycle_.options(), scale_),
      hintWords_(platform.forms, platform.messages, platform.fileDialogs, lifecycle_.library(),
                 platform.codec),
      optionSwitches_(platform.forms, platform.panel, lifecycle_.settings(), lifecycle_.options(),
                      optionMenuItems(), [this] { typingHints_.createPopupIfNeeded(); }),
      layout_(platform.panel, scale_),
      backups_(lifecycle_.libraryPath(), platform.wallClock),
      editing_(model_, lifecycle_.library(), platform.forms, platform.messages,
               [this] { backUpBeforeChange(); }),
      transfer_(model_, lifecycle_.library(), platform.fileDialogs, platform.messages,
                [this] { backUpBeforeChange(); }) {
    connectFeatures();
    connectMenuCommands();
}

void Panel::connectFeatures() {
    editorLink_.delivery().setSentHandler([this](const std::string& text, editor_link::DeliveryMode mode) {
        typingHints_.textDelivered(text, mode);
    });
    lifecycle_.settings().onFirstFailedWrite([this] {
        descriptions_.setInfoText(settings::kSettingsNotSavedText + utf8Of(lifecycle_.settingsPath()));
    });
}

void Panel::connectMenuCommands() {
    using templates::StatementTemplate;
    const auto on = [this](MenuCommand command, Handler handler) {
        menuHandlers_[command] = std::move(handler);
    };
    const auto insert = [this, &on](MenuCommand command, StatementTemplate id) {
        on(command, [this, id] { codeTemplates_.insertTemplate(id); });
    };
    insert(MenuCommand::LoopWhile, StatementTemplate::While);
    insert(MenuCommand::LoopFor, StatementTemplate::For);
    insert(MenuCommand::LoopDoWhile, StatementTemplate::DoWhile);
    insert(MenuCommand::LoopForEach, StatementTemplate::ForEach);
    insert(MenuCommand::ConditionIf, StatementTemplate::If);
    insert(MenuCommand::ConditionIfElse, StatementTemplate::IfElse);
    insert(MenuCommand::ConditionIfElseIf, StatementTemplate::IfElseIf);
    insert(MenuCommand::ConditionSwitch, StatementTemplate::Switch);
    on(MenuCommand::InsertFunction, [this] { codeTemplates_.insertFunction(); });
    on(MenuCommand::InsertVariable, [this] { codeTemplates_.insertVariable(); });
    on(MenuCommand::InsertClass, [this] { codeTemplates_.insertClass(); });
    on(MenuCommand::InsertStruct, [this] { codeTemplates_.insertStruct(); });

    on(MenuCommand::OpenSettings, [this] { optionSwitches_.showSettingsWindow(); });
    on(MenuCommand::AddCommandHint, [this] { hintWords_.enterWords(); });
    on(MenuCommand::ImportCommandHints, [this] { hintWords_.importChosenFile(); });
    on(MenuCommand::ToggleCommandHints, [this] { optionSwitches_.toggleCommandHints(); });
    on(MenuCommand::ToggleCursorTracking, [this] { optionSwitches_.toggleCursorTracking(); });

    on(MenuCommand::FindCommand, [this] { treeInteraction_.findCommand(); });
    on(MenuCommand::AddCommand, [this] { editing_.commands().addCommand(); });
    on(MenuCommand::ModifyCommand, [this] { editing_.commands().modifyCommand(); });
    on(MenuCommand::DeleteItem, [this] { editing_.deleteSelected(); });
    on(MenuCommand::AddCategory, [this] { editing_.categories().addCategory(tree::CategoryPlace::Beside); });
    on(MenuCommand::AddSubcategory,
       [this] { editing_.categories().addCategory(tree::CategoryPlace::Inside); });
    on(MenuCommand::EditCategoryDescription, [this] { editing_.categories().editDescription(); });
    on(MenuCommand::RenameCategory, [this] { editing_.categories().rename(); });
    on(MenuCommand::ExportLibrary, [this] { transfer_.exportLibrary(); });
    on(MenuCommand::ImportLibrary, [this] { transfer_.importLibrary(); });
    on(MenuCommand::UsageNote, [this] { showUsageNote(messages_); });
    on(MenuCommand::About,
       [this] { showAboutWindow(forms_, system_, messages_, lifecycle_.runDirectory()); });
    for (const MenuCommand command :
         {MenuCommand::CopySelection, MenuCommand::SelectAllCopy, MenuCommand::ShowInNewWindow}) {
        on(command, [this, command] { descriptions_.onInfoBoxMenu(command); });
    }
    on(MenuCommand::TrayShow, [this] {
        if (lifecycle_.callUpPanel()) docking_.expandPanel(true);
    });
    on(MenuCommand::TrayExit, [this] { panel_.close(); });
}

bool Panel::startUp() {
    if (!lifecycle_.openLibrary()) return false;
    // Filled with nobody watching: a big library loads fastest unobserved.
    tree::loadCommandTree(model_, lifecycle_.library(), lifecycle_.settings());
    if (!lifecycle_.applySettings([this] { typingHints_.createPopup(); })) return false;
    typingHints_.installKeyboardWatcher();
    lifecycle_.beginRunning();
    if (std::optional<std::string> failure = backups_.backUp()) lifecycle_.addNotice(std::move(*failure));
    model_.setObserver(&mirror_);
    mirror_.rebuild();
    // The presses and the timers start with the running panel: no tick can
    // meet a library that failed to open. Without the hook the tracking tick
    // reads the button itself, and the user is told what that misses.
    if (!mouseHook_.install()) {
        editorLink_.tracker().pollLeftButton();
        lifecycle_.addNotice(editor_link::kButtonPollNotice);
    }
    for (const TimerDesign& design : kPanelTimers) timer(design.timer).setPeriod(design.period);
    showNotices();
    panel_.show();
    return true;
}

void Panel::showNotices() {
    std::string text;
    for (const std::string& notice : lifecycle_.notices()) {
        if (!text.empty()) text += "\r\n";
        text += notice;
    }
    if (!text.empty()) descriptions_.setInfoText(text);
}

std::optional<int> Panel::selectedCategoryNumber() const {
    const int category = model_.currentCategoryItem();
    if (category < 0) return std::nullopt;
    return model_.categoryNumber(category);
}

void Panel::shutDown() {
    if (!lifecycle_.closeLibrary(selectedCategoryNumber())) return;
    typingHints_.removeKeyboardWatcher();
    typingHints_.destroyPopup();
    lifecycle_.savePanelPlace(docking_.placeBeforeShrink());
    mouseHook_.remove();
    for (Timer* each : timers_) each->setPeriod(0);
}

bool Panel::handles(MenuCommand command) const {
    return menuHandlers_.count(command) != 0;
}

void Panel::onMenuCommand(MenuCommand command) {
    if (lifecycle_.stage() != Lifecycle::Stage::Running) return;
    if (const auto found = menuHandlers_.find(command); found != menuHandlers_.end()) found->second();
}

void Panel::onTimer(PanelTimer which) {
    if (lifecycle_.stage() != Lifecycle::Stage::Running) return;
    switch (which) {
        case PanelTimer::Tracking:
            editorLink_.onTrackingTick();
            typingHints_.watchKeyboardHook();
            break;
        case PanelTimer::Send:
            editorLink_.onSendTick();
            break;
        case PanelTimer::ClickCheck:
            treeInteraction_.showDescription();
            break;
        case PanelTimer::Shrink:
            docking_.onShrinkTick();
            break;
    }
}

void Panel::onLeftButtonPressed(ButtonPress press) {
    typingHints_.mousePressed(press.screen);
    editorLink_.leftButtonPressed(std::move(press));
}

KeyVerdict Panel::onKey(const KeyEvent& event) {
    if (lifecycle_.stage() != Lifecycle::Stage::Running) return KeyVerdict::Pass;
    return typingHints_.onKey(event);
}

void Panel::onActivated() {
    if (lifecycle_.onActivated()) descriptions_.show();
}

void Panel::onTrayEvent(TrayEvent event) {
    if (lifecycle_.onTrayEvent(event)) docking_.expandPanel(true);
}

void Panel::onPointerOverPanel() {
    if (lifecycle_.stage() == Lifecycle::Stage::Running) docking_.onPointerOverPanel();
}

void Panel::onClientResized(int width, int height) {
    layout_.clientResized(width, height);
    // The settings' own resize at start-up is not the user's.
    if (lifecycle_.stage() == Lifecycle::Stage::Running) docking_.onSizeChanged();
}

void Panel::onPositionChanged() {
    if (lifecycle_.stage() == Lifecycle::Stage::Running) docking_.onPositionChanged();
}

ClientSize Panel::smallestClientSize() const {
    return layout_.smallestClientSize(scale_);
}

void Panel::onSplitterDragged(int top) {
    layout_.splitterDragged(top);
}

void Panel::onDpiChanged(int dpi, const Rect& suggested) {
    const DpiScale before = scale_;
    // The one write of the scale: every feature reads it through a reference.
    scale_ = DpiScale(dpi);
    layout_.rescale(before, scale_);
    // The system's rectangle keeps the panel under the pointer while it is
    // dragged across; the resize it causes lays the controls out, and the
    // layout below covers a rectangle that kept its size.
    panel_.setBounds(suggested);
    layout_.layOutAgain();
}

void Panel::onTreeKey(TreeKey key) {
    if (lifecycle_.stage() != Lifecycle::Stage::Running) return;
    switch (key) {
        case TreeKey::F2:
            editing_.renameSelectedCategory();
            break;
        case TreeKey::Delete:
            editing_.deleteSelected();
            break;
        case TreeKey::Enter:
            treeInteraction_.deliverSelected();
            break;
    }
}

void Panel::backUpBeforeChange() {
    if (const std::optional<std::string> failure = backups_.backUp()) descriptions_.setInfoText(*failure);
}

void Panel::onDescriptionWindowClosing() {
    descriptions_.closing();
}

}  // namespace quorvane::shell
