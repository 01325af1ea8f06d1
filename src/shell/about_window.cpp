#include "shell/about_window.h"

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/utf8_path.h"

namespace quorvane::shell {

namespace {

using Kind = FormControlKind;

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

class AboutWindow final : public FormController {
public:
    AboutWindow(SystemShell& system, Messages& messages, const std::filesystem::path& runDirectory)
        : system_(system), messages_(messages), runDirectory_(runDirectory) {}

    void opened(FormView& form) override {
        form.setText(about_ids::Version, "版本：" + system_.programVersion());
        form.setFocus(about_ids::Ok);
    }

    void clicked(int id, FormView& form) override {
        switch (id) {
            case about_ids::LibraryFolderLink:
                system_.open(utf8Of(runDirectory_));
                break;
            case about_ids::UsageLink:
                if (const auto page = usagePageToOpen()) system_.open(utf8Of(*page));
                break;
            case about_ids::Ok:
                form.close();
                break;
            default:
                break;
        }
    }

private:
    // The copy beside the program; else the one it carries, written into the
    // temporary folder. nullopt once the user has been told why there is none:
    // the system would open nothing, and say nothing either.
    std::optional<std::filesystem::path> usagePageToOpen() {
        const std::filesystem::path beside = runDirectory_ / kUsagePageFileName;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(beside, ignored)) return beside;
        const std::string_view carried = system_.embeddedUsagePage();
        if (carried.empty()) {
            messages_.show(kUsagePageMissingText + utf8Of(beside), MessageIcon::Information);
            return std::nullopt;
        }
        // Written again each time: an older program's copy may be there. No
        // folder at all must not mean the current one.
        const std::string folder = system_.temporaryFolder();
        const std::filesystem::path copy = pathFromUtf8(folder) / kUsagePageFileName;
        if (folder.empty() || !writeWholeFile(copy, carried)) {
            messages_.show(kUsagePageNotWrittenText + utf8Of(copy), MessageIcon::Warning);
            return std::nullopt;
        }
        return copy;
    }

    SystemShell& system_;
    Messages& messages_;
    const std::filesystem::path& runDirectory_;
};

}  // namespace

FormLayout aboutForm() {
    return {"关于",
            378,
            152,
            false,
            {
                {Kind::Label, about_ids::Version, "版本：", {14, 10, 200, 16}},
                {Kind::Label, 0, "作者：", {14, 33, 40, 18}},
                {Kind::Label, about_ids::Author, "Quorvane 开发组", {55, 33, 160, 18}},
                {Kind::Link, about_ids::LibraryFolderLink, "打开命令库所在的文件夹", {10, 61, 200, 18}},
                {Kind::Link, about_ids::UsageLink, "使用说明", {8, 89, 214, 18}},
                {Kind::DefaultButton, about_ids::Ok, "确定", {272, 80, 88, 30}},
            }};
}

void showAboutWindow(const AboutPlatform& platform, const std::filesystem::path& runDirectory) {
    AboutWindow about(platform.system, platform.messages, runDirectory);
    platform.forms.run(aboutForm(), about);
}

}  // namespace quorvane::shell
