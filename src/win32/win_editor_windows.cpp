#include "win32/win_editor_windows.h"

#include <windows.h>

#include <vector>

#include "win32/own_input.h"
#include "win32/owned_handle.h"
#include "win32/win_text.h"
#include "win32/win_types.h"

namespace quorvane::win32 {
namespace {

Integrity::Reading failure() {
    return GetLastError() == ERROR_ACCESS_DENIED ? Integrity::Reading::Refused : Integrity::Reading::Failed;
}

Integrity integrityOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {failure(), 0};
    const OwnedHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size))
        return {failure(), 0};
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const PSID sid = label->Label.Sid;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    if (count == 0) return {Integrity::Reading::Failed, 0};
    return {Integrity::Reading::Read, static_cast<std::uint32_t>(*GetSidSubAuthority(sid, count - 1u))};
}

}  // namespace

std::string WinEditorWindows::processName(WindowHandle window) {
    DWORD id = 0;
    if (GetWindowThreadProcessId(toHwnd(window), &id) == 0) return {};
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (process.get() == nullptr) return {};
    wchar_t path[MAX_PATH * 2];
    DWORD length = MAX_PATH * 2;
    if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
    std::wstring_view full(path, length);
    const std::size_t slash = full.find_last_of(L"\\/");
    return toUtf8(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

WindowHandle WinEditorWindows::topLevelWindow(WindowHandle window) {
    if (!IsWindow(toHwnd(window))) return 0;
    // GA_ROOT follows parents only; GetParent would step to an owner too.
    return reinterpret_cast<WindowHandle>(GetAncestor(toHwnd(window), GA_ROOT));
}

std::optional<Rect> WinEditorWindows::windowRect(WindowHandle window) {
    RECT r{};
    if (!GetWindowRect(toHwnd(window), &r)) return std::nullopt;
    return toRect(r);
}

Integrity WinEditorWindows::processIntegrity(WindowHandle window) {
    DWORD id = 0;
    if (GetWindowThreadProcessId(toHwnd(window), &id) == 0) return {};
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (process.get() == nullptr) return {failure(), 0};
    return integrityOf(process.get());
}

Integrity WinEditorWindows::ownIntegrity() {
    return integrityOf(GetCurrentProcess());
}

bool WinEditorWindows::typeText(std::string_view text) {
    // Each UTF-16 unit pressed and released; a character outside the basic
    // plane goes as its two surrogates, which the receiving window joins.
    const std::wstring units = toUtf16(text);
    std::vector<INPUT> inputs;
    inputs.reserve(units.size() * 2);
    for (const wchar_t unit : units) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(unit);
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            input.ki.dwExtraInfo = kOwnInputMark;
            inputs.push_back(input);
        }
    }
    if (inputs.empty()) return true;
    // One call: the system puts the whole text in line without the user's
    // own keys between its characters.
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace quorvane::win32
