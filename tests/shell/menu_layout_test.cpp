#include "shell/menu_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quorvane::shell {
namespace {

// A menu item as the user meets it: where it stands ("循环 > for" for a
// submenu item, "-" for a separator), what it shows behind its text after a
// tab, and what choosing it does.
struct Row {
    std::string item;
    std::string shortcut;
    std::optional<MenuCommand> command;
    friend bool operator==(const Row&, const Row&) = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << row.item;
    if (!row.shortcut.empty()) out << " [" << row.shortcut << "]";
    if (row.command) out << " -> " << commandId(*row.command);
    return out;
}

void collectRows(const std::vector<MenuEntry>& entries, const std::string& path, std::vector<Row>& out) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Separator) {
            out.push_back({path + "-", "", std::nullopt});
        } else if (entry.kind == MenuEntry::Kind::Submenu) {
            collectRows(entry.submenu, path + entry.text + " > ", out);
        } else {
            const std::string shown = menuItemText(entry);
            const std::size_t tab = shown.find('\t');
            out.push_back({path + shown.substr(0, tab), tab == std::string::npos ? "" : shown.substr(tab + 1),
                           entry.command});
        }
    }
}

std::vector<Row> rows(const Menu& menu) {
    std::vector<Row> out;
    collectRows(menu.entries, "", out);
    return out;
}

const Menu* menuTitled(const std::string& title) {
    for (const Menu& menu : menuBar())
        if (menu.title == title) return &menu;
    for (const Menu* popup : {&infoBoxMenu(), &trayMenu()})
        if (popup->title == title) return popup;
    return nullptr;
}

// The panel's menus as the design lists them, menu by menu, with the command
// each item is handled by.
struct DesignedMenu {
    std::string title;
    std::vector<Row> items;
};

std::vector<DesignedMenu> designedMenus() {
    using C = MenuCommand;
    return {
        {"命令(&M)",
         {{"添加", "Ctrl+T", C::AddCommand},
          {"修改", "", C::ModifyCommand},
          {"删除", "", C::DeleteItem},
          {"-", "", std::nullopt},
          {"添加分类", "Ctrl+F", C::AddCategory},
          {"添加子类", "", C::AddSubcategory},
          {"修改分类说明...", "", C::EditCategoryDescription},
          {"重命名", "", C::RenameCategory},
          {"-", "", std::nullopt},
          {"查找命令", "Ctrl+F", C::FindCommand}}},
        {"插入(&C)",
         {{"函数", "Ctrl+H", C::InsertFunction},
          {"变量", "Ctrl+B", C::InsertVariable},
          {"类", "Ctrl+A", C::InsertClass},
          {"数据类型", "Ctrl+S", C::InsertStruct},
          {"循环 > while", "", C::LoopWhile},
          {"循环 > for", "", C::LoopFor},
          {"循环 > do while", "", C::LoopDoWhile},
          {"循环 > for each", "", C::LoopForEach},
          {"条件 > if", "", C::ConditionIf},
          {"条件 > if…else", "", C::ConditionIfElse},
          {"条件 > if…else if", "", C::ConditionIfElseIf},
          {"条件 > switch", "", C::ConditionSwitch}}},
        {"功能(&G)",
         {{"系统设置", "", C::OpenSettings},
          {"添加命令提示", "", C::AddCommandHint},
          {"命令提示", "", C::ToggleCommandHints},
          {"光标跟踪", "", C::ToggleCursorTracking}}},
        {"帮助(&B)", {{"说明", "", C::UsageNote}, {"关于", "", C::About}}},
        {"编框",
         {{"复制", "", C::CopySelection},
          {"全选复制", "", C::SelectAllCopy},
          {"-", "", std::nullopt},
          {"在新窗口中显示", "", C::ShowInNewWindow}}},
    };
}

// What this program adds to the design: after a menu's designed items, so the
// keyboard path to each of those stays where users learned it.
std::vector<DesignedMenu> addedItems() {
    using C = MenuCommand;
    return {
        {"命令(&M)",
         {{"-", "", std::nullopt},
          {"导出命令库...", "", C::ExportLibrary},
          {"导入命令库...", "", C::ImportLibrary}}},
        {"插入(&C)", {}},
        {"功能(&G)", {{"-", "", std::nullopt}, {"导入命令提示...", "", C::ImportCommandHints}}},
        {"帮助(&B)", {}},
        {"编框", {}},
        {"托盘", {{"显示", "", C::TrayShow}, {"退出", "", C::TrayExit}}},
    };
}

void forEachCommand(const std::vector<MenuEntry>& entries, const auto& visit) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Command) visit(entry);
        forEachCommand(entry.submenu, visit);
    }
}

std::vector<const MenuEntry*> allCommandEntries() {
    std::vector<const MenuEntry*> out;
    const auto collect = [&out](const MenuEntry& entry) { out.push_back(&entry); };
    for (const Menu& menu : menuBar()) forEachCommand(menu.entries, collect);
    forEachCommand(infoBoxMenu().entries, collect);
    forEachCommand(trayMenu().entries, collect);
    return out;
}

