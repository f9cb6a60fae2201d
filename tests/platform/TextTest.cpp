/*
 * Checks the text, hash and encoding helpers against fixed inputs with known results, mostly as
 * small tables and round trips. The tests share no state and can run in any order. Two ways of
 * treating bad input show up: damaged characters are replaced by U+FFFD and the text goes on,
 * while input that cannot be decoded at all, such as an odd number of UTF-16 bytes or malformed
 * Base64, is an error.
 */
#include <gtest/gtest.h>

#include "platform/Hash.h"
#include "platform/PercentEncoding.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"

namespace text = platform::text;
using platform::Bytes;

namespace {

TEST(Unicode, CaseMappingIsPerCharacterAndLocaleFree) {
    // The dotted capital İ becomes a plain i, one character for one; the full Unicode mapping
    // would add a combining dot.
    EXPECT_EQ(text::ToLower("Forest WALK Ärger ÉTÉ İ"), "forest walk ärger été i");
    // ß has no single-character capital in the simple mapping, so it stays instead of becoming SS.
    EXPECT_EQ(text::ToUpper("forest straße ǆ ı"), "FOREST STRAßE Ǆ I");
    EXPECT_EQ(text::ToLower("ΣΊΣΥΦΟΣ"), "σίσυφοσ");  // simple mapping: no final sigma
}

TEST(Unicode, NormalFormsAndAccentRemoval) {
    const std::string composed = "Caf\u00e9";     // é as one character
    const std::string decomposed = "Cafe\u0301";  // e and a combining acute
    // Strings compare by bytes, so the two spellings differ though they look alike: one ends in C3
    // A9, the other in 65 CC 81.
    EXPECT_EQ(text::Nfd(composed), decomposed);
    EXPECT_EQ(text::Nfc(decomposed), composed);
    struct Case {
        const char* in;
        const char* out;
    };
    // Unicode splits å into a and a ring, so it loses the ring, but gives Æ and ø no
    // decomposition, so they stay.
    const Case cases[] = {
        {"café", "cafe"},
        {"Cafe\u0301", "Cafe"},
        {"Ærøskøbing", "Ærøskøbing"},  // letters of their own, not accents
        {"Smörgåsbord", "Smorgasbord"},
        {"Ångström", "Angstrom"},
        {"naïve façade", "naive facade"},
        {"東京", "東京"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::RemoveAccents(c.in), c.out) << c.in;
}

TEST(Unicode, CategoriesOfCharacters) {
    EXPECT_EQ(text::Category(U'A'), text::CharCategory::UppercaseLetter);
    EXPECT_EQ(text::Category(U'é'), text::CharCategory::LowercaseLetter);
    EXPECT_EQ(text::Category(0x0301), text::CharCategory::NonSpacingMark);
    EXPECT_EQ(text::Category(U'7'), text::CharCategory::DecimalDigit);
    EXPECT_EQ(text::Category(U','), text::CharCategory::OtherPunctuation);
    EXPECT_EQ(text::Category(U'€'), text::CharCategory::CurrencySymbol);
    // A gap inside the Greek block: a valid code point with no character assigned.
    EXPECT_EQ(text::Category(0x0378), text::CharCategory::Unassigned);
    EXPECT_TRUE(text::IsLetter(U'東'));
    // An Arabic-Indic three: digits are not limited to ASCII 0 to 9.
    EXPECT_TRUE(text::IsDigit(U'٣'));
    EXPECT_FALSE(text::IsLetterOrDigit(U'-'));
    // The numeric entries are spelled as char32_t because a braced list in a for loop needs one
    // type throughout. Failures print the number, as the character itself would be invisible.
    for (char32_t blank : {U' ', U'\t', U'\n', char32_t{0xA0}, char32_t{0x2003}, char32_t{0x2029}}) {
        EXPECT_TRUE(text::IsWhiteSpace(blank)) << static_cast<unsigned>(blank);
    }
    EXPECT_FALSE(text::IsWhiteSpace(U'x'));
}

TEST(Unicode, BadUtf8IsReplacedNotRefused) {
    EXPECT_TRUE(text::IsValidUtf8("Forêt ✓ 🧩"));
    // In order: a byte that UTF-8 does not use, a sequence cut off after its first byte, an
    // encoded surrogate, an overlong form, and a value above U+10FFFF.
    for (const char* bad : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(text::IsValidUtf8(bad)) << bad;
        EXPECT_TRUE(text::IsValidUtf8(text::SanitizeUtf8(bad)));
        // The raw bad text goes in here, so these functions must give valid UTF-8 without a call
        // to SanitizeUtf8 first.
        EXPECT_TRUE(text::IsValidUtf8(text::ToLower(bad)));
        EXPECT_TRUE(text::IsValidUtf8(text::RemoveAccents(bad)));
    }
    EXPECT_EQ(text::SanitizeUtf8("ab\xffg"), "ab\uFFFDg");
    EXPECT_EQ(text::EncodeUtf8(U"a\xD800z"), "a\uFFFDz");
}

TEST(Utf16, TheCatalogueByteForm) {
    EXPECT_EQ(text::EncodeUtf16Le("abc"), (Bytes{0x61, 0, 0x62, 0, 0x63, 0}));
    // The puzzle piece is U+1F9E9, beyond 16 bits, so it becomes the pair D83E DDE9, each unit
    // with its low byte first.
    EXPECT_EQ(text::EncodeUtf16Le("é🧩"), (Bytes{0xE9, 0x00, 0x3E, 0xD8, 0xE9, 0xDD}));
    EXPECT_EQ(*text::DecodeUtf16Le(Bytes{0x61, 0, 0x62, 0, 0x63, 0}), "abc");
    for (const char* s : {"", "Forêt ✓ 🧩 東京", "\"quoted\"\n"}) {
        EXPECT_EQ(*text::DecodeUtf16Le(text::EncodeUtf16Le(s)), s);
        EXPECT_EQ(text::FromUtf16(text::ToUtf16(s)), s);
    }
    EXPECT_EQ(text::ToUtf16("🧩").size(), 2u);  // the search counts 16-bit characters

    // A byte-order mark is passed on as a character, as the text arrived.
    EXPECT_EQ(*text::DecodeUtf16Le(Bytes{0xFF, 0xFE, 0x7B, 0}), "\uFEFF{");
    // An unpaired surrogate is replaced; an odd count cannot be UTF-16.
    EXPECT_EQ(*text::DecodeUtf16Le(Bytes{0x3E, 0xD8, 0x61, 0}), "\uFFFDa");
    // The second half of a pair with no first half before it is replaced as well.
    EXPECT_EQ(*text::DecodeUtf16Le(Bytes{0x61, 0, 0xE9, 0xDD}), "a\uFFFD");
    auto odd = text::DecodeUtf16Le(Bytes{0x61, 0, 0x62});
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.kind(), platform::ErrorKind::Corrupt);
}

TEST(PercentEncoding, UnreservedSetAndStorageKeys) {
    EXPECT_EQ(text::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    // A space becomes %20 and not a plus, and a real plus is encoded too, so the two cannot be
    // confused.
    EXPECT_EQ(text::PercentEncode("a b+c/d?e=f&g"), "a%20b%2Bc%2Fd%3Fe%3Df%26g");
    EXPECT_EQ(text::PercentEncode("Forêt"), "For%C3%AAt");
    // Slashes divide the key into folders and stay as they are, unlike in PercentEncode.
    EXPECT_EQ(text::PercentEncodeStorageKey("2016/3/Forest Walk/images-hd.zip"),
              "2016/3/Forest%20Walk/images-hd.zip");
    // A percent sign is encoded like other reserved characters, so a key that is already encoded
    // would be encoded twice.
    EXPECT_EQ(text::PercentEncodeStorageKey("a+b/c%d"), "a%2Bb/c%25d");
}

TEST(Hash, Sha1HmacAndBase64AgainstPublishedVectors) {
    EXPECT_EQ(platform::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(platform::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // RFC 2202, test cases 1 and 2.
    EXPECT_EQ(platform::ToHex(platform::HmacSha1(std::string(20, '\x0b'), "Hi There")),
              "b617318655057264e28bc0b6fb378c8ef146be00");
    EXPECT_EQ(platform::ToHex(platform::HmacSha1("Jefe", "what do ya want for nothing?")),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // The signing example published for the cloud storage interface.
    auto signature =
        platform::HmacSha1("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY",
                           "GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n/johnsmith/photos/puppy.jpg");
    // The 20 digest bytes make 28 characters, the last one padding.
    EXPECT_EQ(platform::Base64Encode(std::span<const std::uint8_t>(signature)),
              "bWq2s1WEIj+Ydj0vQ697zp+IXMU=");

    // RFC 4648 vectors, both ways.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(platform::Base64Encode(std::string_view(plain)), encoded);
        auto decoded = platform::Base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(platform::AsText(*decoded)), plain);
    }
    // The decoder is strict: wrong length, line break, space, a character outside the alphabet and
    // padding alone are each refused, not skipped.
    for (const char* bad : {"Zg=", "Zm9v\n", "Zm 9", "Zm9v!A==", "===="}) {
        EXPECT_FALSE(platform::Base64Decode(bad)) << bad;
    }
}

}  // namespace
