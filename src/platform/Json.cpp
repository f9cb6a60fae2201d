/*
 * Parses JSON text within limits, then reads values out of the tree leniently: Parse reports
 * errors, while the value readers fall back to a default. A keyed reader finds the member and
 * passes it to the reader for a single value, which takes a native JSON value directly or goes
 * through its text to the text parsers. List and Object hand out references into the document, so
 * it must outlive them and stay unchanged meanwhile.
 */
#include "platform/Json.h"

#include <charconv>
#include <limits>

namespace platform::json {

namespace {

// The range covers tab, newline, vertical tab, form feed and carriage return, whatever the locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only a is lowered, and only A to Z, so b must be passed in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Counts the deepest nesting outside strings; stops early once past the limit.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns 3 at the third bracket and the rest is never
            // scanned.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// One shared static, so that List can return a reference that stays valid when there is no array
// to refer to.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Null stands for both a node that is no object and a missing key, so callers need one test.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

Result<Json> Parse(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return MakeError(ErrorKind::TooLarge, "JSON text of " + std::to_string(text.size()) +
                                                  " bytes, more than the " + std::to_string(limits.maxBytes) +
                                                  " allowed");
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        return MakeError(ErrorKind::TooLarge,
                         "JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    }
    // The library reports bad syntax by throwing; the exception ends here and becomes an ordinary
    // error.
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        return MakeError(ErrorKind::Corrupt, std::string("JSON does not parse: ") + e.what());
    }
}

// Takes the one sign the rules allow ('+' or '-') off the front; from_chars itself knows only '-'.
std::string_view NumberBody(std::string_view text, bool& negative) {
    text = Trim(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

std::optional<int> ParseInteger(std::string_view text) {
    bool negative = false;
    std::string_view digits = NumberBody(text, negative);
    // Refuses a second sign: "+-5" leaves "-5", which from_chars would accept. A blank after the
    // sign fails here too.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "12x" and "1.5" give none, as do digits too long for 64
    // bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    // The range is tested after the sign is applied, in 64 bits: "-2147483648" passes although
    // 2147483648 alone does not fit an int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

bool ParseFlag(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (EqualsIgnoringCase(trimmed, "true")) return true;
    if (EqualsIgnoringCase(trimmed, "false")) return false;
    // Tests the untrimmed text, so a single blank reads true, and so does "0".
    return !text.empty();
}

std::optional<float> ParseFloat(std::string_view text) {
    bool negative = false;
    std::string_view body = NumberBody(text, negative);
    if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // Out-of-range text such as "1e50" gives none. from_chars also takes "nan" and "infinity" in
    // any case, so the words SavedFloat writes read back.
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

// Null, arrays and objects give empty text, which the readers below turn into 0 or false.
std::string TextOf(const Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return {};
}

int IntegerOf(const Json& value) {
    // Unsigned comes first because is_number_integer is true for it as well, and a value above the
    // signed 64-bit maximum would turn negative there.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : 0;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(v) : 0;
    }
    // A bare 1.5 or even 1.0 arrives here as text with a point and reads 0, not a rounded value.
    return ParseInteger(TextOf(value)).value_or(0);
}

bool FlagOf(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return ParseFlag(TextOf(value));
}

float FloatOf(const Json& value) {
    if (value.is_number()) return value.get<float>();
    return ParseFloat(TextOf(value)).value_or(0.0f);
}

std::string Text(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v ? TextOf(*v) : std::string();
}

int Integer(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v ? IntegerOf(*v) : 0;
}

bool Flag(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v ? FlagOf(*v) : false;
}

float Float(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v ? FloatOf(*v) : 0.0f;
}

const Json& List(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v && v->is_array() ? *v : EmptyArray();
}

const Json& Object(const Json& object, std::string_view key) {
    const Json* v = Member(object, key);
    return v && v->is_object() ? *v : EmptyObject();
}

}  // namespace platform::json
