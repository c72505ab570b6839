// The bit-parallel search of a run of single-character items, scanned from
// the end of the subject towards its start (the shift-and method on the
// run read backwards).
//
// Bit j of the state stands for the run's last j + 1 items. After the step
// to position t it is set when those items match the subject from t on; so
// the whole run matches at t when bit items - 1 is set. One step costs a
// few operations per word, whatever the run holds; while the tails that
// match are no longer than a word, the search steps the first word alone.
#include "regex/engine.hpp"

const run_word HIGH_BIT = static_cast<run_word>(1) << (RUN_WORD_BITS - 1);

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
    search->whole_word = search->state + (items - 1) / RUN_WORD_BITS;
    search->whole_bit = static_cast<run_word>(1) << ((items - 1) % RUN_WORD_BITS);
    for (std::size_t i = 0; i < run_search_words(items); ++i)
        scratch[i] = 0;
    run_word* masks = search->masks;
    run_word* any = masks; // the '.' items, gathered first in the terminator's set
    for (std::size_t i = 0; i < items; ++i) {
        std::size_t j = items - 1 - i; // the bit of item i, counted from the run's end
        if (*run == OP_CHAR) { // never of the terminator: no pattern holds one
            set_bit(masks + run[1] * words, j);
            run += 2;
        } else if (*run == OP_ANY) {
            set_bit(any, j);
            ++run;
        } else {
            for (int k = 1; k < 256; ++k)
                if (class_has(run + 1, static_cast<unsigned char>(k)))
                    set_bit(masks + k * words, j);
            run += 1 + CLASS_SET_SIZE;
        }
    }
    // '.' takes every byte but the terminator, whose set ends empty; the
    // gathered words are the last read.
    for (std::size_t i = 256 * words; i-- > 0;)
        masks[i] = i < words ? 0 : masks[i] | any[i % words];
}

// One step to position t, from the top word down, each taking the high
// bit of the word below it. Returns nonzero when a word above the first
// holds a tail.

static inline run_word step(run_search* search, std::size_t t)
{
    const run_word* mask = search->masks + static_cast<unsigned char>(subject_start[t]) * search->words;
    run_word* state = search->state;
    run_word upper = 0;
    for (std::size_t w = search->words - 1; w > 0; --w) {
        state[w] = ((state[w] << 1) | (state[w - 1] >> (RUN_WORD_BITS - 1))) & mask[w];
        upper |= state[w];
    }
    state[0] = ((state[0] << 1) | 1) & mask[0]; // the last item alone may start a match here
    return upper;
}

static int whole_run(const run_search* search)
{
    return (*search->whole_word & search->whole_bit) != 0;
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
    run_word* state = search->state;
    std::size_t words = search->words;
    // While the tails fit in the first word it is stepped alone, until the
    // whole run (one word) or a tail about to pass into the second word.
    const run_word stop = words == 1 ? search->whole_bit : HIGH_BIT;
    run_word upper = 1; // the words above the first are not known to be empty
    while (from > 0) {
        run_word s = state[0];
        if (upper != 0 || (s & HIGH_BIT) != 0) {
            upper = step(search, --from);
        } else {
            do
                s = ((s << 1) | 1) & masks[subject[--from] * words];
            while ((s & stop) == 0 && from > 0);
            state[0] = s;
        }
        if (whole_run(search))
            return from + 1;
    }
    return 0;
}
