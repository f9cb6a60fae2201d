#pragma once
// The title score of one search word. Every occurrence of the word in a title is found with the
// Knuth-Morris-Pratt scan, and only occurrences that begin a title word count: one that is a whole
// word earns the full title weight, one that runs on into a longer word earns a share of it, the
// word's length over the whole title's length. Words are separated by the blank alone, so a hyphen
// or an apostrophe keeps both sides in one word. Characters are 16-bit units compared exactly:
// callers lower-case both sides first. It holds no state; the failure table is rebuilt per call.
#include <cstdint>
#include <string_view>
#include <vector>

class StringSearcher {
  public:
    // The score, normally 0 or more; titleWeight is the configured weight of a title word, read
    // afresh by the caller at every call. An empty word scores 0 (the scorers never pass one).
    static std::int32_t kmp_search(std::u16string_view word, std::u16string_view title,
                                   std::int32_t titleWeight);

    // Entry i is the length of the longest proper prefix of word[0..i] that is also its suffix.
    static std::vector<std::int32_t> computePrefixFunction(std::u16string_view word);

    // The same score with the word's failure table made beforehand, for a scan of many titles.
    static std::int32_t ScoreWithTable(std::u16string_view word, const std::vector<std::int32_t>& table,
                                       std::u16string_view title, std::int32_t titleWeight);
};
