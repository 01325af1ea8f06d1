#include "hints/hint_entry_window.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "hints/hint_words_file.h"

namespace quorvane::hints {
namespace {

namespace ids = hint_entry_ids;
using Kind = FormControlKind;

// Stores a word the user confirmed; nullopt when it was stored, else the
// text that tells the user why not.
using HintSubmit = std::function<std::optional<const char*>(const store::HintWord&)>;

class HintEntryWindow final : public FormController {
public:
    HintEntryWindow(Messages& messages, HintSubmit submit)
        : messages_(messages), submit_(std::move(submit)) {}

    void clicked(int id, FormView& form) override {
        if (id == ids::Ok) addEntry(form);
    }

private:
    void addEntry(FormView& form) {
        const std::string word = form.text(ids::WordBox);
        if (word.empty()) return;
        // The fields keep what the user typed.
        if (const std::optional<const char*> refusal = submit_({word, form.text(ids::DescriptionBox)})) {
            messages_.show(*refusal, MessageIcon::None);
            return;
        }
        form.setText(ids::WordBox, "");
        form.setText(ids::DescriptionBox, "");
        form.setFocus(ids::WordBox);
    }

    Messages& messages_;
    HintSubmit submit_;
};

// Compared by the column's own rule, without case. A lookup that failed is
// no answer: storing then could make a second row.
std::optional<const char*> storeHintWord(store::Library& library, const store::HintWord& hint) {
    const store::Result<bool> exists = library.hintWordExists(hint.word);
    if (!exists) return kHintAddFailedText;
    if (*exists) return kHintExistsText;
    if (!library.addHintWord(hint)) return kHintAddFailedText;
    return std::nullopt;
}

}  // namespace

FormLayout hintEntryForm() {
    const int limit = static_cast<int>(kMaxHintCharacters);
    return {"",
            338,
            200,
            false,
            {
                // 60 wide, not 56: five characters of the system font need it.
                {Kind::Label, 0, "命令名称：", {12, 22, 60, 16}},
                {Kind::Edit, ids::WordBox, "", {74, 18, 248, 22}, limit},
                {Kind::Label, 0, "命令说明：", {11, 49, 60, 16}},
                {Kind::Edit, ids::DescriptionBox, "", {74, 45, 248, 22}, limit},
                {Kind::Label, 0, "命令说明框可以不填", {77, 72, 114, 17}},
                {Kind::DefaultButton, ids::Ok, "确定", {83, 106, 72, 32}},
                {Kind::Button, ids::Cancel, "取消", {186, 106, 72, 32}},
            }};
}

void showHintEntryWindow(FormHost& forms, Messages& messages, store::Library& library) {
    HintEntryWindow window(messages,
                           [&library](const store::HintWord& hint) { return storeHintWord(library, hint); });
    forms.run(hintEntryForm(), window);
}

}  // namespace quorvane::hints
