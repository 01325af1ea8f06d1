// The keyboard hook's work for the letter that completes a typed word in the
// target editor: the focus test, the key's character, the best page of the
// hint words that begin with the word (the word itself, then shorter words,
// then alphabetically), the popup made as wide as the page and placed at the
// caret, and the page drawn through the view (fakes for the desktop and the
// drawing, the real library read into memory beforehand); and Page Down on
// the list of a 1-letter word. Goal: p99 at most 1 ms with 100,000 hint
// words, for words of 1 to 4 letters; a 1-letter word matches a tenth of them.
// Reading the words into memory happens off the hook, on the panel's timer,
// when the library has changed: timed on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/large_library.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_hint_popup_view.h"
#include "fakes/fake_keyboard_hook.h"
#include "fakes/fake_messages.h"
#include "fakes/fake_mouse_hook.h"
#include "fakes/fake_text_codec.h"
#include "fakes/temp_dir.h"
#include "hints/typing_hints.h"
#include "store/db_connection.h"
#include "store/library.h"
#include "store/library_file.h"
#include "store/library_schema.h"
#include "store/record_store.h"
#include "store/sql_text.h"

namespace {

using namespace quorvane;

// A library of `count` hint words, built once per size and opened as the
// program opens it.
struct HintLibrary {
    fakes::TempDir dir;
    store::DbConnection control;
    store::RecordStore db;
    store::Library opened;
    bool ready = false;

    explicit HintLibrary(int count) {
        const auto path = dir / store::kLibraryFileName;
        ready = store::createLibrary(path, store::kLibraryPassword) &&
                db.Open(control, path, store::kLibraryPassword) && bench::fillHintWords(control, db, count) &&
                opened.open(path, store::kLibraryPassword);
    }

    // The first word of the library in capitals: what a user typing it sends the hook.
    std::string firstWord() {
        std::vector<std::string> words;
        db.ReadColumn(words, store::kHintTable, store::kHintWordColumn, "ID = 1");
        std::string word = words.empty() ? std::string() : words.front();
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return word;
    }
    int matches(const std::string& word) {
        std::vector<std::string> words;
        return db.ReadColumn(words, store::kHintTable, store::kHintWordColumn,
                             store::sqlLikePrefix(store::kHintWordColumn, word));
    }
};

HintLibrary& library(int count) {
    static std::map<int, std::unique_ptr<HintLibrary>> libraries;
    auto& built = libraries[count];
    if (!built) built = std::make_unique<HintLibrary>(count);
    return *built;
}

// The typing hints with fakes around them; the user has clicked into the
// editor, which has the focus and a caret.
struct HintsWorld {
    fakes::FakeClock clock;
    fakes::FakeDesktop desktop{&clock};
    fakes::FakeClipboard clipboard{&clock};
    fakes::FakeTextCodec codec;
    fakes::FakeMessages messages;
    fakes::FakeKeyboardHook keyboardHook;
    fakes::FakeMouseHook mouseHook;
    fakes::FakeHintPopupView popup;
    editor_link::EditorLink editorLink{{desktop, clipboard, clock, codec, messages}, clock.makeTimer()};
    settings::Options options{.hintsEnabled = true, .cursorTracking = true};
    DpiScale scale;
    hints::TypingHints hints;

    explicit HintsWorld(store::Library& library)
        : hints({desktop, keyboardHook, mouseHook, popup, clock, codec}, library, editorLink, options,
                scale) {
        const WindowHandle editor = desktop.addWindow("Afx:400000:8");
        desktop.focused = editor;
        desktop.hasCaret = true;
        desktop.caret = {500, 300};
        desktop.clientOrigins[editor] = {400, 200};
        editorLink.leftButtonPressed(desktop.pressOn(editor, clock.tickCount()));
        hints.createPopup();
        // Reads the words into memory, as the panel's timer does.
        hints.installKeyboardWatcher();
        hints.watchKeyboardHook();
    }
    void press(int key) {
        hints.onKey({key, KeyKind::Down});
        hints.onKey({key, KeyKind::Up});
    }
};

struct Samples {
    std::vector<double> microseconds;

    template <typename Work>
    void time(benchmark::State& state, Work work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        microseconds.push_back(took.count() * 1e6);
    }
    void report(benchmark::State& state);
};

double percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void Samples::report(benchmark::State& state) {
    state.counters["p50_us"] = percentile(microseconds, 0.50);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
}

// Arguments: the number of hint words, the letters typed.
void BM_HookLetter(benchmark::State& state) {
    HintLibrary& words = library(static_cast<int>(state.range(0)));
    const std::string typed = words.firstWord().substr(0, static_cast<std::size_t>(state.range(1)));
    if (!words.ready || typed.size() != static_cast<std::size_t>(state.range(1))) {
        state.SkipWithError("could not build the library");
        return;
    }
    HintsWorld world(words.opened);
    Samples samples;
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < typed.size(); ++i) world.press(typed[i]);
        samples.time(state, [&] { world.hints.onKey({typed.back(), KeyKind::Down}); });
        if (!world.hints.hintPopupShown()) {
            state.SkipWithError("the word typed found no hints");
            break;
        }
        world.hints.onKey({typed.back(), KeyKind::Up});
        // Space ends the word.
        world.press(vk::Space);
    }
    state.counters["matches"] = words.matches(typed);
    samples.report(state);
}
BENCHMARK(BM_HookLetter)
    ->ArgsProduct({{10'000, 100'000}, {1, 2, 3, 4}})
    ->ArgNames({"words", "letters"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Page Down on the list of a 1-letter word, hints taken with Tab: the next
// page of the best matches found and drawn. Argument: the number of hint words.
void BM_HookPageDown(benchmark::State& state) {
    HintLibrary& words = library(static_cast<int>(state.range(0)));
    const std::string typed = words.firstWord().substr(0, 1);
    if (!words.ready || typed.empty()) {
        state.SkipWithError("could not build the library");
        return;
    }
    HintsWorld world(words.opened);
    world.press(typed.front());
    Samples samples;
    for (auto _ : state) {
        samples.time(state, [&] { world.hints.onKey({vk::PageDown, KeyKind::Down}); });
        world.hints.onKey({vk::PageDown, KeyKind::Up});
        // Back to the first page now and then, so that pages stay full.
        if (world.hints.popup().pageNumber() >= 50) {
            world.press(vk::Space);
            world.press(typed.front());
        }
    }
    samples.report(state);
}
BENCHMARK(BM_HookPageDown)
    ->Arg(100'000)
    ->ArgNames({"words"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// Reading every hint word of the library into memory, as the panel's timer
// does after the library has changed. Argument: the number of hint words.
void BM_ReadHintWords(benchmark::State& state) {
    HintLibrary& words = library(static_cast<int>(state.range(0)));
    if (!words.ready) {
        state.SkipWithError("could not build the library");
        return;
    }
    for (auto _ : state) {
        hints::HintLookup lookup(words.opened);
        lookup.refresh();
        benchmark::DoNotOptimize(lookup.page("G", 0));
    }
}
BENCHMARK(BM_ReadHintWords)
    ->Arg(20'000)
    ->Arg(100'000)
    ->ArgNames({"words"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
