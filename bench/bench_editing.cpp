// The channel commands on a full page (9,990 channels, all eight favourites lists
// full), each beside the row-by-row reference. The reference block moves cost n passes
// over the rows between, so they also run on smaller pages; the direct moves run on
// those same pages for a like-for-like ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "channels/user_prompts.h"
#include "editing/channel_edit.h"
#include "editing/find.h"
#include "reference_editing.h"

namespace {

using rivo::ListPage;

constexpr int kFull = 9990;

const ListPage& BasePage(int channels) {
    static std::map<int, ListPage> pages;
    auto it = pages.find(channels);
    if (it == pages.end()) it = pages.emplace(channels, rivo::reference::FullPage(channels)).first;
    return it->second;
}

class YesPrompts final : public rivo::UserPrompts {
public:
    rivo::Answer ask(const std::string&, const std::string&, rivo::Icon, rivo::Buttons) override {
        return rivo::Answer::Yes;
    }
};

// Runs op on a fresh copy of the page in every iteration; the copy is not timed.
template <typename Op>
void OnFreshPages(benchmark::State& state, int channels, Op op) {
    const ListPage& base = BasePage(channels);
    for (auto _ : state) {
        state.PauseTiming();
        ListPage page = base;
        state.ResumeTiming();
        op(page);
        benchmark::DoNotOptimize(page.channelGrid.rowCount());
        state.PauseTiming();
        page = ListPage();  // destroy outside the timing too
        state.ResumeTiming();
    }
    state.counters["channels"] = channels;
}

// ---- delete a block of 1,000 closing the gap --------------------------------------

void DeleteBlock(benchmark::State& state) {
    rivo::NullProgress progress;
    OnFreshPages(state, kFull,
                 [&](ListPage& page) { rivo::DeleteChannels(page, 1001, 2000, true, progress); });
}
void DeleteBlockReference(benchmark::State& state) {
    OnFreshPages(state, kFull,
                 [](ListPage& page) { rivo::reference::DeleteChannels(page, 1001, 2000, true); });
}

// ---- insert at row 1 -----------------------------------------------------------------

void InsertFirst(benchmark::State& state) {
    YesPrompts prompts;
    OnFreshPages(state, kFull, [&](ListPage& page) { rivo::InsertEmptyChannel(page, 1, prompts); });
}
void InsertFirstReference(benchmark::State& state) {
    OnFreshPages(state, kFull,
                 [](ListPage& page) { rivo::reference::InsertEmptyChannel(page, 1); });
}

// ---- move a block of half the page down and up ------------------------------------
// Arguments: channels; the block is the first (down) or last (up) half of the page and
// goes to the other end.

void MoveDown(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const int n = channels / 2;
    rivo::NullProgress progress;
    OnFreshPages(state, channels, [&](ListPage& page) {
        rivo::MoveChannels(page, 1, n, channels - n + 1, progress);
    });
}
void MoveDownReference(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const int n = channels / 2;
    OnFreshPages(state, channels, [&](ListPage& page) {
        rivo::reference::MoveChannels(page, 1, n, channels - n + 1);
    });
}
void MoveUp(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const int n = channels / 2;
    rivo::NullProgress progress;
    OnFreshPages(state, channels, [&](ListPage& page) {
        rivo::MoveChannels(page, channels - n + 1, channels, 1, progress);
    });
}
void MoveUpReference(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const int n = channels / 2;
    OnFreshPages(state, channels, [&](ListPage& page) {
        rivo::reference::MoveChannels(page, channels - n + 1, channels, 1);
    });
}

}  // namespace

// Find compares collation keys: a text no name holds walks every one of the 9,990
// names once, the worst an F3 can cost.
void FindNoMatch(benchmark::State& state) {
    const ListPage& page = BasePage(kFull);
    for (auto _ : state) benchmark::DoNotOptimize(rivo::FindChannel(page, "T\xE9l\xE9visione", 1));
}
BENCHMARK(FindNoMatch)->Unit(benchmark::kMillisecond);

BENCHMARK(DeleteBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteBlockReference)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertFirstReference)->Unit(benchmark::kMillisecond);
// 9,990 channels: a block of 4,995 (the 5,000 asked for does not split the page evenly).
BENCHMARK(MoveDown)->Arg(kFull)->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveUp)->Arg(kFull)->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveDownReference)->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MoveUpReference)->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
