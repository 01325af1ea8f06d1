#include "tree/tree_interaction.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"

namespace quorvane::tree {

namespace {

// Bytes of UTF-8 multi-byte sequences are never ASCII letters, so folding
// byte by byte leaves Chinese text as it is.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return base::asciiLower(a) == base::asciiLower(b); });
    return found != text.end() || part.empty();
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

TreeInteraction::TreeInteraction(TreeModel& model, store::Library& library, Timer& clickTimer,
                                 DescriptionView& descriptions, Messages& messages,
                                 const settings::Options& options, editor_link::TextDeliverer& deliverer)
    : model_(model),
      library_(library),
      clickTimer_(clickTimer),
      descriptions_(descriptions),
      messages_(messages),
      options_(options),
      deliverer_(deliverer) {}

void TreeInteraction::selectionChanged(TreeItemId item, SelectionCause cause) {
    model_.followViewSelection(item);
    step(cause == SelectionCause::Other ? ClickEvent::ProgramSelection : ClickEvent::UserSelection);
}

bool TreeInteraction::step(ClickEvent event) {
    const ClickStep next = clickStep(click_, event, clickTimer_.period() > 0);
    click_ = next.state;
    if (next.timer == ClickTimerAction::Start) clickTimer_.setPeriod(kClickDelayMs);
    if (next.timer == ClickTimerAction::Stop) clickTimer_.setPeriod(0);
    return next.showDescription;
}

void TreeInteraction::showDescription() {
    if (!step(ClickEvent::Tick)) return;

    const int selected = model_.selected();
    if (selected < 0) return;
    const store::Result<std::string> description = model_.isCommand(selected)
                                                       ? library_.commandDescription(model_.rowId(selected))
                                                       : library_.categoryDescription(model_.rowId(selected));
    if (!description) return;

    if (descriptions_.descriptionWindowExists())
        descriptions_.setDescriptionWindowText(*description);
    else
        descriptions_.setInfoText(*description);
}

void TreeInteraction::doubleClicked() {
    step(ClickEvent::DoubleClick);
    deliverSelected();
}

void TreeInteraction::deliverSelected() {
    const int command = model_.currentCommandItem();
    if (command < 0) return;

    std::string text = model_.itemName(command, options_.addChineseName);
    const std::string name = commandNameOf(text);
    auto mode = editor_link::DeliveryMode::Type;
    // A name ending in "{}" stands for a snippet: its description is pasted.
    if (endsWith(name, "{}")) {
        if (store::Result<std::string> snippet = library_.commandDescription(model_.rowId(command)))
            text = std::move(*snippet);
        mode = editor_link::DeliveryMode::Paste;
    }
    deliverer_.deliverText(text, mode);
}

bool TreeInteraction::labelEditBegins(int index) {
    previousLabel_ = model_.label(index);
    return index >= 0 && index < model_.count() && !model_.isCommand(index);
}

void TreeInteraction::labelEditEnds(int index, const std::optional<std::string>& edited) {
    if (index < 0 || index >= model_.count()) return;
    if (edited) model_.setLabel(index, *edited);
    const std::string label = model_.label(index);
    if (label == previousLabel_) return;

    // A command's label is not stored anywhere by an in-place edit; showing
    // it would only lie until the next start.
    if (model_.isCommand(index)) {
        model_.setLabel(index, previousLabel_);
        return;
    }
    if (isBlankName(label)) {
        model_.setLabel(index, previousLabel_);
        messages_.show(kBlankCategoryNameText);
        return;
    }
    if (!library_.renameCategory(model_.rowId(index), label)) model_.setLabel(index, previousLabel_);
}

void TreeInteraction::findCommand() {
    const std::optional<std::string> wanted = messages_.askText("输入要查找的命令：");
    if (!wanted) return;
    for (int i = 0; i < model_.count(); ++i) {
        if (!model_.isCommand(i) || !containsIgnoringCase(model_.label(i), *wanted)) continue;
        model_.setSelected(i);
        // As if clicked: its description follows on the click timer's tick.
        step(ClickEvent::UserSelection);
        return;
    }
    messages_.show("没找到命令", MessageIcon::Information);
}

}  // namespace quorvane::tree
