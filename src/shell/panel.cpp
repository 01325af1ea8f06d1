#include "shell/panel.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "editor_link/editor_link.h"
#include "hints/hint_words.h"
#include "hints/typing_hints.h"
#include "platform/utf8_path.h"
#include "settings/settings_window.h"
#include "shell/about_window.h"
#include "shell/automatic_backups.h"
#include "shell/description_window.h"
#include "shell/docking.h"
#include "shell/lifecycle.h"
#include "shell/menu_layout.h"
#include "templates/code_templates.h"
#include "tree/library_editing.h"
#include "tree/library_transfer.h"
#include "tree/tree_interaction.h"
#include "tree/tree_loader.h"
#include "tree/tree_mirror.h"
#include "tree/tree_model.h"

namespace quorvane::shell {

namespace {

Timer& timer(const PanelTimers& timers, PanelTimer which) {
    return *timers[static_cast<std::size_t>(which)];
}

}  // namespace

struct Panel::Features {
    Features(std::filesystem::path runDirectory, const PanelPlatform& platform);
    using Handler = std::function<void()>;
    void connectMenuCommands();
    // The features that tell each other of events.
    void connectFeatures();
    // The 序号 of the category holding the tree's selection; nullopt with no selection.
    std::optional<int> selectedCategoryNumber() const;
    // What start-up found that the user should know, in the info box.
    void showNotices();
    void onTreeKey(TreeKey key);
    // Before a change that removes more than one row; a failure shows in the info box.
    void backUpBeforeChange();

