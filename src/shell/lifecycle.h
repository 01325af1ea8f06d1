#pragma once
// The program-wide state that lives from start-up to shut-down: the library
// connection, the settings file, the options and the panel geometry; and the
// steps of start-up, first activation, the tray icon's clicks and shut-down
// that are its own. The panel calls the steps in their fixed order, between
// the steps of its features.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dpi_scale.h"
#include "platform/messages.h"
#include "platform/panel_view.h"
#include "platform/starter_hints.h"
#include "platform/text_codec.h"
#include "settings/ini_file.h"
#include "settings/options.h"
#include "settings/settings_file.h"
#include "settings/startup_settings.h"
#include "store/library.h"
#include "store/library_file.h"

namespace quorvane::shell {

inline constexpr char kOpenLibraryFailedText[] = "打开命令数据库失败";
// Followed by a line break and the library's path.
inline constexpr char kLibraryDamagedText[] = "命令数据库已损坏";
inline constexpr char kReadOnlyLibraryText[] = "命令数据库文件是只读的，所做的修改无法保存：";
inline constexpr char kReadOnlyFolderText[] = "命令数据库所在的文件夹不能写入，所做的修改无法保存：";

// The info box's word on a library made with the starter set of hint words.
std::string starterHintsNotice(std::size_t count);

// The menu items whose check marks are options.
settings::OptionMenuItems optionMenuItems();

// The mouse events of the notification-area icon, by kind.
enum class TrayEvent { LeftButtonUp = 1, DoubleClick = 2, RightButton = 3 };

class Lifecycle {
public:
    enum class Stage { Starting, Running, Ended };

    // `runDirectory` holds the executable; the library and the settings file
    // live there. `starterHints` fills a library made at start-up. `scale` is
    // the panel's, owned by the panel.
    Lifecycle(std::filesystem::path runDirectory, const TextCodec& codec, PanelView& panel,
              Messages& messages, StarterHints& starterHints, const DpiScale& scale);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Start-up, once the panel and its controls exist. A missing library is
    // made, with the starter hint words; then it is opened and its pages
    // checked. False when it could not be opened or is damaged: the message
    // has been shown, nothing was written, and the program is to end.
    bool openLibrary();
    // Start-up, once the command tree has been read: false, as openLibrary,
    // when the reading failed. Otherwise notes a library that cannot be
    // written and applies the settings; `createHintPopup` runs at its step
    // among them, whatever they say.
    bool applySettings(const std::function<void()>& createHintPopup);
    // The last step of start-up: the pointer watch and the tray icon; the panel runs.
    void beginRunning();
    // What the user should know once the panel shows (a library that cannot
    // be written, ...), one line each; empty when all is well.
    const std::vector<std::string>& notices() const { return notices_; }
    // A notice of a start-up step the panel runs itself.
    void addNotice(std::string notice) { notices_.push_back(std::move(notice)); }
    // Every activation of the panel; only the first one acts. True when the
    // description window was open at the last shut-down ("提示窗"): it opens again.
    bool onActivated();
    // A left click calls the panel up; a right click opens the tray menu.
    // True when the panel was called up: it is to come out of its strip.
    bool onTrayEvent(TrayEvent event);
    // The tray icon calls the panel up: shown, restored when minimized and in
    // front. True when it did: the panel is to come out of its strip.
    bool callUpPanel();
    // Shut-down, when the panel is about to be destroyed: closes the library
    // and keeps `selectedCategory` (the 序号 of the category holding the
    // tree's selection; nullopt keeps the saved one). False, doing nothing,
    // unless start-up succeeded and this is the first call.
    bool closeLibrary(std::optional<int> selectedCategory);
    // The last step of shut-down: the panel's place, where the user left it.
    // `placeBeforeShrink` is where a panel shrunk at an edge was before it
    // shrank; nullopt leaves the saved place as it is.
    void savePanelPlace(std::optional<Point> placeBeforeShrink);

    Stage stage() const { return stage_; }
    const std::filesystem::path& runDirectory() const { return runDirectory_; }
    const std::filesystem::path& settingsPath() const { return settingsPath_; }
    std::filesystem::path libraryPath() const;

    store::Library& library() { return library_; }
    settings::SettingsFile& settings() { return settingsFile_; }
    settings::Options& options() { return options_; }
    settings::PanelGeometry& geometry() { return geometry_; }

private:
    // Closes the library and ends the start-up with the damage message.
    bool refuseDamagedLibrary();
    void noteIfLibraryCannotBeWritten();

    std::filesystem::path runDirectory_;
    // Fixed with the run directory, before anything can read the file.
    std::filesystem::path settingsPath_;
    const TextCodec& codec_;
    PanelView& panel_;
    Messages& messages_;
    StarterHints& starterHints_;
    const DpiScale& scale_;
    settings::IniFile ini_;
    settings::SettingsFile settingsFile_;
    store::Library library_;
    settings::Options options_;
    settings::PanelGeometry geometry_;
    Stage stage_ = Stage::Starting;
    bool activatedBefore_ = false;
    std::vector<std::string> notices_;
};

}  // namespace quorvane::shell
