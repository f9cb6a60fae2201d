/*
 * Scores one word against a title in a single pass that never steps back in the title. kmp_search
 * builds the failure table and hands it to ScoreWithTable, which a caller scanning many titles can
 * use directly with a table from computePrefixFunction. The table must belong to the same word;
 * only its length is checked.
 */
#include "search/StringSearcher.h"

#include "search/ScoreArithmetic.h"

namespace {

constexpr char16_t kWordSeparator = u' ';

}  // namespace

std::vector<std::int32_t> StringSearcher::computePrefixFunction(std::u16string_view word) {
    std::vector<std::int32_t> table(word.size(), 0);
    // k is the length of the prefix matched so far; "abab" gives 0, 0, 1, 2.
    std::size_t k = 0;
    for (std::size_t i = 1; i < word.size(); ++i) {
        while (k > 0 && word[k] != word[i]) k = static_cast<std::size_t>(table[k - 1]);
        if (word[k] == word[i]) ++k;
        table[i] = static_cast<std::int32_t>(k);
    }
    return table;
}

std::int32_t StringSearcher::kmp_search(std::u16string_view word, std::u16string_view title,
                                        std::int32_t titleWeight) {
    if (title.empty() || word.empty()) return 0;
    return ScoreWithTable(word, computePrefixFunction(word), title, titleWeight);
}

std::int32_t StringSearcher::ScoreWithTable(std::u16string_view word, const std::vector<std::int32_t>& table,
                                            std::u16string_view title, std::int32_t titleWeight) {
    const std::size_t n = title.size();
    const std::size_t m = word.size();
    if (m == 0 || n < m || table.size() != m) return 0;
    // The share of a word that runs on is of the whole title's length, not of the title word's.
    const float ratio = static_cast<float>(m) / static_cast<float>(n);

    std::int32_t score = 0;
    std::size_t q = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const char16_t c = title[i - 1];
        while (q > 0 && word[q] != c) q = static_cast<std::size_t>(table[q - 1]);
        if (word[q] == c) ++q;
        if (q != m) continue;

        const std::size_t start = i - m;
        // An occurrence inside a word earns nothing. With weight 300, "dog" in "hot doghouse"
        // starts after a blank but runs on, so it earns 3/12 of 300, which is 75; in "hot dog" it
        // earns 300.
        if (start == 0 || title[start - 1] == kWordSeparator) {
            const bool wholeWord = i == n || title[i] == kWordSeparator;
            const std::int32_t points =
                wholeWord ? titleWeight : search_math::Truncate(ratio * static_cast<float>(titleWeight));
            score = search_math::WrappingAdd(score, points);
        }
        // Back off by the table so that overlapping and repeated occurrences are found too.
        q = static_cast<std::size_t>(table[m - 1]);
    }
    return score;
}
