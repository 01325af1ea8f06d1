#include "settings/settings_file.h"

#include <utility>

#include "settings/settings_keys.h"

namespace quorvane::settings {

bool isTrue(std::string_view text) {
    return text == kTrueText;
}

const char* truthText(bool value) {
    return value ? kTrueText : kFalseText;
}

HintAcceptStyle acceptStyleOf(std::string_view text) {
    return text == kDigitsAcceptText ? HintAcceptStyle::DigitsAndSpace : HintAcceptStyle::Tab;
}

const char* acceptStyleText(HintAcceptStyle style) {
    return style == HintAcceptStyle::DigitsAndSpace ? kDigitsAcceptText : kTabAcceptText;
}

std::string SettingsFile::readPanelSetting(std::string_view key, std::string_view defaultValue) const {
    return ini_.read(kPanelSection, key, defaultValue);
}

bool SettingsFile::writePanelSetting(std::string_view key, std::string_view value) {
    return written(ini_.write(kPanelSection, key, value));
}

std::string SettingsFile::readOption(std::string_view key, std::string_view defaultValue) const {
    return ini_.read(kOptionsSection, key, defaultValue);
}

bool SettingsFile::writeOption(std::string_view key, std::string_view value) {
    return written(ini_.write(kOptionsSection, key, value));
}

bool SettingsFile::written(bool ok) {
    if (!ok && !failureTold_ && tellFailure_) {
        failureTold_ = true;
        tellFailure_();
    }
    return ok;
}

}  // namespace quorvane::settings
