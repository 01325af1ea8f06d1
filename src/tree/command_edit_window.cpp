#include "tree/command_edit_window.h"

#include <algorithm>
#include <utility>

#include "tree/tree_model.h"

namespace quorvane::tree {

namespace ids = command_window_ids;

namespace {

constexpr int kDescriptionLeft = 61;
constexpr int kDescriptionTop = 89;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
constexpr int kAddButtonLeft = 130;
constexpr int kCloseButtonLeft = 252;

}  // namespace

FormLayout commandForm() {
    using Kind = FormControlKind;
    const CommandFormPlaces designed{{kDescriptionLeft, kDescriptionTop, 387, 143},
                                     {kAddButtonLeft, 256, kButtonWidth, kButtonHeight},
                                     {kCloseButtonLeft, 256, kButtonWidth, kButtonHeight}};
    return {kCommandWindowCaption,
            464,
            343,
            true,
            {
                // Each label reaches to 2 pixels before its box, so the UI font never cuts it off.
                {Kind::Label, 0, "命令名：", {11, 12, 48, 16}},
                {Kind::Edit, ids::Name, "", {61, 7, 386, 24}, 255},
                {Kind::Label, 0, "中文名：", {10, 40, 49, 16}},
                {Kind::Edit, ids::ChineseName, "", {61, 35, 386, 24}, 255},
                {Kind::Label, 0, "分类：", {22, 66, 37, 16}},
                {Kind::DropDownList, ids::Category, "", {61, 63, 187, 22}},
                {Kind::Label, 0, "说明：", {21, 90, 38, 16}},
                {Kind::MultilineEdit, ids::Description, "", designed.description},
                {Kind::DefaultButton, ids::Add, "添加", designed.addButton},
                {Kind::Button, ids::Close, "关闭", designed.closeButton},
            }};
}

CommandFormPlaces commandFormPlaces(int clientWidth, int clientHeight) {
    const int buttonTop = std::max(0, clientHeight - 50);
    return {
        {kDescriptionLeft, kDescriptionTop, std::max(0, clientWidth - 70), std::max(0, clientHeight - 150)},
        {kAddButtonLeft, buttonTop, kButtonWidth, kButtonHeight},
        {kCloseButtonLeft, buttonTop, kButtonWidth, kButtonHeight}};
}

CommandEditWindow::CommandEditWindow(CommandEditMode mode, std::vector<CategoryChoice> categories,
                                     int selectedChoice, std::optional<store::CommandRow> edited,
                                     Messages& messages, CommandSubmit submit)
    : mode_(mode),
      categories_(std::move(categories)),
      selectedChoice_(selectedChoice),
      edited_(std::move(edited)),
      messages_(messages),
      submit_(std::move(submit)) {}

void CommandEditWindow::opened(FormView& form) {
    const bool modifying = mode_ == CommandEditMode::Modify;
    form.setText(ids::Add, modifying ? "修改" : "添加");
    std::vector<std::string> names;
    names.reserve(categories_.size());
    for (const CategoryChoice& choice : categories_) names.push_back(choice.name);
    form.setItems(ids::Category, names);
    if (selectedChoice_ >= 0) form.selectItem(ids::Category, selectedChoice_);
    if (modifying && edited_) {
        form.setText(ids::Name, edited_->name);
        form.setText(ids::ChineseName, edited_->chineseName);
        form.setText(ids::Description, edited_->description);
    }
}

void CommandEditWindow::clicked(int id, FormView& form) {
    if (id != ids::Add) return;
    const int entry = form.selectedItem(ids::Category);
    if (entry < 0 || entry >= static_cast<int>(categories_.size())) {
        messages_.show("请选择分类");
        return;
    }
    const std::string name = form.text(ids::Name);
    if (name.empty()) {
        messages_.show("请输入命令名");
        return;
    }
    if (name.find(kChineseNameSeparator) != std::string::npos) {
        messages_.show(kSeparatorInNameText);
        form.setFocus(ids::Name);
        return;
    }
    const store::CommandFields fields{name, form.text(ids::ChineseName),
                                      categories_[static_cast<std::size_t>(entry)].number,
                                      form.text(ids::Description)};
    if (const std::optional<std::string> refusal = submit_(fields)) {
        messages_.show(*refusal);
        return;
    }
    if (mode_ == CommandEditMode::Modify) {
        form.close();
        return;
    }
    // Ready for the next command of the same category.
    form.setText(ids::Name, "");
    form.setText(ids::ChineseName, "");
    form.setText(ids::Description, "");
    form.setFocus(ids::Name);
}

void CommandEditWindow::resized(int clientWidth, int clientHeight, FormView& form) {
    const CommandFormPlaces places = commandFormPlaces(clientWidth, clientHeight);
    form.place(ids::Description, places.description);
    form.place(ids::Add, places.addButton);
    form.place(ids::Close, places.closeButton);
}

}  // namespace quorvane::tree
