#pragma once
// The settings file as the program uses it: nothing cached, every read goes
// to the file and every change is written at once.
#include <functional>
#include <string>
#include <string_view>

#include "platform/decimal_text.h"
#include "settings/ini_file.h"
#include "settings/options.h"

namespace quorvane::settings {

// Only the exact text "真" is true.
bool isTrue(std::string_view text);
const char* truthText(bool value);
// The value of "提示选择方式" and back: only the exact text of the digits
// style is that style.
HintAcceptStyle acceptStyleOf(std::string_view text);
const char* acceptStyleText(HintAcceptStyle style);

// The user's word when a change of the settings could not be saved,
// followed by the file's path.
inline constexpr char kSettingsNotSavedText[] = "设置文件不能写入，所做的设置修改无法保存：";

class SettingsFile {
public:
    explicit SettingsFile(IniFile& ini) : ini_(ini) {}

    // Called at the first write that fails, and never again: the option still
    // takes effect for this run, and the user is told once.
    void onFirstFailedWrite(std::function<void()> tell) { tellFailure_ = std::move(tell); }

    // Section "shezhi".
    std::string readPanelSetting(std::string_view key, std::string_view defaultValue = "") const;
    bool writePanelSetting(std::string_view key, std::string_view value);
    // Section "xitong".
    std::string readOption(std::string_view key, std::string_view defaultValue = "") const;
    bool writeOption(std::string_view key, std::string_view value);

    const std::filesystem::path& path() const { return ini_.path(); }

private:
    bool written(bool ok);

    IniFile& ini_;
    std::function<void()> tellFailure_;
    bool failureTold_ = false;
};

}  // namespace quorvane::settings
