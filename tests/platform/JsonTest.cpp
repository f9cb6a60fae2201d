/*
 * Checks tolerant reading of JSON values, bounded parsing, and the writer for saved files. Parse
 * reports damage or excess as an error with a kind; once a document is parsed, the readers never
 * fail but turn wrong types and missing keys into defaults. WriteSaved puts numbers and flags in
 * quotes, which is why the readers accept text where a number or flag is meant. The last fixture
 * repeats writing and reading under a locale with a decimal comma, because both the C and the C++
 * locale can change number conversion.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/JsonWriter.h"

using platform::ErrorKind;
using platform::Json;
namespace json = platform::json;

namespace {

TEST(JsonRead, IntegersFollowTheStrictRule) {
    struct Case {
        Json value;
        int expected;
    };
    // Blanks around the text and one sign are allowed; everything else must be plain digits, or
    // the result is 0. Nothing is read in part: "12a" is 0, not 12. Values outside int also give 0
    // instead of the nearest limit, so -2147483648 passes while 2147483648 does not. Leading zeros
    // do not mean octal, digits of other scripts do not count, and 3.5 is not truncated to 3.
    const Case cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+5", 5},
        {"\t42\n", 42},
        {"007", 7},
        {"12a", 0},
        {"", 0},
        {"1.5", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"1 2", 0},
        {"99999999999", 0},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 0},
        {"0x10", 0},
        {"١٢", 0},
        {42, 42},
        {-3, -3},
        {3.5, 0},
        {true, 0},
        {nullptr, 0},
        {Json::array(), 0},
        {5000000000ll, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::IntegerOf(c.value), c.expected) << c.value.dump();
    }
}

TEST(JsonRead, FlagsFollowTheRule) {
    struct Case {
        Json value;
        bool expected;
    };
    // After trimming, a text is false only if it is empty or spells false in any case. Every other
    // text is true, even "0" and "no".
    const Case cases[] = {
        {"true", true},      {"TRUE", true}, {" True ", true}, {"false", false}, {"False", false},
        {" FALSE\t", false}, {"1", true},    {"yes", true},    {"0", true},      {"", false},
        {"no", true},        {true, true},   {false, false},   {1, true},        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::FlagOf(c.value), c.expected) << c.value.dump();
    }
}

TEST(JsonRead, MissingKeysReadAsDefaults) {
    auto doc = json::Parse(R"({"name": "Forest", "sortOrder": "3", "count": 4, "isNew": "false",
                               "tags": ["a", "b"], "notAList": "x", "rec": {"k": "v"}, "n": null})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(json::Text(*doc, "name"), "Forest");
    EXPECT_EQ(json::Text(*doc, "count"), "4");  // a bare number reads as its text
    EXPECT_EQ(json::Text(*doc, "missing"), "");
    EXPECT_EQ(json::Text(*doc, "n"), "");
    // An object has no text of its own, so it reads as empty and not as its JSON.
    EXPECT_EQ(json::Text(*doc, "rec"), "");
    EXPECT_EQ(json::Integer(*doc, "sortOrder"), 3);
    EXPECT_EQ(json::Integer(*doc, "count"), 4);
    EXPECT_EQ(json::Integer(*doc, "missing"), 0);
    EXPECT_FALSE(json::Flag(*doc, "isNew"));
    EXPECT_FALSE(json::Flag(*doc, "missing"));
    EXPECT_EQ(json::List(*doc, "tags").size(), 2u);
    // A value of the wrong type gives an empty list, so callers can loop over the result without
    // checking it first.
    EXPECT_TRUE(json::List(*doc, "notAList").empty());
    EXPECT_TRUE(json::List(*doc, "missing").is_array());
    EXPECT_EQ(json::Text(json::Object(*doc, "rec"), "k"), "v");
    EXPECT_TRUE(json::Object(*doc, "tags").empty());
    // A node that is no object has no keys.
    EXPECT_EQ(json::Text(Json::array({1}), "name"), "");
    // The node is a text that would read as 12, but it has no keys, so the look-up yields the
    // default.
    EXPECT_EQ(json::Integer(Json("12"), "x"), 0);
}

TEST(JsonRead, FloatsReadWithADotAndNothingElse) {
    EXPECT_EQ(json::ParseFloat("12.5"), 12.5f);
    EXPECT_EQ(json::ParseFloat(" -0.25 "), -0.25f);
    EXPECT_EQ(json::ParseFloat("1e+10"), 1e10f);
    EXPECT_EQ(json::ParseFloat("+3"), 3.0f);
    // Accepted because SavedFloat writes infinity as this word.
    EXPECT_EQ(json::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    // ParseFloat refuses the whole text instead of stopping at the comma with 12.
    EXPECT_EQ(json::ParseFloat("12,5"), std::nullopt);
    EXPECT_EQ(json::ParseFloat(""), std::nullopt);
    EXPECT_EQ(json::ParseFloat("--1"), std::nullopt);
    EXPECT_EQ(json::ParseFloat("1.5x"), std::nullopt);
    // ParseFloat can tell a bad text from a zero; FloatOf cannot, and gives 0 for both.
    EXPECT_EQ(json::FloatOf(Json("abc")), 0.0f);
    EXPECT_EQ(json::FloatOf(Json(2.5)), 2.5f);
    EXPECT_EQ(json::Float(Json::object(), "timeSpent"), 0.0f);
}

TEST(JsonParse, SizeAndNestingAreBoundedBeforeParsing) {
    // A depth of exactly 4 passes and 5 is refused, with TooLarge and not Corrupt, although the
    // text is valid JSON.
    json::Limits limits{.maxBytes = 1000, .maxDepth = 4};
    EXPECT_TRUE(json::Parse("[[[[1]]]]", limits));
    auto deep = json::Parse("[[[[[1]]]]]", limits);
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.kind(), ErrorKind::TooLarge);
    // Brackets inside strings are text, escaped quotes do not end a string.
    EXPECT_TRUE(json::Parse(R"(["[[[[[[", "\"[[[[[[[", {"{{{{": "}}}}"}])", limits));
    // One byte over the limit. Blanks alone are no document, so getting TooLarge shows that the
    // size is judged before the content.
    auto large = json::Parse(std::string(1001, ' '), limits);
    ASSERT_FALSE(large);
    EXPECT_EQ(large.kind(), ErrorKind::TooLarge);

    // A hostile depth is refused quickly and without blowing the stack.
    std::string hostile(1'000'000, '[');
    // None of the brackets is closed, so TooLarge shows that the depth check stops before the
    // parser could find the text damaged.
    EXPECT_EQ(json::Parse(hostile).kind(), ErrorKind::TooLarge);
}

// A preferences file of a few megabytes holds hundreds of thousands of keys: found through a
// hash, they read in about the time of a list of the same size, where a search from the front
// for every key took minutes. Order, look-up and repeated keys are as before.
TEST(JsonParse, AnObjectOfManyKeysReadsWholeAndInOrder) {
    constexpr int kKeys = 300'000;
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) text += "\"key" + std::to_string(i) + "\":\"" + std::to_string(i) + "\",";
    // Uses the comma the loop left behind and repeats a key, so the object ends with kKeys
    // members, not one more.
    text += "\"key7\":\"again\"}";
    auto parsed = json::Parse(text);
    ASSERT_TRUE(parsed) << parsed.message();
    ASSERT_EQ(parsed->size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(parsed->begin().key(), "key0");
    // The last member is still key299999: the repeated key7 was not moved to the end.
    EXPECT_EQ(std::prev(parsed->end()).key(), "key" + std::to_string(kKeys - 1));
    EXPECT_EQ(json::Integer(*parsed, "key123456"), 123456);
    // A key given twice keeps its first place and its last value.
    EXPECT_EQ(std::next(parsed->begin(), 7).key(), "key7");
    EXPECT_EQ(json::Text(*parsed, "key7"), "again");

    // Changed in place, removed and added, members keep their order.
    Json object = *json::Parse(R"({"b":"1", "a":"2", "c":"3"})");
    for (auto& member : object) member = member.get<std::string>() + "!";
    // Removing "a" moves "c" forward by one place, so any index that stores places has to follow.
    // The "d" added next goes to the end.
    object.erase("a");
    object["d"] = "4";
    EXPECT_EQ(object.dump(), R"({"b":"1!","c":"3!","d":"4"})");
}

TEST(JsonParse, DamagedTextIsAnOrdinaryError) {
    // The texts cover empty input, cut-off input, a missing value, a trailing comma, anything
    // after the document, and a UTF-16 byte-order mark. The parser must use up the whole text to
    // notice the trailing word.
    for (const char* text :
         {"", "{", "{\"a\":}", "[1,]", "\"unterminated", "{\"a\":1} trailing", "\xff\xfe{}"}) {
        auto parsed = json::Parse(text);
        ASSERT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.kind(), ErrorKind::Corrupt) << text;
        EXPECT_FALSE(parsed.message().empty());
    }
    // A byte-order mark in front of the catalogue is allowed.
    EXPECT_TRUE(json::Parse("\xEF\xBB\xBF{\"Categories\": []}"));
}

TEST(JsonWrite, TheSavedLayoutByteForByte) {
    Json states = Json::object();
    states["puzzleStates"] = Json::array();
    states["puzzlesCompleted"] = Json::array();
    // An empty array holds two spaces: one follows the opening bracket and one precedes the
    // closing bracket, with no element between them.
    EXPECT_EQ(json::WriteSaved(states), R"({"puzzleStates":[  ], "puzzlesCompleted":[  ]})");

    Json completion = Json::object();
    completion["puzzle_id"] = "forest_3";
    completion["timeSpent"] = 12.5f;
    completion["rotationEnabled"] = true;
    completion["puzzleType"] = 2;
    states["puzzlesCompleted"].push_back(completion);
    // Added twice to show the separator: elements are split by a comma and a space, and only the
    // array's own brackets are padded, not the braces.
    states["puzzlesCompleted"].push_back(completion);
    EXPECT_EQ(json::WriteSaved(states),
              R"({"puzzleStates":[  ], "puzzlesCompleted":[ {"puzzle_id":"forest_3", "timeSpent":"12.5", )"
              R"("rotationEnabled":"true", "puzzleType":"2"}, {"puzzle_id":"forest_3", "timeSpent":"12.5", )"
              R"("rotationEnabled":"true", "puzzleType":"2"} ]})");

    // Keys stay in insertion order; nested objects and empty objects.
    Json piece = Json::object();
    // Whole numbers lose their fraction whether they are stored as integers or floats: 0 gives "0"
    // and 99999.0f gives "99999".
    piece["pos"] = {{"x", -1.25f}, {"y", 0}, {"z", 99999.0f}};
    piece["rot"] = 3.0f;
    piece["activeState"] = false;
    piece["empty"] = Json::object();
    EXPECT_EQ(json::WriteSaved(piece),
              R"({"pos":{"x":"-1.25", "y":"0", "z":"99999"}, "rot":"3", "activeState":"false", "empty":{}})");
}

TEST(JsonWrite, StringsAreEscapedAndAlwaysReadBack) {
    Json node = {{"text", std::string("a\\b\"c\b\t\n\f\r\x01 é ✓")}};
    std::string written = json::WriteSaved(node);
    EXPECT_EQ(written, "{\"text\":\"a\\\\b\\\"c\\b\\t\\n\\f\\r\\u0001 é ✓\"}");
    auto back = json::Parse(written);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["text"], node["text"]);

    // Bytes that are not UTF-8 would make the file unreadable: they are replaced.
    Json damaged = {{"name", std::string("Caf\xe9")}};
    auto reread = json::Parse(json::WriteSaved(damaged));
    ASSERT_TRUE(reread);
    EXPECT_EQ((*reread)["name"], "Caf\xEF\xBF\xBD");
}

TEST(JsonWrite, FloatsInTheGeneralFormOfSevenDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // Seven significant digits are kept and trailing zeros dropped: 1234567.8 rounds to 1234568
    // and 123.456789 to 123.4568. Exponents carry a sign and at least two digits, and negative
    // zero loses its sign.
    const Case cases[] = {
        {12.5f, "12.5"},      {0.1f, "0.1"},
        {99999.0f, "99999"},  {1234567.8f, "1234568"},
        {0.30000001f, "0.3"}, {-0.0f, "0"},
        {0.0f, "0"},          {1e10f, "1e+10"},
        {1e-5f, "1e-05"},     {123.456789f, "123.4568"},
        {-2.5f, "-2.5"},      {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::SavedFloat(c.value), c.expected) << c.value;
        // Infinity minus infinity is not a number, so the comparison below would fail for it. For
        // the others the tolerance grows with the value; for zero it is zero, so the match must be
        // exact.
        if (std::string(c.expected) != "Infinity") {
            EXPECT_NEAR(*json::ParseFloat(c.expected), c.value, std::abs(c.value) * 1e-6f);
        }
    }
}

// Saved files must read the same on a device set to a language that writes "12,5".
class JsonUnderACommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string because the next setlocale call may overwrite the text behind the
        // pointer.
        oldC_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale comes with locales-all";
        oldCpp_ = std::locale::global(std::locale("de_DE.UTF-8"));
        char probe[16];
        // snprintf follows the C locale. Without this probe the test could pass under a plain
        // locale and prove nothing.
        std::snprintf(probe, sizeof probe, "%.1f", 12.5);
        ASSERT_STREQ(probe, "12,5");  // the locale really is in force
    }
    void TearDown() override {
        // Setting a named C++ global locale also sets the C locale, so the C one is restored last
        // to have the final word.
        std::locale::global(oldCpp_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }
    std::string oldC_;
    std::locale oldCpp_;
};

TEST_F(JsonUnderACommaLocale, WritingAndReadingAreUnchanged) {
    // One float and one double. In German form the second would have a comma, and with grouping
    // also a dot after the 1.
    Json node = {{"timeSpent", 12.5f}, {"x", -1234.75}};
    std::string written = json::WriteSaved(node);
    EXPECT_EQ(written, R"({"timeSpent":"12.5", "x":"-1234.75"})");
    auto back = json::Parse(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(json::Float(*back, "timeSpent"), 12.5f);
    EXPECT_EQ(json::Float(*back, "x"), -1234.75f);
    EXPECT_EQ(json::Integer(Json("1234"), "x"), 0);
    EXPECT_EQ(json::ParseInteger("1234"), 1234);
    // Goes to the library's own parser: a conversion that obeyed the locale would stop at the dot
    // and give 0.
    EXPECT_EQ(Json::parse("[0.5]")[0].get<double>(), 0.5);
}

}  // namespace
