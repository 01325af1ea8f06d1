// Typing hints on the whole panel: keys typed into the target editor as a
// person types them, what the editor holds afterwards (the fake editor
// applies every key the hook lets through, and everything the panel types
// or pastes), the hint list beside the caret, its pages and rows, and the
// semicolon at Enter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "editor_link/text_deliverer.h"
#include "fakes/fake_editor.h"
#include "fakes/us_keyboard.h"
#include "hints/typing_hints.h"
#include "panel_world.h"
#include "settings/ini_file.h"
#include "shell/lifecycle.h"
#include "store/library_file.h"

namespace quorvane::testing {
namespace {

using shell::MenuCommand;
using Options = std::vector<std::pair<const char*, const char*>>;

constexpr int kNumpad1 = 0x61;

constexpr Colour kBlue{0, 0, 255};
constexpr Colour kOlive{128, 128, 0};
constexpr Colour kDimmed{150, 150, 150};

const Options kHintsOn{{"mlts", "真"}};
const Options kDigitsStyle{{"mlts", "真"}, {"tsxzfs", "数字和空格选择"}};

// The panel with the IDE's classic editor focused and showing its caret; the
// editor applies what reaches it.
class HintsWorld : public PanelWorld {
public:
    HintsWorld() {
        desktop.focused = classicEditor;
        desktop.foreground = ideFrame;
        desktop.clientOrigins[classicEditor] = {400, 200};
        desktop.hasCaret = true;
        desktop.caret = {500, 300};
        desktop.editor = &editor;
        desktop.editorWindow = classicEditor;
        // The panel's pastes land in the editor too.
        desktop.onCtrlV = [this] {
            const std::string pasted = clipboard.paste();
            if (desktop.focused == classicEditor) editor.insert(pasted);
        };
    }

    void seed(std::initializer_list<const char*> words) {
        for (const char* word : words) rows.hint(word);
    }
    // Entries of section "xitong", start-up, and the user's click into the editor.
    void startTyping(const Options& options = kHintsOn) {
        settings::IniFile ini(settingsPath(), codec);
        for (const auto& [key, value] : options) EXPECT_TRUE(ini.write("xitong", key, value));
        ASSERT_TRUE(start());
        clickInto(classicEditor);
    }