TEST(MenuLayout, BarHasExactlyTheFourMenusInOrder) {
    std::vector<std::string> titles;
    for (const Menu& menu : menuBar()) titles.push_back(menu.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"命令(&M)", "插入(&C)", "功能(&G)", "帮助(&B)"}));
}

TEST(MenuLayout, EveryMenuShowsTheDesignedItemsFirstThenOurAdditions) {
    const std::vector<DesignedMenu> designed = designedMenus();
    for (const DesignedMenu& added : addedItems()) {
        SCOPED_TRACE(added.title);
        const Menu* menu = menuTitled(added.title);
        ASSERT_NE(menu, nullptr);
        std::vector<Row> expected;
        for (const DesignedMenu& design : designed)
            if (design.title == added.title) expected = design.items;
        expected.insert(expected.end(), added.items.begin(), added.items.end());
        EXPECT_EQ(rows(*menu), expected);
    }
}

TEST(MenuLayout, PopupMenusAreNotInTheBar) {
    for (const Menu& menu : menuBar()) {
        EXPECT_NE(menu.title, infoBoxMenu().title);
        EXPECT_NE(menu.title, trayMenu().title);
    }
}

TEST(MenuLayout, EveryItemHasItsOwnCommandIdAndTheIdLeadsBack) {
    std::set<int> ids;
    for (const MenuEntry* entry : allCommandEntries()) {
        SCOPED_TRACE(entry->text);
        EXPECT_TRUE(ids.insert(commandId(entry->command)).second) << "id used twice";
        EXPECT_EQ(commandFromId(commandId(entry->command)), entry->command);
    }
}

TEST(MenuLayout, UnknownCommandIdsAreRejected) {
    for (const int id : {0, -1, 1, 100, 111, 299, 504, 600, 603, 65535})
        EXPECT_EQ(commandFromId(id), std::nullopt) << id;
}

TEST(Accelerators, EveryShownShortcutHasExactlyOneAccelerator) {
    const std::vector<Accelerator> table = acceleratorTable();
    std::map<char, int> acceleratorsPerKey;
    for (const Accelerator& accelerator : table) ++acceleratorsPerKey[accelerator.key];

    std::set<char> shownKeys;
    for (const MenuEntry* entry : allCommandEntries()) {
        if (entry->shortcut) shownKeys.insert(entry->shortcut->key);
    }
    for (const char key : shownKeys) EXPECT_EQ(acceleratorsPerKey[key], 1) << "Ctrl+" << key;
    EXPECT_EQ(acceleratorsPerKey.size(), shownKeys.size()) << "an accelerator no item shows";
}

TEST(Accelerators, EachKeyTriggersTheItemThatShowsIt) {
    const std::map<char, MenuCommand> expected{
        {'T', MenuCommand::AddCommand},     {'F', MenuCommand::FindCommand},
        {'H', MenuCommand::InsertFunction}, {'B', MenuCommand::InsertVariable},
        {'A', MenuCommand::InsertClass},    {'S', MenuCommand::InsertStruct},
    };
    std::map<char, MenuCommand> actual;
    for (const Accelerator& accelerator : acceleratorTable()) actual[accelerator.key] = accelerator.command;
    EXPECT_EQ(actual, expected);
}

TEST(Accelerators, CtrlFFindsACommandWhileAddCategoryStillShowsIt) {
    const MenuEntry* addCategory = nullptr;
    for (const MenuEntry* entry : allCommandEntries()) {
        if (entry->command == MenuCommand::AddCategory) addCategory = entry;
    }
    ASSERT_NE(addCategory, nullptr);
    EXPECT_EQ(menuItemText(*addCategory), "添加分类\tCtrl+F");
    for (const Accelerator& accelerator : acceleratorTable()) {
        EXPECT_NE(accelerator.command, MenuCommand::AddCategory);
    }
}

// Ctrl+A in the tree's label editor selects the text; it must not open the
// class builder. The same for every edit box the key may go to.
TEST(Accelerators, ActOnlyOnKeysForThePanelOutsideItsEditBoxes) {
    const struct {
        bool forPanel;
        const char* windowClass;
        bool act;
    } cases[] = {
        {true, "QuorvanePanel", true},
        {true, "SysTreeView32", true},
        {true, "Edit", false},  // the tree's label editor
        {true, "EDIT", false},
        {true, "RichEdit50W", false},  // the info box, whichever version
        {true, "RICHEDIT50W", false},
        {true, "RichEdit20W", false},
        {false, "QuorvaneDescriptionWindow", false},
        {false, "Edit", false},  // the description window's text box
        {true, "QuorvaneSplitter", true},
        {true, "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceleratorsAct(c.forPanel, c.windowClass), c.act) << c.forPanel << " " << c.windowClass;
    }
}

}  // namespace
}  // namespace quorvane::shell