    PanelView& panel;
    Messages& messages;
    MouseHook& mouseHook;
    AboutPlatform about;
    PanelTimers timers;
    // The scale of the panel's monitor, for every feature that lays out
    // designed sizes; only onDpiChanged writes it.
    DpiScale scale;
    Lifecycle lifecycle;
    tree::TreeModel model;
    editor_link::EditorLink editorLink;
    templates::CodeTemplates codeTemplates;
    DescriptionWindow descriptions;
    tree::TreeInteraction treeInteraction;
    tree::TreeMirror mirror;
    Docking docking;
    hints::TypingHints typingHints;
    hints::HintWords hintWords;
    settings::OptionSwitches optionSwitches;
    ControlLayout layout;
    std::map<MenuCommand, Handler> menuHandlers;
    AutomaticBackups backups;
    tree::LibraryEditing editing;
    tree::LibraryTransfer transfer;
};

Panel::Features::Features(std::filesystem::path runDirectory, const PanelPlatform& platform)
    : panel(platform.panel),
      messages(platform.messages),
      mouseHook(platform.mouseHook),
      about(platform.about),
      timers(platform.timers),
      scale(platform.panel.dpi()),
      lifecycle(std::move(runDirectory), platform.codec, platform.panel, platform.messages,
                platform.starterHints, scale),
      editorLink(platform.editorLink, timer(platform.timers, PanelTimer::Send)),
      codeTemplates(editorLink, platform.forms),
      descriptions(platform.descriptions, lifecycle.settings(), scale),
      treeInteraction(model, lifecycle.library(), timer(platform.timers, PanelTimer::ClickCheck),
                      descriptions, platform.library.messages, lifecycle.options(), editorLink),
      mirror(
          model, platform.library.control, treeInteraction,
          [this](Point screen) { panel.popUpCommandMenu(screen); }, [this](TreeKey key) { onTreeKey(key); }),
      docking(platform.docking, timer(platform.timers, PanelTimer::Shrink), lifecycle.geometry(), scale,
              lifecycle.settings()),
      typingHints(platform.hints, lifecycle.library(), editorLink, lifecycle.options(), scale),
      hintWords(platform.library.forms, platform.library.messages, platform.library.files,
                lifecycle.library(), platform.codec),
      optionSwitches(platform.forms, platform.panel, lifecycle.settings(), lifecycle.options(),
                     optionMenuItems(), [this] { typingHints.createPopupIfNeeded(); }),
      layout(platform.panel, scale),
      backups(lifecycle.libraryPath(), platform.wallClock),
      editing(model, lifecycle.library(), platform.library, [this] { backUpBeforeChange(); }),
      transfer(model, lifecycle.library(), platform.library, [this] { backUpBeforeChange(); }) {
    connectFeatures();
    connectMenuCommands();
}

void Panel::Features::connectFeatures() {
    editorLink.delivery().setSentHandler([this](const std::string& text, editor_link::DeliveryMode mode) {
        typingHints.textDelivered(text, mode);
    });
    lifecycle.settings().onFirstFailedWrite([this] {
        descriptions.setInfoText(settings::kSettingsNotSavedText + utf8Of(lifecycle.settingsPath()));
    });
}

void Panel::Features::connectMenuCommands() {
    using templates::StatementTemplate;
    const auto on = [this](MenuCommand command, Handler handler) {
        menuHandlers[command] = std::move(handler);
    };
    const auto insert = [this, &on](MenuCommand command, StatementTemplate id) {
        on(command, [this, id] { codeTemplates.insertTemplate(id); });
    };
    insert(MenuCommand::LoopWhile, StatementTemplate::While);
    insert(MenuCommand::LoopFor, StatementTemplate::For);
    insert(MenuCommand::LoopDoWhile, StatementTemplate::DoWhile);
    insert(MenuCommand::LoopForEach, StatementTemplate::ForEach);
    insert(MenuCommand::ConditionIf, StatementTemplate::If);
    insert(MenuCommand::ConditionIfElse, StatementTemplate::IfElse);
    insert(MenuCommand::ConditionIfElseIf, StatementTemplate::IfElseIf);
    insert(MenuCommand::ConditionSwitch, StatementTemplate::Switch);
    on(MenuCommand::InsertFunction, [this] { codeTemplates.insertFunction(); });
    on(MenuCommand::InsertVariable, [this] { codeTemplates.insertVariable(); });
    on(MenuCommand::InsertClass, [this] { codeTemplates.insertClass(); });
    on(MenuCommand::InsertStruct, [this] { codeTemplates.insertStruct(); });

    on(MenuCommand::OpenSettings, [this] { optionSwitches.showSettingsWindow(); });
    on(MenuCommand::AddCommandHint, [this] { hintWords.enterWords(); });
    on(MenuCommand::ImportCommandHints, [this] { hintWords.importChosenFile(); });
    on(MenuCommand::ToggleCommandHints, [this] { optionSwitches.toggleCommandHints(); });
    on(MenuCommand::ToggleCursorTracking, [this] { optionSwitches.toggleCursorTracking(); });

    on(MenuCommand::FindCommand, [this] { treeInteraction.findCommand(); });
    on(MenuCommand::AddCommand, [this] { editing.commands().addCommand(); });
    on(MenuCommand::ModifyCommand, [this] { editing.commands().modifyCommand(); });
    on(MenuCommand::DeleteItem, [this] { editing.deleteSelected(); });
    on(MenuCommand::AddCategory, [this] { editing.categories().addCategory(tree::CategoryPlace::Beside); });
    on(MenuCommand::AddSubcategory,
       [this] { editing.categories().addCategory(tree::CategoryPlace::Inside); });
    on(MenuCommand::EditCategoryDescription, [this] { editing.categories().editDescription(); });
    on(MenuCommand::RenameCategory, [this] { editing.categories().rename(); });
    on(MenuCommand::ExportLibrary, [this] { transfer.exportLibrary(); });
    on(MenuCommand::ImportLibrary, [this] { transfer.importLibrary(); });
    on(MenuCommand::UsageNote, [this] { showUsageNote(messages); });
    on(MenuCommand::About, [this] { showAboutWindow(about, lifecycle.runDirectory()); });
    for (const MenuCommand command :
         {MenuCommand::CopySelection, MenuCommand::SelectAllCopy, MenuCommand::ShowInNewWindow}) {
        on(command, [this, command] { descriptions.onInfoBoxMenu(command); });
    }
    on(MenuCommand::TrayShow, [this] {
        if (lifecycle.callUpPanel()) docking.expandPanel(true);
    });
    on(MenuCommand::TrayExit, [this] { panel.close(); });
}

void Panel::Features::showNotices() {
    std::string text;
    for (const std::string& notice : lifecycle.notices()) {
        if (!text.empty()) text += "\r\n";
        text += notice;
    }
    if (!text.empty()) descriptions.setInfoText(text);
}

std::optional<int> Panel::Features::selectedCategoryNumber() const {
    const int category = model.currentCategoryItem();
    if (category < 0) return std::nullopt;
    return model.categoryNumber(category);
}

void Panel::Features::onTreeKey(TreeKey key) {
    if (lifecycle.stage() != Lifecycle::Stage::Running) return;
    switch (key) {
        case TreeKey::F2:
            editing.renameSelectedCategory();
            break;
        case TreeKey::Delete:
            editing.deleteSelected();
            break;
        case TreeKey::Enter:
            treeInteraction.deliverSelected();
            break;
    }
}

void Panel::Features::backUpBeforeChange() {
    if (const std::optional<std::string> failure = backups.backUp()) descriptions.setInfoText(*failure);
}

Panel::Panel(std::filesystem::path runDirectory, const PanelPlatform& platform)
    : features_(std::make_unique<Features>(std::move(runDirectory), platform)) {}

Panel::~Panel() = default;

bool Panel::startUp() {
    if (!features_->lifecycle.openLibrary()) return false;
    // Filled with nobody watching: a big library loads fastest unobserved.
    tree::loadCommandTree(features_->model, features_->lifecycle.library(), features_->lifecycle.settings());
    if (!features_->lifecycle.applySettings([this] { features_->typingHints.createPopup(); })) return false;
    features_->typingHints.installKeyboardWatcher();
    features_->lifecycle.beginRunning();
    if (std::optional<std::string> failure = features_->backups.backUp())
        features_->lifecycle.addNotice(std::move(*failure));
    features_->model.setObserver(&features_->mirror);
    features_->mirror.rebuild();
    // The presses and the timers start with the running panel: no tick can
    // meet a library that failed to open. Without the hook the tracking tick
    // reads the button itself, and the user is told what that misses.
    if (!features_->mouseHook.install()) {
        features_->editorLink.tracker().pollLeftButton();
        features_->lifecycle.addNotice(editor_link::kButtonPollNotice);
    }
    for (const TimerDesign& design : kPanelTimers)
        timer(features_->timers, design.timer).setPeriod(design.period);
    features_->showNotices();
    features_->panel.show();
    return true;
}

void Panel::shutDown() {
    if (!features_->lifecycle.closeLibrary(features_->selectedCategoryNumber())) return;
    features_->typingHints.removeKeyboardWatcher();
    features_->typingHints.destroyPopup();
    features_->lifecycle.savePanelPlace(features_->docking.placeBeforeShrink());
    features_->mouseHook.remove();
    for (Timer* each : features_->timers) each->setPeriod(0);
}

bool Panel::handles(MenuCommand command) const {
    return features_->menuHandlers.count(command) != 0;
}

void Panel::onMenuCommand(MenuCommand command) {
    if (features_->lifecycle.stage() != Lifecycle::Stage::Running) return;
    if (const auto found = features_->menuHandlers.find(command); found != features_->menuHandlers.end())
        found->second();
}

void Panel::onTimer(PanelTimer which) {
    if (features_->lifecycle.stage() != Lifecycle::Stage::Running) return;
    switch (which) {
        case PanelTimer::Tracking:
            features_->editorLink.onTrackingTick();
            features_->typingHints.watchKeyboardHook();
            break;
        case PanelTimer::Send:
            features_->editorLink.onSendTick();
            break;
        case PanelTimer::ClickCheck:
            features_->treeInteraction.showDescription();
            break;
        case PanelTimer::Shrink:
            features_->docking.onShrinkTick();
            break;
    }
}

void Panel::onLeftButtonPressed(ButtonPress press) {
    features_->typingHints.mousePressed(press.screen);
    features_->editorLink.leftButtonPressed(std::move(press));
}

KeyVerdict Panel::onKey(const KeyEvent& event) {
    if (features_->lifecycle.stage() != Lifecycle::Stage::Running) return KeyVerdict::Pass;
    return features_->typingHints.onKey(event);
}

void Panel::onActivated() {
    if (features_->lifecycle.onActivated()) features_->descriptions.show();
}

void Panel::onTrayEvent(TrayEvent event) {
    if (features_->lifecycle.onTrayEvent(event)) features_->docking.expandPanel(true);
}

void Panel::onPointerOverPanel() {
    if (features_->lifecycle.stage() == Lifecycle::Stage::Running) features_->docking.onPointerOverPanel();
}

void Panel::onClientResized(int width, int height) {
    features_->layout.clientResized(width, height);
    // The settings' own resize at start-up is not the user's.
    if (features_->lifecycle.stage() == Lifecycle::Stage::Running) features_->docking.onSizeChanged();
}

void Panel::onPositionChanged() {
    if (features_->lifecycle.stage() == Lifecycle::Stage::Running) features_->docking.onPositionChanged();
}

ClientSize Panel::smallestClientSize() const {
    return features_->layout.smallestClientSize(features_->scale);
}

void Panel::onSplitterDragged(int top) {
    features_->layout.splitterDragged(top);
}

void Panel::onDpiChanged(int dpi, const Rect& suggested) {
    const DpiScale before = features_->scale;
    // The one write of the scale: every feature reads it through a reference.
    features_->scale = DpiScale(dpi);
    features_->layout.rescale(before, features_->scale);
    // The system's rectangle keeps the panel under the pointer while it is
    // dragged across; the resize it causes lays the controls out, and the
    // layout below covers a rectangle that kept its size.
    features_->panel.setBounds(suggested);
    features_->layout.layOutAgain();
}

void Panel::onDescriptionWindowClosing() {
    features_->descriptions.closing();
}

TreeControlEvents& Panel::treeEvents() {
    return features_->mirror;
}

HintPopupEvents& Panel::hintPopupEvents() {
    return features_->typingHints;
}

Lifecycle& Panel::lifecycle() {
    return features_->lifecycle;
}

editor_link::EditorLink& Panel::editorLink() {
    return features_->editorLink;
}

const DpiScale& Panel::scale() const {
    return features_->scale;
}

tree::TreeModel& Panel::commandTree() {
    return features_->model;
}

const hints::TypingHints& Panel::typingHints() const {
    return features_->typingHints;
}

}  // namespace quorvane::shell
