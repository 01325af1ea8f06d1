#pragma once
// Program-wide values fed by the settings file; all off or 0 at process start.
namespace quorvane::settings {

// How a hint in the list is chosen.
enum class HintAcceptStyle {
    Tab,  // "Tab 选择": Tab takes the selected row; Up and Down select; digits and Space type themselves
    DigitsAndSpace,  // "数字和空格选择": a digit takes the row of its label, Space the first row
};

struct Options {
    bool autoSemicolon = false;
    bool hintsEnabled = false;
    bool addChineseName = false;
    HintAcceptStyle hintAcceptStyle = HintAcceptStyle::Tab;
    // "光标跟踪": the hint list goes beside the editor's caret. The menu's
    // check mark shows it.
    bool cursorTracking = false;
};

struct PanelGeometry {
    int panelWidth = 0;
    int panelHeight = 0;
    int shrinkSpeed = 0;
    int shrinkStep = 0;
};

}  // namespace quorvane::settings
