// The editor list's Win32 capabilities against real windows, through the
// probe: the caret found each way a window offers it, Unicode typing that
// arrives exactly, an editor window's class and exe as the list matches
// them, and its process's integrity level. Wine's own Notepad and WordPad
// stand for the programs no one here wrote; the fake IDE's two new windows
// for the editors with no system caret and the ones that read only keys.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "editors/caret_lookup.h"
#include "harness/e2e_test.h"
#include "harness/process.h"
#include "harness/wine_editor.h"

namespace quorvane::e2e {
namespace {

std::wstring hwndArgument(HWND window) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// One caret answer of the probe.
struct CaretLine {
    std::string method;  // "thread", "accessible", "automation" or "none"
    ScreenRect rect;
    double ms = 0;
};

CaretLine parseCaretLine(const std::string& line) {
    std::istringstream fields(line);
    CaretLine caret;
    fields >> caret.method;
    if (caret.method != "none")
        fields >> caret.rect.left >> caret.rect.top >> caret.rect.width >> caret.rect.height;
    fields >> caret.ms;
    return caret;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left < outer.left + outer.width &&
           inner.top < outer.top + outer.height;
}

constexpr int kGenerousLimitMs = 5000;

class EditorCapabilitiesTest : public E2eTest {
protected:
    // Runs the probe with these arguments and a result file; its lines.
    std::vector<std::string> probe(std::vector<std::wstring> arguments) {
        const std::filesystem::path result = dir() / ("probe-" + std::to_string(++probes_) + ".txt");
        arguments.push_back(result.wstring());
        Process run = Process::start(testProgramDirectory() / "editor_probe.exe", arguments, dir().path());
        if (!run.waitForExit() || run.exitCode() != 0u) return {"(the probe failed)"};
        std::vector<std::string> lines;
        std::istringstream text(readBytes(result).value_or(""));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // The lookup with the program's own time limit, or a generous one where
    // the order of the ways is what counts and a busy machine must not decide.
    std::vector<CaretLine> carets(HWND window, int times, int limitMs = kGenerousLimitMs) {
        std::vector<CaretLine> found;
        for (const std::string& line :
             probe({L"caret", hwndArgument(window), std::to_wstring(times), std::to_wstring(limitMs)}))
            found.push_back(parseCaretLine(line));
        return found;
    }
    // Types `text` into the window in front, as the program types into a Unicode editor.
    bool typeUnicode(const std::string& text) {
        writeBytes(dir() / "typed.txt", text);
        return probe({L"type", (dir() / "typed.txt").wstring()}) == std::vector<std::string>{"typed 1"};
    }

    int probes_ = 0;
};

TEST_F(EditorCapabilitiesTest, TheCaretIsFoundTheWayEachWindowOffersIt) {
    FakeIde& ide = startFakeIde({.hardEditors = true});
    WineEditor notepad(WineProgram::Notepad, dir().path());

    // Notepad's edit control has the system caret of its thread.
    ASSERT_TRUE(bringToFront(notepad.frame()));
    const std::vector<CaretLine> inNotepad = carets(notepad.textWindow(), 1);
    ASSERT_EQ(inNotepad.size(), 1u);
    EXPECT_EQ(inNotepad[0].method, "thread");
    EXPECT_TRUE(inside(inNotepad[0].rect, windowRect(notepad.textWindow())))
        << inNotepad[0].rect << " in " << windowRect(notepad.textWindow());

    // The accessible editor has none: its caret object says where it draws one.
    ASSERT_TRUE(ide.clickInto(IdeWindow::Accessible));
    POINT origin{8, 8};
    ClientToScreen(ide.accessible(), &origin);
    // The lookup gives up on a window that does not answer within 40 ms,
    // which a busy machine can make any window do: it is asked again.
    std::vector<CaretLine> inAccessible;
    waitUntil([&] {
        inAccessible = carets(ide.accessible(), 1);
        return inAccessible.size() != 1u || inAccessible[0].method != "none";
    });
    ASSERT_EQ(inAccessible.size(), 1u);
    EXPECT_EQ(inAccessible[0].method, "accessible");
    EXPECT_EQ(inAccessible[0].rect, (ScreenRect{origin.x, origin.y, 2, 16}));

    // The Chromium-like window offers none: no caret, asked once for its tree.
    ASSERT_TRUE(ide.clickInto(IdeWindow::Chrome));
    const std::vector<CaretLine> inChrome = carets(ide.chrome(), 2);
    ASSERT_EQ(inChrome.size(), 2u);
    EXPECT_EQ(inChrome[0].method, "none");
    EXPECT_EQ(inChrome[1].method, "none");
    const auto events = ide.events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const IdeEvent& e) { return e.kind == IdeEvent::Kind::TreeRequest; }),
              1);
}

