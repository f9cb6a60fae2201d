#pragma once
// Percent-encoding for addresses. Everything outside RFC 3986's unreserved set (letters, digits,
// "-", ".", "_", "~") is written as %XX of its UTF-8 bytes, upper-case hex, so a blank is %20 and
// never "+". Storage keys keep their "/" separators: a pack's "2016/3/Forest Walk/images.zip"
// becomes "2016/3/Forest%20Walk/images.zip".
#include <string>
#include <string_view>

namespace platform::text {

std::string PercentEncode(std::string_view text);
std::string PercentEncodeStorageKey(std::string_view key);

}  // namespace platform::text
