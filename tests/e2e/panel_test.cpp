// The panel's own window: its menu bar, and the About window's version and
// usage page.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/delivery_driver.h"
#include "harness/e2e_test.h"
#include "shell/about_window.h"
#include "shell/menu_layout.h"

namespace quorvane::e2e {
namespace {

class PanelTest : public E2eTest {};

// Another process cannot read the panel's menus under Wine; the native tests
// check their texts. Here each mnemonic of the bar must open its own popup,
// and the popups must drop from left to right in the bar's order.
TEST_F(PanelTest, MenuBarOpensFourMenusByTheirMnemonicsInOrder) {
    const HWND panel = startPanel();
    ASSERT_NE(panel, nullptr);
    const ScreenRect panelRect = windowRect(panel);

    std::vector<int> lefts;
    for (const char letter : {'M', 'C', 'G', 'B'}) {
        SCOPED_TRACE(std::string("Alt+") + letter);
        ASSERT_TRUE(bringToFront(panel));
        const HWND popup = openMenuByKeyboard(app(), letter);
        ASSERT_NE(popup, nullptr) << "no menu opened";
        const ScreenRect rect = windowRect(popup);
        EXPECT_GT(rect.top, panelRect.top) << "a menu of the bar drops below it";
        EXPECT_LT(rect.top, panelRect.top + 80);
        lefts.push_back(rect.left);
        // The first Esc closes the popup, the second leaves the menu bar.
        pressKey(VK_ESCAPE);
        pressKey(VK_ESCAPE);
        ASSERT_TRUE(waitForGone(popup));
    }
    for (size_t i = 1; i < lefts.size(); ++i) EXPECT_LT(lefts[i - 1], lefts[i]) << "menu " << i;
    ASSERT_TRUE(app().closePanel());
}

// The version shown is the one the exe's own version resource holds.
TEST_F(PanelTest, AboutShowsTheVersionOfTheExe) {
    const HWND panel = startPanel();
    ASSERT_NE(panel, nullptr);
    chooseMenuCommand(panel, shell::commandId(shell::MenuCommand::About));
    const HWND about = waitForDialog(app(), "关于");
    ASSERT_NE(about, nullptr);
    EXPECT_NE(findChild(about, "Static", "版本：" QUORVANE_VERSION ".0"), nullptr);
    EXPECT_EQ(descendantsOfClass(about, "SysLink").size(), 2u);
    ASSERT_TRUE(clickDialogButton(about, shell::about_ids::Ok));
    ASSERT_TRUE(waitForGone(about));
    ASSERT_TRUE(app().closePanel());
}

// Windows takes the temporary folder from TMP first; the programs started
// while this lives inherit it.
class TemporaryFolderForNewPrograms {
public:
    explicit TemporaryFolderForNewPrograms(const std::filesystem::path& folder) {
        wchar_t old[MAX_PATH] = {};
        const DWORD length = GetEnvironmentVariableW(L"TMP", old, MAX_PATH);
        if (length > 0 && length < MAX_PATH) old_ = old;
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    ~TemporaryFolderForNewPrograms() { SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr); }
    TemporaryFolderForNewPrograms(const TemporaryFolderForNewPrograms&) = delete;
    TemporaryFolderForNewPrograms& operator=(const TemporaryFolderForNewPrograms&) = delete;

private:
    std::optional<std::wstring> old_;
};

// The exe here is copied alone, as a user may copy it: "使用说明" writes the
// page the exe carries into the temporary folder, for the system to open.
TEST_F(PanelTest, UsageLinkOfAnExeAloneWritesOutThePageItCarries) {
    const std::filesystem::path temporary = dir() / "temp";
    std::filesystem::create_directory(temporary);
    const TemporaryFolderForNewPrograms temporaryFolder(temporary);
    const HWND panel = startPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(fileExists(app().runDirectory() / shell::kUsagePageFileName));
    chooseMenuCommand(panel, shell::commandId(shell::MenuCommand::About));
    const HWND about = waitForDialog(app(), "关于");
    ASSERT_NE(about, nullptr);
    const HWND usageLink = GetDlgItem(about, shell::about_ids::UsageLink);
    ASSERT_NE(usageLink, nullptr);
    // The link is its text, at the control's left; the rest of it is empty.
    const ScreenRect link = windowRect(usageLink);
    click({link.left + 10, link.top + link.height / 2});

    const std::filesystem::path written = temporary / shell::kUsagePageFileName;
    ASSERT_TRUE(waitUntil([&] { return fileExists(written); })) << "nothing written to the temporary folder";
    const auto shipped = readBytes(fromHostPath(QUORVANE_E2E_USAGE_PAGE));
    ASSERT_TRUE(shipped.has_value());
    EXPECT_TRUE(waitUntil([&] { return readBytes(written) == shipped; }));
    ASSERT_TRUE(clickDialogButton(about, shell::about_ids::Ok));
    ASSERT_TRUE(waitForGone(about));
    ASSERT_TRUE(app().closePanel());
}

}  // namespace
}  // namespace quorvane::e2e