    // A key pressed and released as the user presses it: the hook sees it,
    // and the editor gets it when the hook lets it through. The press's verdict.
    KeyVerdict press(int key, KeyKind kind = KeyKind::Down) {
        const KeyVerdict verdict = panel->onKey({key, kind});
        // With Alt a key works the editor's menus, and types nothing.
        if (verdict == KeyVerdict::Pass && kind == KeyKind::Down && desktop.focused == classicEditor)
            editorTakes(key);
        panel->onKey({key, kind == KeyKind::SystemDown ? KeyKind::SystemUp : KeyKind::Up});
        return verdict;
    }
    KeyVerdict pressWith(int modifier, int key) {
        desktop.keysDown[modifier] = true;
        const KeyVerdict verdict = press(key);
        desktop.keysDown[modifier] = false;
        return verdict;
    }
    // Types a script of keys: characters as the US keyboard types them ("\n"
    // Enter, "\t" Tab, "\b" Backspace, "{{" a brace), and named keys in braces: {Up}
    // {Down} {Left} {Right} {Home} {End} {Del} {PgUp} {PgDn} {Esc} {F12},
    // {S-Enter} {S-Tab}, {^S} {^V} (Ctrl), {A-F} (Alt), {click} in the editor.
    void keys(std::string_view script) {
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (script[i] != '{' || script.substr(i, 2) == "{{") {
                typeCharacter(script[i]);
                i += script.substr(i, 2) == "{{" ? 1 : 0;
                continue;
            }
            const std::size_t end = script.find('}', i);
            ASSERT_NE(end, std::string_view::npos) << script;
            namedKey(script.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    // What the editor holds once the timers have done their work.
    std::string editorText() {
        settle();
        return editor.text;
    }

    const hints::TypingHints& hints() { return panel->typingHints(); }
    bool shown() { return hints().hintPopupShown() && hintPopup.alpha == 255; }
    bool hidden() { return !hints().hintPopupShown() && hintPopup.alpha == 0; }
    std::vector<std::string> listed() { return hintPopup.rows(); }

    fakes::FakeEditor editor;

private:
    void typeCharacter(char c) {
        const std::optional<fakes::UsKey> key = fakes::usKeyFor(c);
        ASSERT_TRUE(key.has_value()) << "no key types " << c;
        desktop.keysDown[vk::Shift] = key->shift;
        press(key->virtualKey);
        desktop.keysDown[vk::Shift] = false;
    }
    void namedKey(std::string_view name) {
        const struct {
            std::string_view name;
            int key;
            int modifier;
        } named[] = {
            {"Up", vk::Up, 0},
            {"Down", vk::Down, 0},
            {"Left", vk::Left, 0},
            {"Right", vk::Right, 0},
            {"Home", vk::Home, 0},
            {"End", vk::End, 0},
            {"Del", vk::Delete, 0},
            {"PgUp", vk::PageUp, 0},
            {"PgDn", vk::PageDown, 0},
            {"Esc", vk::Escape, 0},
            {"F12", vk::F1 + 11, 0},
            {"S-Enter", vk::Enter, vk::Shift},
            {"S-Tab", vk::Tab, vk::Shift},
            {"^S", 'S', vk::Control},
            {"^V", 'V', vk::Control},
        };
        if (name == "click") {
            clickInto(classicEditor);
            return;
        }
        if (name == "A-F") {
            press('F', KeyKind::SystemDown);
            return;
        }
        for (const auto& each : named) {
            if (each.name != name) continue;
            if (each.modifier != 0)
                pressWith(each.modifier, each.key);
            else
                press(each.key);
            return;
        }
        ADD_FAILURE() << "no key named " << name;
    }
    // What the editor does with a key that reached it.
    void editorTakes(int key) {
        if (desktop.keysDown[vk::Control]) {
            if (key == 'V') editor.insert(clipboard.paste());
            return;
        }
        if (key == vk::Enter || key == vk::Backspace || key == vk::Delete ||
            (key >= vk::PageUp && key <= vk::Down)) {
            editor.pressKey(key);
            return;
        }
        const KeyCharacter typed = fakes::usCharacterOf(key, desktop.keysDown[vk::Shift], desktop.capsLock);
        if (typed.kind == KeyCharacter::Kind::Character && typed.character != 0x1B)
            editor.typeCharacter(typed.character);
    }
};

// Words that the walks below meet, and GetWindowText among longer ones.
void seedCodeWords(HintsWorld& w) {
    w.seed({"GetWindowTextW", "GetWindowText", "GetWindowTextA", "GetWindowTextLengthA", "GetWindowRect",
            "GetDC", "InterlockedFlushSList", "int", "ifstream", "TabbedTextOut", "to_string", "setlocale",
            "max", "value_type", "buf", "hwnd", "cnt"});
}

struct Walk {
    const char* name;
    const char* keys;
    const char* text;  // what the editor holds at the end
};

void walk(const Options& options, const Walk& c) {
    SCOPED_TRACE(c.name);
    HintsWorld w;
    seedCodeWords(w);
    w.startTyping(options);
    w.keys(c.keys);
    EXPECT_EQ(w.editorText(), c.text);
    EXPECT_TRUE(w.messages.shown.empty());
}

// The walk of the issue: typed right after the click into the editor, with
// the semicolon on by default and hints on.
TEST(TypingHints, TheWalkOfANewUserLeavesTheCodeAsMeant) {
    walk(kHintsOn, {"a click, then C++ key by key",
                    "\nint cnt = 0\nif (cnt > 3)\n{{\nbuf[3] = 1\n// set to max value\ngetwindowte\t(hwnd, "
                    "buf, 10)\n}\n",
                    "\r\nint cnt = 0;\r\nif (cnt > 3)\r\n{\r\nbuf[3] = 1;\r\n// set to max value\r\n"
                    "GetWindowText(hwnd, buf, 10);\r\n}\r\n"});
}

// Keys typed with Tab taking hints (the default), and the text they leave.
TEST(TypingHints, KeystrokesWithTabTakingHints) {
    const Walk walks[] = {
        {"Tab replaces the word in the hint's case", "\ngetwindowte\t", "\r\nGetWindowText"},
        {"typed as the hint begins, only the rest goes in", "\nGetWindowT\t", "\r\nGetWindowText"},
        {"Down selects the next row", "\nGetWindowTe{Down}\t", "\r\nGetWindowTextA"},
        {"Down stops at the last word", "\nget{Down}{Down}{Down}{Down}{Down}{Down}\t",
         "\r\nGetWindowTextLengthA"},
        {"Up from the first row stays", "\nget{Up}\t", "\r\nGetDC"},
        {"Up and Down", "\nget{Down}{Down}{Up}\t", "\r\nGetWindowRect"},
        {"Space types itself and ends the word", "\nget x", "\r\nget x"},
        {"digits type themselves", "\nx = get1\n", "\r\nx = get1;\r\n"},
        {"punctuation ends the word", "\nget(\t", "\r\nget(\t"},
        {"Esc closes the list for the rest of the word", "\ngetw{Esc}i\t", "\r\ngetwi\t"},
        {"Backspace shortens the word and the list follows", "\ngetq\bw\t", "\r\nGetWindowRect"},
        {"Tab with no list is a tab", "\n\tx = 1\n", "\r\n\tx = 1;\r\n"},
        {"Shift+Tab takes nothing", "\nget{S-Tab}", "\r\nget\t"},
        {"Page Down turns the list and is swallowed", "\nget{PgDn}{PgUp}\t", "\r\nGetDC"},
        {"a hint after a word ended", "\nx = hw\t\n", "\r\nx = hwnd;\r\n"},
        {"a number has no list", "\nx = 10\t\n", "\r\nx = 10\t;\r\n"},
        {"no list in a comment", "\n// get\t", "\r\n// get\t"},
        {"no list in a string", "\ns = \"get\t", "\r\ns = \"get\t"},
        {"a list after a string", "\ns = \"a\" + hw\t", "\r\ns = \"a\" + hwnd"},
        {"Enter ends the word with the list shown", "\nx = get\n", "\r\nx = get;\r\n"},
    };
    for (const Walk& c : walks) walk(kHintsOn, c);
}

// The designed style: digits take the row of their label, Space the first.
TEST(TypingHints, KeystrokesWithDigitsAndSpaceTakingHints) {
    const Walk walks[] = {
        {"Space takes the first row, in its own case", "\nget ", "\r\nGetDC"},
        {"a digit takes the row of its label", "\nget1", "\r\nGetWindowRect"},
        {"typed as the hint begins, only the rest goes in", "\nGetD ", "\r\nGetDC"},
        {"Tab is a tab", "\nget\t", "\r\nget\t"},
        {"punctuation ends the word", "\nget(1", "\r\nget(1"},
        {"a digit with no list types itself", "\nx = 1\n", "\r\nx = 1;\r\n"},
        {"Shift+1 types a symbol", "\nget!", "\r\nget!"},
        {"Esc closes the list", "\nget{Esc} ", "\r\nget "},
        {"Page Down turns the list and reaches the editor", "\nbuf{PgDn}\n", "\r\nbuf\r\n"},
    };
    for (const Walk& c : walks) walk(kDigitsStyle, c);
}

// The semicolon goes in only where the line surely ends a statement, and
// only when the line is known: the watcher followed it from its start.
TEST(TypingHints, TheSemicolonAtEnter) {
    const Walk walks[] = {
        {"the line of the click is unknown", "x = 1\n", "x = 1\r\n"},
        {"a statement", "\nx = 1\n", "\r\nx = 1;\r\n"},
        {"a condition", "\nif (x > 3)\n", "\r\nif (x > 3)\r\n"},
        {"an include", "\n#include <windows.h>\n", "\r\n#include <windows.h>\r\n"},
        {"one typed already", "\nreturn;\n", "\r\nreturn;\r\n"},
        {"a brace", "\nvoid f() {{\n", "\r\nvoid f() {\r\n"},
        {"a function's head", "\nvoid Draw(CDC* pDC)\n{{\n", "\r\nvoid Draw(CDC* pDC)\r\n{\r\n"},
        {"Shift+Enter", "\nx = 1{S-Enter}", "\r\nx = 1\r\n"},
        {"Backspace follows", "\nx = 12\b\n", "\r\nx = 1;\r\n"},
        {"Backspace into the line above", "\nx = 1\n\b\n", "\r\nx = 1;\r\n"},
        {"an arrow", "\nx = 1{Left}{Right}\n", "\r\nx = 1\r\n"},
        {"Home", "\nx = 1{Home}{End}\n", "\r\nx = 1\r\n"},
        {"Delete", "\nx = 1{Del}\n", "\r\nx = 1\r\n"},
        {"a function key", "\nx = 1{F12}\n", "\r\nx = 1\r\n"},
        {"a Ctrl shortcut", "\nx = 1{^S}\n", "\r\nx = 1\r\n"},
        {"an Alt shortcut", "\nx = 1{A-F}\n", "\r\nx = 1\r\n"},
        {"a click in the editor", "\nx = 1{click}\n", "\r\nx = 1\r\n"},
        {"known again after the next Enter", "\nx = 1{Left}{Right}\ny = 2\n", "\r\nx = 1\r\ny = 2;\r\n"},
        {"a statement over lines", "\nFoo(a,\nb)\n", "\r\nFoo(a,\r\nb);\r\n"},
        {"a condition over lines", "\nif (a &&\nb)\n", "\r\nif (a &&\r\nb)\r\n"},
    };
    for (const Walk& c : walks) walk(kHintsOn, c);
}

TEST(TypingHints, AUserPasteMakesTheLineUnknown) {
    HintsWorld w;
    w.startTyping();
    w.clipboard.content = fakes::FakeClipboard::holding({fakes::FakeClipboard::format(1, "f(a,")});
    w.keys("\nx = {^V}\n");
    EXPECT_EQ(w.editorText(), "\r\nx = f(a,\r\n");
}

// The ";" and the Enter after it go in as typed input, behind every key the
// editor has not read yet (a posted character would overtake them); that
// Enter, the program's own, then passes.
TEST(TypingHints, EnterTypesASemicolonThenItselfBehindWhatWasTyped) {
    HintsWorld w;
    w.startTyping({{"zdtjfh", "真"}});
    w.keys("\nx = 1");
    w.desktop.sentInput.clear();
    EXPECT_EQ(w.press(vk::Enter), KeyVerdict::Swallow);
    EXPECT_EQ(w.desktop.sentInput, (std::vector<std::string>{"char ;", "key 13"}));
    EXPECT_TRUE(w.desktop.posted.empty());

    w.desktop.sentInput.clear();
    EXPECT_EQ(w.panel->onKey({vk::Enter, KeyKind::Down, /*ours=*/true}), KeyVerdict::Pass);
    EXPECT_EQ(w.panel->onKey({vk::Enter, KeyKind::Up, /*ours=*/true}), KeyVerdict::Pass);
    EXPECT_TRUE(w.desktop.sentInput.empty()) << "no second semicolon";
    EXPECT_EQ(w.editorText(), "\r\nx = 1;\r\n");
}

// A hint that replaces the word: one Backspace per character typed, then the
// whole word, in one go.
TEST(TypingHints, AnAcceptedHintReplacesTheTypedLettersInOneGo) {
    HintsWorld w;
    seedCodeWords(w);
    w.startTyping();
    w.keys("\ngetw");
    w.desktop.sentInput.clear();
    EXPECT_EQ(w.press(vk::Tab), KeyVerdict::Swallow);
    std::vector<std::string> expected(4, "key 8");
    for (const char c : std::string("GetWindowRect")) expected.push_back(std::string("char ") + c);
    EXPECT_EQ(w.desktop.sentInput, expected);
    EXPECT_EQ(w.hints().typedWord(), "");
    EXPECT_TRUE(w.hidden());
}

// Text the panel types itself counts as typed; a paste of the panel's makes
// the line unknown.
TEST(TypingHints, ThePanelsOwnTextInTheLine) {
    for (const auto& [mode, text] : {std::pair{editor_link::DeliveryMode::Type, "\r\nx = Count();\r\n"},
                                     std::pair{editor_link::DeliveryMode::Paste, "\r\nx = Count()\r\n"}}) {
        HintsWorld w;
        w.startTyping();
        w.keys("\nx = ");
        w.panel->editorLink().deliverText("Count()", mode);
        w.settle();
        w.keys("\n");
        EXPECT_EQ(w.editorText(), text);
    }
}

// Keys typed into another editor: what was followed was the first one's.
TEST(TypingHints, AnotherTargetMakesTheLineUnknown) {
    HintsWorld w;
    w.startTyping();
    w.keys("\nx = 1");
    w.clickInto(w.hostedEditor);
    w.desktop.focused = w.hostedEditor;
    w.desktop.sentInput.clear();
    EXPECT_EQ(w.press(vk::Enter), KeyVerdict::Pass);
    EXPECT_TRUE(w.desktop.sentInput.empty());
}

// Presses in the editor's program may move its caret; presses elsewhere
// (the panel, the hint list) do not.
TEST(TypingHints, OnlyAPressInTheEditorsWindowMakesTheLineUnknown) {
    const struct {
        const char* name;
        WindowHandle HintsWorld::*where;
        bool semicolon;
    } cases[] = {
        {"the editor", &HintsWorld::classicEditor, false},
        {"the editor's frame", &HintsWorld::ideFrame, false},
        {"another program", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        const WindowHandle elsewhere = w.desktop.addWindow("Notepad");
        w.startTyping();
        w.keys("\nx = 1");
        w.panel->onLeftButtonPressed(
            w.desktop.pressOn(c.where != nullptr ? w.*c.where : elsewhere, w.clock.tickCount()));
        w.keys("\n");
        EXPECT_EQ(w.editorText(), c.semicolon ? "\r\nx = 1;\r\n" : "\r\nx = 1\r\n");
    }
}

// The key's character comes from the keyboard layout: an accent that waits
// for its letter is not followed, and AltGr types characters.
TEST(TypingHints, WhatAKeyTypesComesFromTheLayout) {
    constexpr int kAcute = 0xDE;  // the apostrophe key, an accent in some layouts
    HintsWorld dead;
    dead.desktop.deadKeys.insert(kAcute);
    dead.startTyping();
    dead.keys("\nx = 1");
    dead.press(kAcute);
    dead.desktop.sentInput.clear();
    dead.press(vk::Enter);
    EXPECT_TRUE(dead.desktop.sentInput.empty()) << "no semicolon after a dead key";

    HintsWorld altGr;
    altGr.startTyping();
    altGr.keys("\nx = 1 ");
    altGr.desktop.keysDown[vk::Control] = altGr.desktop.keysDown[vk::Alt] = true;
    altGr.press('0');  // ")" in this US table; a character all the same
    altGr.desktop.keysDown[vk::Control] = altGr.desktop.keysDown[vk::Alt] = false;
    EXPECT_TRUE(altGr.hints().line().known());
    EXPECT_EQ(altGr.hints().line().text(), "x = 1 0");
}

// Every key goes on untouched when it does not go to the target editor, or
// the options are off; with only the semicolon on there is no list.
TEST(TypingHints, KeysOutsideTheTargetOrWithTheOptionsOffDoNothing) {
    struct Case {
        const char* name;
        Options options;
        bool clickIntoEditor = true;
        WindowHandle HintsWorld::*focus = &HintsWorld::classicEditor;
        const char* text = "";
    };
    const Case cases[] = {
        {"another window of the IDE has the focus", kHintsOn, true, &HintsWorld::hostedEditor},
        {"the focus is nowhere and no editor was ever clicked", kHintsOn, false, nullptr},
        {"hints and the semicolon are off",
         {{"zdtjfh", "假"}},
         true,
         &HintsWorld::classicEditor,
         "\r\nget\t1 \r\n"},
        {"hints are on only for 真",
         {{"mlts", "1"}, {"zdtjfh", "假"}},
         true,
         &HintsWorld::classicEditor,
         "\r\nget\t1 \r\n"},
        {"only the semicolon", {}, true, &HintsWorld::classicEditor, "\r\nget\t1 ;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        seedCodeWords(w);
        w.desktop.focused = c.focus != nullptr ? w.*c.focus : 0;
        settings::IniFile ini(w.settingsPath(), w.codec);
        for (const auto& [key, value] : c.options) ASSERT_TRUE(ini.write("xitong", key, value));
        ASSERT_TRUE(w.start());
        if (c.clickIntoEditor) w.clickInto(w.classicEditor);
        w.keys("\nget\t1 \n");
        EXPECT_EQ(w.hintPopup.pagesDrawn, 0);
        EXPECT_TRUE(w.hidden());
        EXPECT_EQ(w.editorText(), c.text);
    }
}

// Best match first: the word equal to what was typed (in its own case before
// others), then shorter words, then alphabetically, without regard to case.
TEST(TypingHints, TheListHasTheBestMatchFirst) {
    HintsWorld w;
    w.seed({"GETX", "getdcex", "abc", "GetWindowText", "GETDC", "getdc", "g%", "g_x", "Getd"});
    w.startTyping();
    w.keys("\ngetdc");
    EXPECT_EQ(w.listed(), (std::vector<std::string>{"getdc", "GETDC", "getdcex"}));
    w.keys("\b\b\b");
    EXPECT_EQ(w.listed(),
              (std::vector<std::string>{"Getd", "GETX", "GETDC", "getdc", "getdcex", "GetWindowText"}));
}

// Hint words added while the panel runs (the entry window, an import, the
// command line) are in the list within a tracking tick.
TEST(TypingHints, WordsAddedWhileThePanelRunsAreListedSoon) {
    HintsWorld w;
    w.seed({"GetDC"});
    w.startTyping();
    w.keys("\nGet");
    EXPECT_EQ(w.listed(), std::vector<std::string>{"GetDC"});
    w.keys("{Esc} ");

    store::DbConnection other;
    store::RecordStore otherDb;
    ASSERT_TRUE(otherDb.Open(other, w.libraryPath(), store::kLibraryPassword));
    fakes::LibraryRows(otherDb).hint("GetAsyncKeyState");
    w.clock.advance(50);
    w.keys("Get");
    EXPECT_EQ(w.listed(), (std::vector<std::string>{"GetDC", "GetAsyncKeyState"}));
}

// The rows as designed: a digit and a full stop before each name, the first
// row blue and the others olive; with Tab no labels, and the selected row blue.
TEST(TypingHints, APageDrawsItsRowsWithDescriptionsDimmedBesideThem) {
    for (const auto& [options, names] :
         {std::pair{kDigitsStyle, std::vector<std::string>{"0.GetDC", "1.GetWindowRect", "2.GetWindowText"}},
          std::pair{kHintsOn, std::vector<std::string>{"GetDC", "GetWindowRect", "GetWindowText"}}}) {
        HintsWorld w;
        w.rows.hint("GetWindowText", "winuser.h");
        w.rows.hint("GetDC", "wingdi.h");
        w.rows.hint("GetWindowRect");
        w.startTyping(options);
        w.keys("\nge");
        // The names' column is as wide as the longest name: 8 pixels a character here.
        const int beside = 8 * static_cast<int>(names[2].size()) + 16;
        const std::vector<HintPopupText> expected = {
            {{0, 0}, kBlue, names[0]},   {{beside, 0}, kDimmed, "wingdi.h"},   {{0, 16}, kOlive, names[1]},
            {{0, 32}, kOlive, names[2]}, {{beside, 32}, kDimmed, "winuser.h"},
        };
        EXPECT_EQ(w.hintPopup.page, expected);
    }
    HintsWorld w;
    seedCodeWords(w);
    w.startTyping();
    w.keys("\nge{Down}");
    ASSERT_GE(w.hintPopup.page.size(), 2u);
    EXPECT_EQ(w.hintPopup.page[0].colour, kOlive);
    EXPECT_EQ(w.hintPopup.page[1].colour, kBlue) << "the selected row";
}

// Names are never cut: the popup is as wide as the page needs, and at least
// as designed, but never wider than the work area of the caret's monitor.
TEST(TypingHints, ThePopupFitsTheLongestNameOnThePage) {
    const std::string longName = "NdrClientContextToHandleWithAVeryLongName";  // 41 characters
    const struct {
        const char* name;
        std::string word;
        std::string description;
        int workAreaWidth;
        int width;
    } cases[] = {
        {"a short name keeps the designed width", "abc", "", 1280, 160},
        {"a long name widens it", longName, "", 1280, 6 + 8 * 41 + 6},
        {"with its description", longName, "rpcndr.h", 1280, 6 + 8 * 41 + 16 + 8 * 8 + 6},
        {"no wider than the work area", longName, std::string(100, 'x'), 700, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        w.desktop.displays = {{{0, 0, c.workAreaWidth, 800}, {0, 0, c.workAreaWidth, 770}}};
        w.rows.hint(c.word, c.description);
        w.startTyping();
        w.keys("\n" + c.word.substr(0, 2));
        EXPECT_TRUE(w.shown());
        EXPECT_EQ(w.hintPopup.width, c.width);
        EXPECT_EQ(w.hints().popup().width(), c.width);
        ASSERT_TRUE(w.hintPopup.position.has_value());
        EXPECT_LE(w.hintPopup.position->x + c.width, c.workAreaWidth) << "inside the work area";
    }
}

// Words W01 to W<n>; "W" lists them all.
struct PageCase {
    const char* name;
    int results;
    std::vector<int> keys;
    // After the list appears and after each key: the first and last result
    // shown, counted from 1; {0, 0} for an empty page.
    std::vector<std::pair<int, int>> pages;
};

std::vector<std::string> resultRows(std::pair<int, int> shown) {
    std::vector<std::string> texts;
    for (int n = shown.first; n != 0 && n <= shown.second; ++n) {
        texts.push_back(std::to_string(n - shown.first) + ".W" + (n < 10 ? "0" : "") + std::to_string(n));
    }
    return texts;
}

TEST(TypingHints, PagesTurnAndNeverStartBeforeTheFirstResult) {
    const int down = vk::PageDown;
    const int up = vk::PageUp;
    const PageCase cases[] = {
        {"25 results",
         25,
         {down, down, up, up, up},
         {{1, 10}, {11, 20}, {21, 25}, {11, 20}, {1, 10}, {1, 10}}},
        {"25 results, past the end and back, ten apart",
         25,
         {down, down, down, up, up, up},
         {{1, 10}, {11, 20}, {21, 25}, {0, 0}, {16, 25}, {6, 15}, {1, 10}}},
        {"exactly 10 results", 10, {down, up}, {{1, 10}, {0, 0}, {1, 10}}},
        {"3 results: back from past the end stops at the first",
         3,
         {down, down, up, up, up},
         {{1, 3}, {0, 0}, {0, 0}, {1, 3}, {1, 3}, {1, 3}}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        for (int n = 1; n <= c.results; ++n)
            w.rows.hint(std::string("W") + (n < 10 ? "0" : "") + std::to_string(n));
        w.startTyping(kDigitsStyle);
        w.keys("\nw");
        EXPECT_EQ(w.listed(), resultRows(c.pages[0]));
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            SCOPED_TRACE("after key " + std::to_string(i + 1));
            EXPECT_EQ(w.press(c.keys[i]), KeyVerdict::Pass) << "the designed page keys reach the editor";
            EXPECT_EQ(w.listed(), resultRows(c.pages[i + 1]));
            EXPECT_GE(w.hints().popup().pageStart(), 0);
            EXPECT_TRUE(w.shown());
        }
    }
}

TEST(TypingHints, OnTheSecondPageDigitZeroAcceptsTheEleventhResult) {
    HintsWorld w;
    for (int n = 1; n <= 12; ++n) w.rows.hint("Word" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    w.startTyping(kDigitsStyle);
    w.keys("\nwo");
    w.press(vk::PageDown);
    EXPECT_EQ(w.press('0'), KeyVerdict::Swallow);
    EXPECT_EQ(w.editorText(), "\r\nWord11");
    EXPECT_TRUE(w.hidden());
}

// A hint whose word is not ASCII goes in whole.
TEST(TypingHints, AHintWithOtherCharactersGoesInWhole) {
    HintsWorld w;
    w.rows.hint("GetW获取");
    w.startTyping();
    w.keys("\ngetw");
    EXPECT_EQ(w.hints().popup().rowRects()[0].right, 12 * 8) << "12 pixels a byte of its ANSI form";
    EXPECT_EQ(w.press(vk::Tab), KeyVerdict::Swallow);
    EXPECT_EQ(w.editorText(), "\r\nGetW获取");
}

// Row 1 spans y 17 to 33 and row 2 y 33 to 49: the shared edge is row 1's.
TEST(TypingHints, AClickOnARowAcceptsItAndAClickBesideTheRowsDragsThePopup) {
    const struct {
        const char* name;
        Point at;
        const char* text;  // nullptr: a drag
    } cases[] = {
        {"the edge rows 1 and 2 share", {20, 33}, "\r\nGetWindowRect"},
        {"just below it", {20, 34}, "\r\nGetWindowText"},
        {"the first row's top-left corner", {1, 1}, "\r\nGetDC"},
        {"the last pixel of a short word's rectangle", {12 * 5, 5}, "\r\nGetDC"},
        {"right of a short word's rectangle", {12 * 5 + 1, 5}, nullptr},
        {"below the last row", {20, 50}, nullptr},
        {"left of the rows", {0, 20}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
        w.startTyping();
        w.keys("\nge");
        w.panel->hintPopupEvents().leftButtonPressed(c.at);
        if (c.text != nullptr) {
            EXPECT_EQ(w.editorText(), c.text);
            EXPECT_TRUE(w.hidden());
            EXPECT_EQ(w.hintPopup.drags, 0);
        } else {
            EXPECT_EQ(w.hintPopup.drags, 1);
            EXPECT_TRUE(w.shown());
            EXPECT_EQ(w.editorText(), "\r\nge");
        }
    }
}

// A click on a row types into the editor only while it has the focus.
TEST(TypingHints, AClickOnARowWithTheFocusElsewhereTypesNothing) {
    HintsWorld w;
    w.seed({"GetDC"});
    w.startTyping();
    w.keys("\nge");
    w.desktop.focused = w.hostedEditor;
    w.panel->hintPopupEvents().leftButtonPressed({1, 1});
    EXPECT_TRUE(w.desktop.sentInput.empty());
    EXPECT_TRUE(w.hidden());
}

TEST(TypingHints, ThePointerIsAHandOverADrawnRowAndSetOnlyWhenItChanges) {
    HintsWorld w;
    w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
    w.startTyping();
    w.keys("\nge");
    HintPopupEvents& popup = w.panel->hintPopupEvents();
    popup.pointerMoved({20, 5});
    popup.pointerMoved({20, 40});
    popup.pointerMoved({20, 60});  // below the third row
    popup.pointerMoved({20, 70});
    popup.pointerMoved({20, 20});
    EXPECT_EQ(w.hintPopup.pointers,
              (std::vector<PopupPointer>{PopupPointer::Hand, PopupPointer::Arrow, PopupPointer::Hand}));
}

// After a double click the rows are full width until the next page is drawn.
TEST(TypingHints, ADoubleClickLaysTheRowsOutAtFullWidth) {
    HintsWorld w;
    w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
    w.startTyping();
    w.keys("\nge");
    w.panel->hintPopupEvents().leftButtonPressed({100, 5});
    ASSERT_EQ(w.hintPopup.drags, 1) << "right of GetDC's rectangle";
    w.panel->hintPopupEvents().doubleClicked();
    ASSERT_EQ(w.hintPopup.outlines.size(), 10u);
    EXPECT_EQ(w.hintPopup.outlines[2], (Rect{1, 33, 149, 16}));
    w.panel->hintPopupEvents().leftButtonPressed({149, 5});
    EXPECT_EQ(w.editorText(), "\r\nGetDC");
}

TEST(TypingHints, StartUpLoadsThePopupHiddenAndInstallsTheHookAndShutDownUndoesBoth) {
    HintsWorld w;
    w.startTyping(kHintsOn);
    ASSERT_TRUE(w.hintPopup.look.has_value());
    EXPECT_EQ(w.hintPopup.look->width, 160);
    EXPECT_EQ(w.hintPopup.look->height, 176);
    EXPECT_EQ(w.hintPopup.look->fontHeight, 16);
    EXPECT_EQ(w.hintPopup.look->background, (Colour{236, 236, 236}));
    EXPECT_EQ(w.hintPopup.alpha, 0);
    EXPECT_EQ(w.hintPopup.position, (Point{1280 / 2 - 80, 800 - 176 - 30})) << "bottom centre of the screen";
    EXPECT_EQ(w.hintPopup.outlines.size(), 10u);
    EXPECT_TRUE(w.keyboardHook.installed);
    EXPECT_TRUE(w.panelView.checks[shell::commandId(MenuCommand::ToggleCommandHints)]);
    EXPECT_TRUE(w.panelView.checks[shell::commandId(MenuCommand::ToggleCursorTracking)]) << "on by default";

    w.panel->shutDown();
    EXPECT_FALSE(w.keyboardHook.installed);
    EXPECT_FALSE(w.hintPopup.created);
    EXPECT_EQ(w.panel->onKey({'G', KeyKind::Down}), KeyVerdict::Pass);
}

TEST(TypingHints, AFailedStartUpNeitherLoadsThePopupNorInstallsTheHook) {
    HintsWorld w;
    std::filesystem::remove(w.libraryPath());
    ASSERT_TRUE(store::createLibrary(w.libraryPath(), "another password"));
    EXPECT_FALSE(w.start());
    EXPECT_FALSE(w.hintPopup.created);
    EXPECT_EQ(w.keyboardHook.installs, 0);
}

// A popup that could not be made is never shown: the keys it would take
// reach the editor, and no word's end is typed.
TEST(TypingHints, AListThatCannotBeShownTakesNoKeys) {
    for (const Options& options : {kHintsOn, kDigitsStyle}) {
        HintsWorld w;
        w.hintPopup.refuseCreate = true;
        seedCodeWords(w);
        w.startTyping(options);
        w.keys("\nget");
        EXPECT_FALSE(w.hints().hintPopupShown());
        for (const int key : {vk::Tab, vk::Space, int{'1'}, vk::Escape, vk::Down}) {
            EXPECT_EQ(w.press(key), KeyVerdict::Pass) << key;
        }
        EXPECT_TRUE(w.desktop.sentInput.empty());
    }
}

// On a monitor of 144 DPI the popup and its rows are half again as large.
TEST(TypingHints, ThePopupIsMadeAtThePanelsScale) {
    for (const auto& [dpi, width, height, font, rowPitch] :
         {std::tuple{96, 160, 176, 16, 16}, std::tuple{144, 240, 264, 24, 24}}) {
        SCOPED_TRACE(dpi);
        HintsWorld w;
        w.panelView.dotsPerInch = dpi;
        w.startTyping();
        ASSERT_TRUE(w.hintPopup.look.has_value());
        EXPECT_EQ(w.hintPopup.look->width, width);
        EXPECT_EQ(w.hintPopup.look->height, height);
        EXPECT_EQ(w.hintPopup.look->fontHeight, font);
        EXPECT_EQ(w.hints().popup().rowRects()[1].top, w.hints().popup().rowRects()[0].top + rowPitch);
    }
}

// The popup appears below and right of the caret, and stays wholly on the
// caret's monitor: near its right or bottom edge it goes to the caret's left
// or above it. A caret at the client area's left or top edge moves nothing.
TEST(TypingHints, ThePopupIsPlacedBesideTheCaretInsideItsMonitor) {
    const std::vector<Monitor> monitors = {{{0, 0, 1280, 800}, {0, 0, 1280, 770}},
                                           {{1280, 0, 1024, 768}, {1280, 0, 1024, 738}}};
    const struct {
        const char* name;
        std::optional<Point> caret;  // nullopt: none
        bool tracking = true;
        Point expected;
    } cases[] = {
        {"below and right", Point{500, 300}, true, {510, 320}},
        {"near the right edge: to its left", Point{1200, 300}, true, {1200 - 10 - 160, 320}},
        {"near the bottom edge: above it", Point{500, 700}, true, {510, 700 - 4 - 176}},
        {"in the bottom-right corner", Point{1270, 760}, true, {1270 - 10 - 160, 760 - 4 - 176}},
        {"near the right edge of the second monitor", Point{2250, 100}, true, {2250 - 170, 120}},
        {"on the first monitor, where the second begins", Point{1200, 100}, true, {1030, 120}},
        {"at the client area's left edge", Point{400, 300}, true, {560, 594}},
        {"at the client area's top edge", Point{500, 200}, true, {560, 594}},
        {"no caret", std::nullopt, true, {560, 594}},
        {"caret tracking off", Point{500, 300}, false, {560, 594}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintsWorld w;
        w.desktop.displays = monitors;
        w.desktop.hasCaret = c.caret.has_value();
        w.desktop.caret = c.caret.value_or(Point{});
        w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
        w.startTyping({{"mlts", "真"}, {"gbgz", c.tracking ? "真" : "假"}});
        w.keys("\ng");
        EXPECT_TRUE(w.shown());
        EXPECT_EQ(w.hintPopup.position, c.expected);
    }
}

// The menu's two switches act at the next key: "命令提示" stops the lookups,
// and "光标跟踪" is read at each one.
TEST(TypingHints, TheMenuSwitchesTakeEffectAtTheNextKey) {
    HintsWorld w;
    w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
    w.startTyping();
    w.menu(MenuCommand::ToggleCursorTracking);
    w.keys("\ng");
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(w.hintPopup.position, (Point{560, 594})) << "left where it was made";
    w.keys(" ");

    w.menu(MenuCommand::ToggleCursorTracking);
    w.keys("g");
    EXPECT_EQ(w.hintPopup.position, (Point{510, 320})) << "beside the caret again";

    w.menu(MenuCommand::ToggleCommandHints);
    EXPECT_EQ(w.press('E'), KeyVerdict::Pass);
    EXPECT_TRUE(w.hidden()) << "the shown list goes at the next key";
    w.keys(" ge");
    EXPECT_TRUE(w.hidden());
}

// An input method open in its native mode owns letters, Space, digits and
// Enter: nothing is collected, nothing swallowed, no semicolon typed into
// its composition, and a list still shown goes.
TEST(TypingHints, AComposingInputMethodKeepsItsKeys) {
    for (const Options& options : {kHintsOn, kDigitsStyle}) {
        HintsWorld w;
        seedCodeWords(w);
        w.startTyping(options);
        w.keys("\nx = get");
        ASSERT_TRUE(w.shown());

        w.desktop.composing.insert(w.classicEditor);
        const int listKey = options == kHintsOn ? vk::Tab : int{'1'};
        EXPECT_EQ(w.press(listKey), KeyVerdict::Pass);
        EXPECT_TRUE(w.hidden());
        for (const int key : {int{'G'}, int{'E'}, vk::Space, int{'1'}, vk::Escape, vk::Tab, vk::Enter}) {
            EXPECT_EQ(w.press(key), KeyVerdict::Pass) << key;
        }
        EXPECT_EQ(w.hints().typedWord(), "");
        EXPECT_TRUE(w.hidden());
        EXPECT_TRUE(w.desktop.sentInput.empty()) << "no semicolon into the composition";

        // Back in alphanumeric mode the hints work again.
        w.desktop.composing.clear();
        w.keys("\nx = get");
        EXPECT_TRUE(w.shown());
        EXPECT_EQ(w.press(listKey), KeyVerdict::Swallow);
    }
}

// Enter in an input method that composes ends the composition: it goes to
// the input method untouched, with no semicolon typed into the composition.
TEST(TypingHints, EnterWhileAnInputMethodComposesPassesUntouched) {
    for (const Options& options : {kHintsOn, Options{}}) {
        HintsWorld w;
        w.startTyping(options);
        w.keys("\nx = 1");
        w.desktop.composing.insert(w.classicEditor);
        w.desktop.sentInput.clear();
        EXPECT_EQ(w.press(vk::Enter), KeyVerdict::Pass);
        EXPECT_TRUE(w.desktop.sentInput.empty());
    }
}

// The input method is asked only about keys whose handling depends on it.
TEST(TypingHints, OnlyKeysThatWouldActAskTheInputMethod) {
    HintsWorld w;
    seedCodeWords(w);
    w.startTyping({{"zdtjfh", "真"}});
    w.keys("x = (1, 2)\b");
    EXPECT_EQ(w.desktop.inputMethodQueries, 0) << "hints are off";
    w.desktop.focused = w.hostedEditor;
    w.keys("get\n");
    EXPECT_EQ(w.desktop.inputMethodQueries, 0) << "not the target";
}

// Windows drops a hook that overran its time limit without a word; the
// panel puts it back once the system has had input the hook never saw.
TEST(TypingHints, ADroppedHookIsPutBack) {
    HintsWorld w;
    w.seed({"GetWindowText", "GetDC", "GetWindowRect"});
    w.startTyping();
    ASSERT_EQ(w.keyboardHook.installs, 1);

    // Input the hook saw, however long ago, keeps it.
    w.clock.advance(3000);
    w.press('X');
    w.keyboardHook.lastInput = w.clock.tickCount();
    w.clock.advance(3000);
    EXPECT_EQ(w.keyboardHook.installs, 1);

    // Keys the hook never saw: it is back within a few seconds.
    w.keyboardHook.installed = false;
    w.keyboardHook.lastInput = w.clock.tickCount();
    w.clock.advance(5000);
    EXPECT_TRUE(w.keyboardHook.installed);
    EXPECT_EQ(w.keyboardHook.installs, 2) << "once, not on every tick";
    w.keys(" g");
    EXPECT_TRUE(w.shown());

    // After shut-down it stays removed.
    w.panel->shutDown();
    w.keyboardHook.lastInput = w.clock.tickCount() + 5000;
    w.clock.advance(10000);
    EXPECT_FALSE(w.keyboardHook.installed);
}

// Input the mouse hook saw is no sign of a lost keyboard hook, and putting
// the hook back while keys pass through it would lose them.
TEST(TypingHints, MouseInputNeverPutsTheKeyboardHookBack) {
    HintsWorld w;
    w.startTyping();
    w.clock.advance(3000);
    w.keyboardHook.lastInput = w.mouseHook.lastEvent = w.clock.tickCount();
    w.clock.advance(5000);
    EXPECT_EQ(w.keyboardHook.installs, 1);
}

TEST(TypingHints, AHookRefusedAtStartUpIsTriedAgainOnInput) {
    HintsWorld w;
    w.keyboardHook.refuses = true;
    w.startTyping();
    EXPECT_FALSE(w.keyboardHook.installed);
    EXPECT_TRUE(w.messages.shown.empty()) << "nothing is reported";
    w.keyboardHook.refuses = false;
    w.keyboardHook.lastInput = w.clock.tickCount() + 1500;
    w.clock.advance(2000);
    EXPECT_TRUE(w.keyboardHook.installed);
}

// Another program writing the library holds its lock: the hook never reads
// the library, so letters and page turns show the words all the same; the
// words are read again, without waiting, once the lock is gone.
TEST(TypingHints, ALibraryLockedByAnotherProgramIsNotWaitedFor) {
    HintsWorld w;
    for (int n = 1; n <= 15; ++n) w.rows.hint("W" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    w.startTyping(kDigitsStyle);
    store::DbConnection other;
    ASSERT_TRUE(other.open(w.libraryPath(), store::kLibraryPassword));
    ASSERT_TRUE(other.execute("begin exclusive"));
    ASSERT_TRUE(other.execute("insert into 命令表(命令, 说明) values ('W00', '')"));
    w.clock.advance(100);

    w.keys("\nw");
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.listed().front(), "0.W01");
    w.press(vk::PageDown);
    EXPECT_EQ(w.listed(), resultRows({11, 15})) << "the next page, not an empty one";

    ASSERT_TRUE(other.execute("commit"));
    w.clock.advance(50);
    w.keys("{Esc} w");
    EXPECT_EQ(w.listed().front(), "0.W00");
}

TEST(TypingHints, ALibraryThatCannotBeReadShowsNoHintsAndReportsNothing) {
    HintsWorld w;
    w.seed({"GetDC"});
    ASSERT_TRUE(settings::IniFile(w.settingsPath(), w.codec).write("xitong", "mlts", "真"));
    ASSERT_TRUE(w.start());
    // Before the first tick could read the words.
    w.panel->lifecycle().library().close();
    w.clickInto(w.classicEditor);
    w.keys("\nge");
    EXPECT_TRUE(w.hidden());
    EXPECT_TRUE(w.messages.shown.empty());
}

}  // namespace
}  // namespace quorvane::testing
