// The bit-parallel search of a run of single-character items, scanned from
// the end of the subject towards its start (the shift-and method on the
// run read backwards).
//
// Bit j of the state stands for the run's last j + 1 items. After the step
// to position t it is set when those items match the subject from t on; so
// the whole run matches at t when bit items - 1 is set. One step costs a
// few operations per word, whatever the run holds; while no tail matches,
// the search skips ahead to the next byte that the run's last item takes.
#include "regex/engine.hpp"

static void set_bit(run_word* set, std::size_t j)
{
    set[j / RUN_WORD_BITS] |= static_cast<run_word>(1) << (j % RUN_WORD_BITS);
}

void run_search_begin(run_search* search, const unsigned char* run, std::size_t items, run_word* scratch)
{
    std::size_t words = run_words(items);
    search->masks = scratch;
    search->state = scratch + 256 * words;
    search->words = words;
    search->items = items;
    for (std::size_t i = 0; i < run_search_words(items); ++i)
        scratch[i] = 0;
    run_word* any = search->state; // the '.' items, gathered here first
    for (std::size_t i = 0; i < items; ++i, run += instruction_size(run)) {
        std::size_t j = items - 1 - i; // the bit of item i, counted from the run's end
        if (*run == OP_CHAR && run[1] != 0) // the terminator is never matched
            set_bit(search->masks + run[1] * words, j);
        else if (*run == OP_CHAR)
            continue;
        else if (*run == OP_ANY)
            set_bit(any, j);
        else
            for (int k = 1; k < 256; ++k)
                if (class_has(run + 1, static_cast<unsigned char>(k)))
                    set_bit(search->masks + k * words, j);
    }
    for (int k = 1; k < 256; ++k) // '.' takes every byte but the terminator
        for (std::size_t w = 0; w < words; ++w)
            search->masks[k * words + w] |= any[w];
    for (std::size_t w = 0; w < words; ++w)
        any[w] = 0;
}

// One step to position t; returns 1 when some tail of the run matches there.
static inline int step(run_search* search, std::size_t t)
{
    const run_word* mask = search->masks + static_cast<unsigned char>(subject_start[t]) * search->words;
    run_word* state = search->state;
    if (search->words == 1) {
        state[0] = ((state[0] << 1) | 1) & mask[0];
        return state[0] != 0;
    }
    // From the top word down, each taking the high bit of the word below
    // it; the last item alone may start a match here.
    run_word live = 0;
    for (std::size_t w = search->words - 1; w > 0; --w) {
        state[w] = ((state[w] << 1) | (state[w - 1] >> (RUN_WORD_BITS - 1))) & mask[w];
        live |= state[w];
    }
    state[0] = ((state[0] << 1) | 1) & mask[0];
    return (live | state[0]) != 0;
}

static int whole_run(const run_search* search)
{
    std::size_t last = search->items - 1;
    return static_cast<int>((search->state[last / RUN_WORD_BITS] >> (last % RUN_WORD_BITS)) & 1);
}

int run_search_step(run_search* search, std::size_t t)
{
    step(search, t);
    return whole_run(search);
}

std::size_t run_search_find(run_search* search, std::size_t from)
{
    const unsigned char* subject = reinterpret_cast<const unsigned char*>(subject_start);
    const run_word* masks = search->masks;
    std::size_t words = search->words;
    while (from > 0) {
        if (!step(search, --from)) {
            // No tail matches: none will until the last item matches.
            while (from > 0 && (masks[subject[from - 1] * words] & 1) == 0)
                --from;
            continue;
        }
        if (whole_run(search))
            return from + 1;
    }
    return 0;
}
