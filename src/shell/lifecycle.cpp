#include "shell/lifecycle.h"

#include <string>
#include <system_error>

#include "hints/hint_words_file.h"
#include "platform/utf8_path.h"
#include "settings/file_io.h"
#include "settings/settings_keys.h"
#include "settings/startup_settings.h"
#include "shell/library_restore.h"
#include "shell/menu_layout.h"

namespace quorvane::shell {

namespace {

// Making a file there is the only sure test: the permissions a folder shows
// need not be the ones the system applies.
bool directoryAcceptsFiles(const std::filesystem::path& directory) {
    const std::filesystem::path probe = directory / "Cmlsjk.mdb.write-test";
    if (!settings::writeNewFile(probe, {})) return false;
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

}  // namespace

std::string starterHintsNotice(std::size_t count) {
    return "新建的命令数据库已带有 " + std::to_string(count) +
           " 个命令提示：Windows API 和 C/C++ 标准库的函数名";
}

settings::OptionMenuItems optionMenuItems() {
    return {commandId(MenuCommand::ToggleCommandHints), commandId(MenuCommand::ToggleCursorTracking)};
}

Lifecycle::Lifecycle(std::filesystem::path runDirectory, const TextCodec& codec, PanelView& panel,
                     Messages& messages, StarterHints& starterHints, const DpiScale& scale)
    : runDirectory_(std::move(runDirectory)),
      settingsPath_(runDirectory_ / settings::kSettingsFileName),
      codec_(codec),
      panel_(panel),
      messages_(messages),
      starterHints_(starterHints),
      scale_(scale),
      ini_(settingsPath_, codec),
      settingsFile_(ini_) {}

std::filesystem::path Lifecycle::libraryPath() const {
    return runDirectory_ / store::kLibraryFileName;
}

bool Lifecycle::openLibrary() {
    if (stage_ != Stage::Starting) return false;
    const std::filesystem::path library = libraryPath();
    std::error_code ignored;
    if (!std::filesystem::exists(library, ignored)) {
        // A failed creation leaves no file; the open below then reports it.
        const std::vector<store::HintWord> starter = hints::starterHintWords(starterHints_.text(), codec_);
        if (store::createLibrary(library, store::kLibraryPassword, starter) && !starter.empty())
            notices_.push_back(starterHintsNotice(starter.size()));
    }
    if (!library_.open(library, store::kLibraryPassword)) {
        // With a backup at hand the user may put it in place, and the start goes on.
        const bool restored = offerBackupRestore(messages_, library, kOpenLibraryFailedText);
        if (!restored || !library_.open(library, store::kLibraryPassword)) {
            if (restored) messages_.show(kOpenLibraryFailedText, MessageIcon::None);
            stage_ = Stage::Ended;
            return false;
        }
    }
    // A damaged page read as the end of the rows would show part of the tree
    // and take later writes into the damaged file.
    if (!library_.passesQuickCheck()) return refuseDamagedLibrary();
    return true;
}

bool Lifecycle::applySettings(const std::function<void()>& createHintPopup) {
    if (stage_ != Stage::Starting) return false;
    if (library_.failed()) return refuseDamagedLibrary();
    noteIfLibraryCannotBeWritten();
    // Writers killed before their rename leave these behind.
    ini_.removeStaleTemporaries();
    settings::applyStartupSettings(settingsFile_, optionMenuItems(), createHintPopup, panel_, options_,
                                   geometry_, scale_);
    return true;
}

void Lifecycle::beginRunning() {
    if (stage_ != Stage::Starting) return;
    panel_.watchPointer();
    panel_.addTrayIcon();
    stage_ = Stage::Running;
}

bool Lifecycle::refuseDamagedLibrary() {
    library_.close();
    // The tree may hold part of the damaged file: after a restore the program starts again from the
    // beginning.
    offerBackupRestore(messages_, libraryPath(),
                       std::string(kLibraryDamagedText) + "\r\n" + utf8Of(libraryPath()),
                       MessageIcon::Warning, kStartAgainText);
    stage_ = Stage::Ended;
    return false;
}

void Lifecycle::noteIfLibraryCannotBeWritten() {
    const std::string path = utf8Of(libraryPath());
    if (library_.isReadOnly()) {
        notices_.push_back(kReadOnlyLibraryText + path);
        return;
    }
    // Every change also writes a journal beside the library.
    if (!directoryAcceptsFiles(runDirectory_))
        notices_.push_back(kReadOnlyFolderText + utf8Of(runDirectory_));
}

bool Lifecycle::onActivated() {
    if (stage_ != Stage::Running || activatedBefore_) return false;
    activatedBefore_ = true;
    return settings::isTrue(settingsFile_.readPanelSetting(settings::kDescriptionWindowKey, ""));
}

bool Lifecycle::onTrayEvent(TrayEvent event) {
    if (stage_ != Stage::Running) return false;
    switch (event) {
        case TrayEvent::LeftButtonUp:
            return callUpPanel();
        case TrayEvent::RightButton:
            panel_.popUpTrayMenu();
            return false;
        case TrayEvent::DoubleClick:
            return false;
    }
    return false;
}

bool Lifecycle::callUpPanel() {
    if (stage_ != Stage::Running) return false;
    if (!panel_.isVisible()) panel_.show();
    if (panel_.isMinimized()) panel_.restore();
    panel_.bringToFront();
    return true;
}

bool Lifecycle::closeLibrary(std::optional<int> selectedCategory) {
    if (stage_ != Stage::Running) return false;
    stage_ = Stage::Ended;
    library_.close();
    if (selectedCategory)
        settingsFile_.writeOption(settings::kExpandedCategoryKey, std::to_string(*selectedCategory));
    return true;
}

void Lifecycle::savePanelPlace(std::optional<Point> placeBeforeShrink) {
    // A minimized, maximized or frameless (shrunk) panel's rectangle is not
    // where the user left it: a maximized one goes back to its normal place,
    // a shrunk one was left where it began to shrink.
    if (panel_.isMinimized()) return;
    std::optional<Point> place = placeBeforeShrink;
    if (panel_.hasNormalFrame()) {
        const Rect bounds = panel_.isMaximized() ? panel_.restoredBounds() : panel_.bounds();
        place = Point{bounds.left, bounds.top};
    }
    if (!place) return;
    settingsFile_.writePanelSetting(settings::kLeftKey, std::to_string(place->x));
    settingsFile_.writePanelSetting(settings::kTopKey, std::to_string(place->y));
}

}  // namespace quorvane::shell
