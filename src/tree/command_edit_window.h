#pragma once
// CommandEditWindow: adds commands to a chosen category, any number in one
// opening, or modifies the selected command and closes. It checks what the
// user typed and hands each command to its caller, which stores it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/messages.h"
#include "store/library.h"

namespace quorvane::tree {

namespace command_window_ids {
inline constexpr int Add = 1;  // "添加", or "修改" when modifying
inline constexpr int Close = kCloseFormId;
inline constexpr int Name = 1601;
inline constexpr int ChineseName = 1602;
inline constexpr int Category = 1603;
inline constexpr int Description = 1604;
}  // namespace command_window_ids

inline constexpr char kCommandWindowCaption[] = "命令添加";
// A name holding " //" would be cut there whenever it is delivered or looked up.
inline constexpr char kSeparatorInNameText[] = "命令名中不能含有“ //”，它用来隔开中文名";

FormLayout commandForm();

// Where the description box and the two buttons go in a client area of this
// size (pixels at 96 DPI); nothing else moves.
struct CommandFormPlaces {
    Rect description;
    Rect addButton;
    Rect closeButton;
};
CommandFormPlaces commandFormPlaces(int clientWidth, int clientHeight);

enum class CommandEditMode { Add = 0, Modify = 1 };

// An entry of the category list: the categories in row order, by name.
struct CategoryChoice {
    std::string name;
    std::int32_t number = 0;
};

// Stores a command the user confirmed; nullopt when it was stored, else the
// text that tells the user why not (the window then keeps what was typed).
using CommandSubmit = std::function<std::optional<std::string>(const store::CommandFields&)>;

class CommandEditWindow final : public FormController {
public:
    // The list starts on `selectedChoice` (-1: none). `edited` is the row of
    // the selected command when modifying.
    CommandEditWindow(CommandEditMode mode, std::vector<CategoryChoice> categories, int selectedChoice,
                      std::optional<store::CommandRow> edited, Messages& messages, CommandSubmit submit);

    void opened(FormView& form) override;
    void clicked(int id, FormView& form) override;
    void resized(int clientWidth, int clientHeight, FormView& form) override;

private:
    CommandEditMode mode_;
    std::vector<CategoryChoice> categories_;
    int selectedChoice_;
    std::optional<store::CommandRow> edited_;
    Messages& messages_;
    CommandSubmit submit_;
};

}  // namespace quorvane::tree