// Typed as Unicode input, Chinese and a character beyond the basic plane
// arrive as they are, read back from each editor's own text.
TEST_F(EditorCapabilitiesTest, UnicodeTypingArrivesExactly) {
    const std::string text = "push_back //追加元素，中文 𠀀";
    FakeIde& ide = startFakeIde({.hardEditors = true});
    for (const WineProgram program : {WineProgram::Notepad, WineProgram::Wordpad}) {
        SCOPED_TRACE(program == WineProgram::Notepad ? "notepad" : "wordpad");
        WineEditor editor(program, dir().path());
        ASSERT_TRUE(bringToFront(editor.frame()));
        ASSERT_TRUE(typeUnicode(text));
        EXPECT_TRUE(editor.waitForText(text)) << editor.text();
    }

    SCOPED_TRACE("the window that reads only keys");
    ASSERT_TRUE(ide.clickInto(IdeWindow::Chrome));
    ASSERT_TRUE(typeUnicode(text));
    EXPECT_TRUE(ide.waitForChars(IdeWindow::Chrome, text.size()));
    EXPECT_EQ(ide.chars(IdeWindow::Chrome), text);
    // What another program posts it is refused, as Chromium does.
    PostMessageA(ide.chrome(), WM_CHAR, 'x', 1);
    EXPECT_TRUE(ide.waitForEvents([](const std::vector<IdeEvent>& events) {
        return std::any_of(events.begin(), events.end(), [](const IdeEvent& e) {
            return e.kind == IdeEvent::Kind::Ignored && e.bytes == "x";
        });
    }));
    EXPECT_EQ(ide.chars(IdeWindow::Chrome), text);
}

// The class, top-level class and exe the editor list matches a window by,
// read from the real windows, and the built-in entry they pick.
TEST_F(EditorCapabilitiesTest, EachWindowIsMatchedByItsClassAndExe) {
    FakeIde& ide = startFakeIde({.hardEditors = true});
    WineEditor notepad(WineProgram::Notepad, dir().path());
    WineEditor wordpad(WineProgram::Wordpad, dir().path());
    struct Case {
        const char* name;
        HWND window;
        const char* className;
        const char* exe;
        const char* entry;
    };
    const Case cases[] = {
        {"notepad", notepad.textWindow(), "Edit", "notepad.exe", "记事本"},
        // Wine's WordPad keeps its text in the older rich edit class.
        {"wordpad", wordpad.textWindow(), "RichEdit20W", "wordpad.exe", "写字板与 RichEdit 编辑框"},
        {"classic view", ide.edit(), "Afx:400000:8", "fake_ide.exe", "经典编辑视图"},
        {"hosted editor", ide.wrapper(), "HwndWrapper[FakeIde;;1]", "fake_ide.exe", "托管编辑器"},
        // Chromium's classes in an exe that is no editor of the list.
        {"chrome", ide.chrome(), "Chrome_RenderWidgetHostHWND", "fake_ide.exe", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> facts = probe({L"facts", hwndArgument(c.window)});
        ASSERT_EQ(facts.size(), 4u) << (facts.empty() ? "" : facts[0]);
        EXPECT_EQ(facts[0], c.className);
        EXPECT_EQ(facts[1], className(GetAncestor(c.window, GA_ROOT)));
        EXPECT_EQ(facts[2], c.exe);
        EXPECT_EQ(facts[3], c.entry);
    }
}

TEST_F(EditorCapabilitiesTest, AnEditorOfOurOwnLevelIsNotAboveUs) {
    WineEditor notepad(WineProgram::Notepad, dir().path());
    const std::vector<std::string> lines = probe({L"integrity", hwndArgument(notepad.textWindow())});
    ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0].rfind("read ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], lines[0]) << "the same level as ours";
    EXPECT_EQ(lines[2], "above 0");
}

// What the caret lookup takes per kind of window under Wine, with the
// program's own 50 ms limit: the probe's lookup, from the question to the
// answer handed back on its thread; the first one of a fresh process, the
// median and the slowest. Prints the figures and never fails on them.
TEST_F(EditorCapabilitiesTest, DISABLED_CaretTimingPerWindowKind) {
    constexpr int kLookups = 30;
    FakeIde& ide = startFakeIde({.hardEditors = true});
    WineEditor notepad(WineProgram::Notepad, dir().path());
    WineEditor wordpad(WineProgram::Wordpad, dir().path());
    struct Kind {
        const char* name;
        HWND front;
        HWND window;
    };
    const Kind kinds[] = {
        {"Notepad (Edit, system caret)", notepad.frame(), notepad.textWindow()},
        {"WordPad (rich edit, system caret)", wordpad.frame(), wordpad.textWindow()},
        {"classic view (system caret)", ide.frame(), ide.edit()},
        {"accessibility caret only", ide.accessible(), ide.accessible()},
        {"Chromium-like, no caret (every way tried)", ide.chromeFrame(), ide.chrome()},
    };
    for (const Kind& kind : kinds) {
        ASSERT_TRUE(bringToFront(kind.front));
        std::vector<CaretLine> lines = carets(kind.window, kLookups, editors::kCaretLimitMs);
        ASSERT_EQ(lines.size(), static_cast<size_t>(kLookups)) << kind.name;
        std::vector<double> ms;
        int found = 0;
        for (const CaretLine& line : lines) {
            ms.push_back(line.ms);
            found += line.method != "none" ? 1 : 0;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("[ caret    ] %-42s found %2d/%d, first %6.2f ms, p50 %6.2f ms, max %6.2f ms\n",
                    kind.name, found, kLookups, lines.front().ms, ms[ms.size() / 2], ms.back());
    }
}

}  // namespace
}  // namespace quorvane::e2e
