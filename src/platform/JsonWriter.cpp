/*
 * Turns a JSON tree into the text of a saved file by walking it recursively and appending to one
 * string. Numbers and booleans are written as quoted strings, which the readers in Json.cpp take
 * back through their text rules; only null stays bare. Members come out in the order the tree
 * holds them, so the same tree gives the same text.
 */
#include "platform/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "platform/Unicode.h"

namespace platform::json {

namespace {

constexpr int kFloatDigits = 7;  // what a single-precision number holds

void AppendQuoted(std::string& out, const std::string& raw) {
    // Text that is not valid UTF-8 would make the whole file unreadable; a replacement character
    // loses one letter instead.
    const std::string& text = text::IsValidUtf8(raw) ? raw : text::SanitizeUtf8(raw);
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // The cast matters where char is signed: bytes of a multi-byte UTF-8 letter would
                // be negative, count as below 0x20 and be escaped one by one.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Other control characters are not allowed raw in JSON strings: a reader
                    // would refuse the file.
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The spacing is fixed: an object with a = 1 and b = [2] gives {"a":"1", "b":[ "2" ]}, and an
// empty array keeps both its blanks.
void Write(std::string& out, const Json& node) {
    switch (node.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : node.items()) {
                if (!first) out += ", ";
                first = false;
                AppendQuoted(out, key);
                out += ':';
                Write(out, value);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += "[ ";
            bool first = true;
            for (const auto& element : node) {
                if (!first) out += ", ";
                first = false;
                Write(out, element);
            }
            out += " ]";
            break;
        }
        case Json::value_t::string:
            AppendQuoted(out, node.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            out += node.get<bool>() ? "\"true\"" : "\"false\"";
            break;
        case Json::value_t::number_integer:
            out += '"' + std::to_string(node.get<std::int64_t>()) + '"';
            break;
        // Kept apart from the signed case so that values above the signed 64-bit maximum print
        // unchanged.
        case Json::value_t::number_unsigned:
            out += '"' + std::to_string(node.get<std::uint64_t>()) + '"';
            break;
        case Json::value_t::number_float:
            // The stored double is narrowed to float first, so digits beyond single precision are
            // dropped.
            out += '"' + SavedFloat(node.get<float>()) + '"';
            break;
        case Json::value_t::null:
        // Binary data is not kept: it is written as null and reads back as empty text, 0 or false.
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out += "null";
            break;
    }
}

}  // namespace

std::string SavedFloat(float value) {
    // NaN and the infinities are spelled out here because to_chars would write "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // and never "-0"
    char buffer[32];
    // Seven significant digits without trailing zeros, and a point in any locale: 0.1f gives
    // "0.1", while 12345678 gives "1.234568e+07".
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kFloatDigits);
    if (error != std::errc()) return "0";  // cannot happen with this buffer
    // to_chars writes no terminating zero, so the length must come from end.
    return std::string(buffer, end);
}

std::string WriteSaved(const Json& node) {
    std::string out;
    Write(out, node);
    return out;
}

}  // namespace platform::json
