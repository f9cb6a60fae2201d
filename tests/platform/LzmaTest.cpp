/*
 * Checks the LZMA encoder and decoder against each other, then against the xz tool in both
 * directions, and finally with oversized claims and damaged streams. Most tests start from
 * SampleDocument, which gives the same bytes on each call. They read or patch the 13-byte header
 * by position: byte 0 holds the properties, bytes 1 to 4 the dictionary size and bytes 5 to 12 the
 * unpacked length, both lowest byte first. The tests that use the tool need xz to be installed.
 */
#include "platform/Lzma.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/DataDir.h"
#include "platform/RunProgram.h"
#include "platform/TempFolder.h"
#include "platform/Utf16.h"

using platform::Bytes;
using platform::ErrorKind;
using platform::testing::RunProgram;
using platform::testing::TempFolder;

namespace {

// Something like the catalogue: repetitive JSON as UTF-16, plus a tail that does not compress.
Bytes SampleDocument() {
    std::string json = "{\"Categories\":[";
    for (int i = 0; i < 400; ++i) {
        json += "{\"objectId\":\"pack" + std::to_string(i) + "\",\"subCatDisplayName\":\"Forêt n°" +
                std::to_string(i) + "\",\"isNew\":\"false\"},";
    }
    json += "{}]}";
    Bytes bytes = platform::text::EncodeUtf16Le(json);
    // A fixed seed, so separate calls return equal bytes and sizes can be compared between runs.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // another program opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::uint64_t LittleEndian(const Bytes& b, std::size_t at, int n) {
    std::uint64_t v = 0;
    // Goes from the highest byte down, shifting as it goes: 00 00 40 00 becomes 0x400000, which is
    // 4 MiB. There is no bounds check, so the caller must know that at + n lies within the data.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

TEST(Lzma, OurStreamHasThePublishersHeaderAndRoundTrips) {
    Bytes input = SampleDocument();
    auto encoded = platform::EncodeLzmaAlone(input);
    ASSERT_TRUE(encoded) << encoded.message();
    ASSERT_GT(encoded->size(), platform::kLzmaAloneHeaderBytes);
    // The three settings share one byte as (pb * 5 + lp) * 9 + lc, here (2 * 5 + 0) * 9 + 3 = 93,
    // or 0x5D.
    EXPECT_EQ((*encoded)[0], 0x5D);  // lc 3, lp 0, pb 2
    EXPECT_EQ(LittleEndian(*encoded, 1, 4), 4u << 20);
    EXPECT_EQ(LittleEndian(*encoded, 5, 8), input.size());
    // The random tail hardly shrinks, so the repetitive text has to provide the saving.
    EXPECT_LT(encoded->size(), input.size() / 2);

    auto decoded = platform::DecodeLzmaAlone(*encoded);
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_EQ(*decoded, input);

    // No input at all still has to give a stream that decodes back to nothing.
    for (const Bytes& edge : {Bytes{}, Bytes{'a'}}) {
        auto small = platform::EncodeLzmaAlone(edge);
        ASSERT_TRUE(small);
        EXPECT_EQ(*platform::DecodeLzmaAlone(*small), edge);
    }
}

TEST(Lzma, TheStandardToolAgreesBothWays) {
    TempFolder temp;
    Bytes input = SampleDocument();
    auto ours = platform::EncodeLzmaAlone(input);
    ASSERT_TRUE(ours);
    WriteFile(temp / "ours.lzma", *ours);
    ASSERT_EQ(RunProgram({"xz", "--format=lzma", "-d", "-c"},
                         {.stdinFile = temp / "ours.lzma", .stdoutFile = temp / "ours.out"}),
              0);
    EXPECT_EQ(*platform::ReadWholeFile(temp / "ours.out", 1 << 30), input);

    // The tool writes an unknown size and an end marker; we read that too.
    WriteFile(temp / "plain", input);
    ASSERT_EQ(RunProgram({"xz", "--format=lzma", "-c"},
                         {.stdinFile = temp / "plain", .stdoutFile = temp / "theirs"}),
              0);
    auto theirs = platform::ReadWholeFile(temp / "theirs", 1 << 30);
    ASSERT_TRUE(theirs);
    // All bits set in the length field mean that the size is unknown, so the decoder has to find
    // the end from the marker.
    EXPECT_EQ(LittleEndian(*theirs, 5, 8), UINT64_MAX);
    auto decoded = platform::DecodeLzmaAlone(*theirs);
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_EQ(*decoded, input);
}

TEST(Lzma, ClaimsAreBoundedBeforeAllocating) {
    Bytes input = SampleDocument();
    Bytes encoded = *platform::EncodeLzmaAlone(input);

    // A header that claims a terabyte, followed by almost nothing.
    Bytes liar(encoded.begin(), encoded.begin() + 20);
    // Writes the length lowest byte first: index 5 has the weight 2^(8 * 5), so a single 1 there
    // claims 2^40 bytes. Only 7 bytes of data follow the header, so TooLarge rather than Corrupt
    // shows that the claim itself was judged.
    for (int i = 0; i < 8; ++i) liar[5 + i] = i == 5 ? 1 : 0;  // 2^40
    auto refused = platform::DecodeLzmaAlone(liar);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.kind(), ErrorKind::TooLarge);

    // Our own limit applies to streams of unknown size as they grow.
    TempFolder temp;
    WriteFile(temp / "plain", input);
    ASSERT_EQ(RunProgram({"xz", "--format=lzma", "-c"},
                         {.stdinFile = temp / "plain", .stdoutFile = temp / "theirs"}),
              0);
    auto theirs = platform::ReadWholeFile(temp / "theirs", 1 << 30);
    // One byte less than the document needs is refused, while the exact size just below is
    // accepted: the limit is inclusive.
    auto bounded = platform::DecodeLzmaAlone(*theirs, {.maxOutputBytes = input.size() - 1});
    ASSERT_FALSE(bounded);
    EXPECT_EQ(bounded.kind(), ErrorKind::TooLarge);
    EXPECT_TRUE(platform::DecodeLzmaAlone(*theirs, {.maxOutputBytes = input.size()}));

    // A dictionary larger than the memory we allow.
    Bytes greedy = encoded;
    // Byte 4 is the top byte of the dictionary size, so 0x00400000 becomes 0xFF400000.
    greedy[4] = 0xFF;  // dictionary near 4 GiB
    auto tooHungry = platform::DecodeLzmaAlone(greedy, {.maxMemoryBytes = 64u << 20});
    ASSERT_FALSE(tooHungry);
    EXPECT_EQ(tooHungry.kind(), ErrorKind::TooLarge);
}

TEST(Lzma, DamagedStreamsAreOrdinaryErrors) {
    Bytes encoded = *platform::EncodeLzmaAlone(SampleDocument());
    Bytes truncated(encoded.begin(), encoded.begin() + static_cast<long>(encoded.size() / 2));
    Bytes badProperties = encoded;
    // The highest valid value is 224, from (4 * 5 + 4) * 9 + 8, so 225 is the first that stands
    // for no settings.
    badProperties[0] = 225;
    Bytes badStart = encoded;
    badStart[13] = 0xFF;  // a range coder stream always starts with a zero byte
    // One byte short of a full header, so the decoder must check the length before it reads the
    // fields.
    Bytes shortHeader(encoded.begin(), encoded.begin() + 12);
    for (const Bytes* damaged : {&truncated, &badProperties, &badStart, &shortHeader}) {
        auto decoded = platform::DecodeLzmaAlone(*damaged);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.kind(), ErrorKind::Corrupt) << decoded.message();
    }
}

}  // namespace
