#include "editors/editor_list.h"

#include <tuple>

#include "base/ascii.h"

namespace quorvane::editors {
namespace {

// The length of the UTF-8 character at `at` (a stray byte counts as one).
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

bool sameCharacter(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? base::equalsIgnoringAsciiCase(a, b) : a == b;
}

// One alternative, wildcards and all: greedy with a single point to go back
// to, which is enough for '*' (each later '*' only moves that point on).
bool globMatches(std::string_view glob, std::string_view text, bool ignoreCase) {
    std::size_t g = 0;
    std::size_t t = 0;
    std::optional<std::size_t> starAt;  // the glob position after the last '*'
    std::size_t starText = 0;           // where in the text that '*' now ends
    while (t < text.size()) {
        const std::size_t textLength = characterLength(text, t);
        if (g < glob.size() && glob[g] == '*') {
            starAt = ++g;
            starText = t;
            continue;
        }
        if (g < glob.size()) {
            const std::size_t globLength = characterLength(glob, g);
            if (glob[g] == '?' ||
                sameCharacter(glob.substr(g, globLength), text.substr(t, textLength), ignoreCase)) {
                g += globLength;
                t += textLength;
                continue;
            }
        }
        if (!starAt) return false;
        g = *starAt;
        starText += characterLength(text, starText);
        t = starText;
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

template <typename Each>
void forEachAlternative(std::string_view pattern, Each each) {
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = pattern.find('|', start);
        each(pattern.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return;
        start = bar + 1;
    }
}

bool hasWildcard(std::string_view glob) {
    return glob.find_first_of("*?") != std::string_view::npos;
}

// How well a class pattern matches: nullopt when not at all.
struct ClassMatch {
    bool onWindow = false;  // the window's own class, not only its top-level's
    bool literal = false;   // by an alternative without wildcards
};

std::optional<ClassMatch> classMatch(std::string_view pattern, const WindowFacts& window,
                                     bool throughTopLevel) {
    std::optional<ClassMatch> best;
    forEachAlternative(pattern, [&](std::string_view glob) {
        for (const bool onWindow : {true, false}) {
            if (!onWindow && !throughTopLevel) continue;
            const std::string& className = onWindow ? window.className : window.topLevelClass;
            if (!globMatches(glob, className, false)) continue;
            const ClassMatch found{onWindow, !hasWildcard(glob)};
            if (!best || std::tie(found.onWindow, found.literal) > std::tie(best->onWindow, best->literal))
                best = found;
        }
    });
    return best;
}

EditorEntry entry(const char* name, const char* classPattern, const char* processPattern, Delivery delivery,
                  Forward forward = Forward::TopLevel, bool semicolon = true) {
    return {name, classPattern, processPattern, delivery, forward, true, semicolon};
}

}  // namespace

std::vector<EditorEntry> builtInEditors() {
    return {
        entry("经典编辑视图", "Afx:400000:8", "", Delivery::AnsiBytes, Forward::Outermost),
        entry("托管编辑器", "*HwndWrapper*", "", Delivery::AnsiBytes, Forward::Itself),
        // Browsers share these classes; only the editors built on them are meant.
        entry("VS Code 与 Electron 编辑器", "Chrome_WidgetWin_1|Chrome_RenderWidgetHostHWND",
              "Code.exe|Code - Insiders.exe|VSCodium.exe|Cursor.exe", Delivery::Unicode),
        entry("CLion 与 JetBrains IDE", "SunAwtFrame|SunAwtCanvas", "", Delivery::Unicode),
        entry("Notepad++、Code::Blocks 与 Scintilla 编辑器", "Scintilla", "", Delivery::Unicode),
        entry("Qt Creator 与 Qt 编辑器", "Qt5*QWindowIcon|Qt6*QWindowIcon", "", Delivery::Unicode),
        entry("Sublime Text", "PX_WINDOW_CLASS", "", Delivery::Unicode),
        entry("记事本", "Edit|RichEditD2DPT", "notepad.exe", Delivery::Unicode),
        // Prose and a shell, not code: Enter there takes no semicolon.
        entry("写字板与 RichEdit 编辑框", "RICHEDIT50W|RichEdit20W|RichEdit20A", "", Delivery::Unicode,
              Forward::TopLevel, false),
        entry("Windows 终端", "CASCADIA_HOSTING_WINDOW_CLASS", "", Delivery::Unicode, Forward::TopLevel,
              false),
    };
}

bool patternMatches(std::string_view pattern, std::string_view text, bool ignoreCase) {
    bool matched = false;
    forEachAlternative(
        pattern, [&](std::string_view glob) { matched = matched || globMatches(glob, text, ignoreCase); });
    return matched;
}

std::optional<std::size_t> matchEditor(const std::vector<EditorEntry>& list, const WindowFacts& window) {
    std::optional<std::size_t> winner;
    std::tuple<bool, bool, bool> winnerRank;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EditorEntry& candidate = list[i];
        const bool hasClass = !candidate.classPattern.empty();
        const bool hasProcess = !candidate.processPattern.empty();
        if (!hasClass && !hasProcess) continue;
        ClassMatch byClass;
        if (hasClass) {
            // The designed kinds are told by the window's own class alone.
            const std::optional<ClassMatch> found =
                classMatch(candidate.classPattern, window, candidate.forward == Forward::TopLevel);
            if (!found) continue;
            byClass = *found;
        }
        if (hasProcess && (window.processName.empty() ||
                           !patternMatches(candidate.processPattern, window.processName, true)))
            continue;
        const std::tuple<bool, bool, bool> rank{byClass.onWindow, hasClass && hasProcess, byClass.literal};
        // Ties go to the later entry.
        if (!winner || rank >= winnerRank) {
            winner = i;
            winnerRank = rank;
        }
    }
    return winner;
}

Method chooseMethod(Delivery delivery, editor_link::DeliveryMode mode, std::string_view text) {
    if (mode == editor_link::DeliveryMode::Paste) return Method::Paste;
    switch (delivery) {
        case Delivery::AnsiBytes:
            return Method::PostAnsi;
        case Delivery::Paste:
            return Method::Paste;
        case Delivery::Unicode:
            break;
    }
    const bool lineBreak = text.find_first_of("\r\n") != std::string_view::npos;
    return lineBreak || utf8Length(text) > kLongestTypedText ? Method::Paste : Method::TypeUnicode;
}

WindowHandle windowToBringForward(Forward forward, WindowHandle editor, WindowHandle outermostAncestor) {
    switch (forward) {
        case Forward::Outermost:
            return outermostAncestor;
        case Forward::Itself:
            return editor;
        case Forward::TopLevel:
            break;
    }
    return outermostAncestor != 0 ? outermostAncestor : editor;
}

bool editorRunsAboveUs(const Integrity& ours, const Integrity& editor) {
    const bool oursKnown = ours.reading == Integrity::Reading::Read;
    switch (editor.reading) {
        case Integrity::Reading::Read:
            return oursKnown && editor.level > ours.level;
        case Integrity::Reading::Refused:
            // Only a process above us keeps its rights from us; nothing is above system.
            return !(oursKnown && ours.level >= kSystemIntegrity);
        case Integrity::Reading::Failed:
            break;
    }
    return false;
}

std::optional<std::string> entryProblem(const EditorEntry& entry, const TextCodec& codec) {
    const auto blank = [](std::string_view text) {
        return text.find_first_not_of(" \t") == std::string_view::npos;
    };
    if (blank(entry.name)) return "请填写编辑器的名称。";
    if (entry.classPattern.empty() && entry.processPattern.empty())
        return "请填写窗口类名或进程名，至少一项。";
    if (utf8Length(entry.name) > kLongestEditorName)
        return "名称最多 " + std::to_string(kLongestEditorName) + " 个字符。";
    const std::pair<const std::string*, const char*> patterns[] = {{&entry.classPattern, "窗口类名"},
                                                                   {&entry.processPattern, "进程名"}};
    for (const auto& [pattern, what] : patterns) {
        if (utf8Length(*pattern) > kLongestPattern)
            return std::string(what) + "最多 " + std::to_string(kLongestPattern) + " 个字符。";
    }
    const std::pair<const std::string*, const char*> fields[] = {
        {&entry.name, "名称"}, {&entry.classPattern, "窗口类名"}, {&entry.processPattern, "进程名"}};
    for (const auto& [field, what] : fields) {
        // The settings file is GBK: a character it lacks would come back as '?'.
        if (!isUtf8(*field) || codec.toUtf8(codec.fromUtf8(*field, CodePage::Gbk), CodePage::Gbk) != *field)
            return std::string(what) + "中有设置文件无法保存的字符。";
    }
    return std::nullopt;
}

}  // namespace quorvane::editors
