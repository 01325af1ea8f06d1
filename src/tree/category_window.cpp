#include "tree/category_window.h"

#include "tree/tree_model.h"

namespace quorvane::tree {

namespace ids = category_window_ids;

FormLayout categoryForm() {
    using Kind = FormControlKind;
    return {kAddCategoryCaption,
            380,
            259,
            false,
            {
                // The labels start further left than designed and reach to
                // 2 pixels before their boxes, so the UI font never cuts them off.
                {Kind::Label, 0, "分类名称：", {8, 18, 64, 16}},
                {Kind::Edit, ids::Name, "", {74, 14, 284, 24}},
                {Kind::Label, 0, "分类说明：", {8, 45, 64, 16}},
                {Kind::MultilineEdit, ids::Description, "", {74, 41, 284, 119}},
                {Kind::DefaultButton, ids::Ok, "确定", {87, 174, 80, 32}},
                {Kind::Button, ids::Cancel, "取消", {207, 174, 80, 32}},
            }};
}

namespace {

class CategoryWindow final : public FormController {
public:
    CategoryWindow(const CategoryInput& initial, Messages& messages)
        : initial_(initial), messages_(messages) {}

    void opened(FormView& form) override {
        if (!describing()) return;
        form.setText(ids::Name, initial_.name);
        form.setCaption(kEditCategoryDescriptionCaption);
        form.setText(ids::Description, initial_.description);
        // What is typed over the name would not be stored: only the description is.
        form.setEnabled(ids::Name, false);
        form.setFocus(ids::Description);
    }

    void clicked(int id, FormView& form) override {
        if (id != ids::Ok) return;
        // A blank name would be stored, and a category without one opens this
        // window in add mode when its description is to change.
        if (!describing() && isBlankName(form.text(ids::Name))) {
            messages_.show(kBlankCategoryNameText);
            form.setFocus(ids::Name);
            return;
        }
        confirmed_ = CategoryInput{form.text(ids::Name), form.text(ids::Description)};
        form.close();
    }

    std::optional<CategoryInput> confirmed() { return std::move(confirmed_); }

private:
    bool describing() const { return !initial_.name.empty(); }

    const CategoryInput& initial_;
    Messages& messages_;
    std::optional<CategoryInput> confirmed_;
};

}  // namespace

std::optional<CategoryInput> askCategory(FormHost& forms, Messages& messages, const CategoryInput& initial) {
    CategoryWindow window(initial, messages);
    forms.run(categoryForm(), window);
    return window.confirmed();
}

}  // namespace quorvane::tree
