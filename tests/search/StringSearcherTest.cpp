/*
 * Checks the title matcher: which occurrences of a word in a title earn points, how many, and the
 * failure table that lets the scan go on after a mismatch. Hand-worked cases fix the rules, and a
 * random test compares both functions with a direct search written from the definition. Texts are
 * passed as UTF-16, so lengths are counted in 16-bit units.
 */
#include "search/StringSearcher.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/Utf16.h"

namespace {

using platform::text::ToUtf16;

// Word first, title second: swapping them changes the score, since only the word is searched for.
std::int32_t Score(const std::string& word, const std::string& title, std::int32_t weight = 300) {
    return StringSearcher::kmp_search(ToUtf16(word), ToUtf16(title), weight);
}

struct TitleCase {
    const char* word;
    const char* title;
    std::int32_t score;
};

// An occurrence counts at the title's start or after a blank. It earns the full weight if a blank
// or the title's end follows, otherwise weight x word length / whole title length, cut to an
// integer. So "sun" in "sunset beach" gives 3 / 12 x 300 = 75.
TEST(TitleMatcher, ScoresOccurrencesThatBeginATitleWord) {
    const TitleCase cases[] = {
        {"cat", "cat", 300},
        {"cat", "wild cat", 300},
        {"cat", "cat and cat", 600},
        {"cat", "cats and dogs", 69},  // 3 / 13 x 300 = 69.23
        {"sea", "seaside", 128},       // 3 / 7 x 300 = 128.57
        {"flower", "flowers", 257},
        {"art", "art-deco", 112},  // a hyphen does not end a word
        {"cat", "bobcat", 0},
        {"sun", "sunset beach", 75},
        {"cat", "", 0},
        {"catalogue", "cat", 0},
        {"cat", "cat ", 300},
        {"aa", "aaa", 200},  // only the occurrence at 0 begins a word; it runs on
        {"aa", "aa aa", 600},
        {"aa", "aaaa aa", 385},           // 2 / 7 x 300 = 85 at 0, nothing at 1 and 2, 300 at 5
        {"Cat", "cat", 0},                // no case folding here
        {"o'b", "o'brien's pub", 69},     // 3 / 13 x 300; the apostrophe stays inside the word
        {"cat", "the cat, the hat", 56},  // the comma is part of the word "cat,": 3 / 16 x 300
        {"é", "café é", 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Score(c.word, c.title), c.score) << c.word << " in \"" << c.title << "\"";
}

// The weight scales whole and partial matches alike, and a weight of 0 silences even an exact
// match.
TEST(TitleMatcher, TheConfiguredWeightAppliesAtEveryCall) {
    EXPECT_EQ(Score("cat", "wild cat", 100), 100);
    EXPECT_EQ(Score("cat", "cats and dogs", 100), 23);  // 3 / 13 x 100 = 23.08
    EXPECT_EQ(Score("cat", "cats and dogs", 300), 69);
    EXPECT_EQ(Score("cat", "cat", 0), 0);
}

// Entry i is the length of the longest proper prefix of the first i + 1 units that also ends them.
// In "aabaaab" the border "aa" at index 4 cannot grow, as "b" is wanted and "a" comes, so index 5
// has "aa" again, and index 6 extends it to "aab", 3.
TEST(TitleMatcher, FailureTableIsTheLongestBorderOfEachPrefix) {
    auto table = [](const char* word) { return StringSearcher::computePrefixFunction(ToUtf16(word)); };
    EXPECT_EQ(table("abcab"), (std::vector<std::int32_t>{0, 0, 0, 1, 2}));
    EXPECT_EQ(table("ababa"), (std::vector<std::int32_t>{0, 0, 1, 2, 3}));
    EXPECT_EQ(table("aabaaab"), (std::vector<std::int32_t>{0, 1, 0, 1, 2, 2, 3}));
    EXPECT_EQ(table("a"), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(table("").empty());
}

// The scan against the definition, on random words and titles over a tiny alphabet, where
// overlapping and repeated occurrences are common.
TEST(TitleMatcher, AgreesWithABruteForceScanOnRandomText) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(8101);
    const char16_t alphabet[] = {u'a', u'b', u' '};
    // Without blanks the pick stops at index 1, so words hold only "a" and "b" while titles can
    // also hold blanks.
    auto make = [&](std::size_t n, bool blanks) {
        std::u16string s;
        std::uniform_int_distribution<int> pick(0, blanks ? 2 : 1);
        for (std::size_t i = 0; i < n; ++i) s += alphabet[pick(random)];
        return s;
    };
    // Titles may be shorter than the word, which must then score 0, but they have at least one
    // unit, so the ratio below never divides by zero.
    std::uniform_int_distribution<std::size_t> length(1, 14);
    for (int round = 0; round < 4000; ++round) {
        std::u16string word = make(std::uniform_int_distribution<std::size_t>(1, 4)(random), false);
        std::u16string title = make(length(random), true);

        std::vector<std::int32_t> border(word.size(), 0);
        // k starts at i, not i + 1, so a prefix is not counted as its own border. Going downwards,
        // the first hit is the longest.
        for (std::size_t i = 0; i < word.size(); ++i)
            for (std::size_t k = i; k > 0; --k)
                if (word.compare(0, k, word, i + 1 - k, k) == 0) {
                    border[i] = static_cast<std::int32_t>(k);
                    break;
                }
        ASSERT_EQ(StringSearcher::computePrefixFunction(word), border);

        // The ratio is formed first and in float; another order or precision could fall on the
        // other side of a whole number and differ by one after the cut.
        const float ratio = static_cast<float>(word.size()) / static_cast<float>(title.size());
        std::int32_t expected = 0;
        // The bound is written as a sum because subtracting the sizes would wrap around when the
        // title is shorter than the word.
        for (std::size_t s = 0; s + word.size() <= title.size(); ++s) {
            if (title.compare(s, word.size(), word) != 0) continue;
            if (s > 0 && title[s - 1] != u' ') continue;
            const std::size_t end = s + word.size();
            // Each occurrence is cut before it is added: "ab" in "aba aba" gives 85 + 85 = 170,
            // not 171.
            expected +=
                end == title.size() || title[end] == u' ' ? 300 : static_cast<std::int32_t>(ratio * 300.0f);
        }
        ASSERT_EQ(StringSearcher::kmp_search(word, title, 300), expected)
            << platform::text::FromUtf16(word) << " in \"" << platform::text::FromUtf16(title) << "\"";
    }
}

}  // namespace
