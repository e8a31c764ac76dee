// The layer's encodings: the call-id hash, what the writer puts on the wire for each type, and every way
// the reader refuses bytes it cannot trust.
#include <cmath>
#include <limits>

#include "NetTestSupport.h"

namespace kestrune_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The hash starts at 0 and folds in one code unit at a time as h * 31 + unit, so a text of one
// unit hashes to the unit itself: "a" gives 97. For the surrogate pair the first unit 0xD83D is
// multiplied by 31 before 0xDE00 is added.
TEST(NetworkHashTest, IsTheThirtyOneHashOverUtf16CodeUnits) {
    struct Case {
        const char* text;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {"", 0u},
        {"a", 97u},
        {"hello", 99162322u},
        {"\xC3\xA9", 0xE9u},                            // U+00E9 is one code unit
        {"\xF0\x9F\x98\x80", 0xD83Du * 31u + 0xDE00u},  // U+1F600 is a surrogate pair
        {"\xFF", 0xFFFDu},                              // a malformed byte counts as U+FFFD
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkStringHash(c.text), c.hash) << c.text;
    }
    // Overflow wraps modulo 2^32 and the id is the same 32 bits read as signed.
    std::uint32_t h = 0;
    // Recomputes the hash byte by byte as an independent check. That works because the name is
    // plain ASCII, where one byte is one code unit. The cast to unsigned char and the unsigned h
    // keep the wrap-around well defined.
    for (char ch : std::string("Probe:Cmd:CmdSet")) h = h * 31u + static_cast<unsigned char>(ch);
    EXPECT_EQ(NetworkStringHash("Probe:Cmd:CmdSet"), h);
    // The call id is an int and may be negative, so it is cast back to compare the same 32 bits.
    EXPECT_EQ(static_cast<std::uint32_t>(NetworkCallId("Probe:Cmd:CmdSet")), h);
}

TEST(NetworkWriterTest, WritesEachTypeInItsEncoding) {
    struct Case {
        const char* what;
        std::function<void(NetworkWriter&)> write;
        Bytes bytes;
    };
    // Packed integers carry seven bits per byte, lowest group first, and the high bit says that
    // more follow. 300 is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC and then 0x02. A signed
    // value is packed as its plain 32-bit pattern, which is why -1 costs the same five bytes as
    // the largest unsigned value.
    const Case cases[] = {
        {"uint16", [](NetworkWriter& w) { w.WriteUInt16(0x1234); }, {0x34, 0x12}},
        {"packed 0", [](NetworkWriter& w) { w.WritePackedUInt32(0); }, {0x00}},
        {"packed 127", [](NetworkWriter& w) { w.WritePackedUInt32(127); }, {0x7F}},
        {"packed 128", [](NetworkWriter& w) { w.WritePackedUInt32(128); }, {0x80, 0x01}},
        {"packed 300", [](NetworkWriter& w) { w.WritePackedUInt32(300); }, {0xAC, 0x02}},
        {"packed max", [](NetworkWriter& w) { w.WritePackedUInt32(0xFFFFFFFFu); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"packed -1", [](NetworkWriter& w) { w.WritePackedInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"float 1", [](NetworkWriter& w) { w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"vector",
         [](NetworkWriter& w) {
             // Floats go out low byte first: -2.0f is 0xC0000000, so its C0 comes last.
             w.WriteVector3({1, 0, -2});
         },
         {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0xC0}},
        {"rotation x y z w",
         [](NetworkWriter& w) { w.WriteQuaternion(Quaternion(0, 0, 0, 1)); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
        {"colour r g b a",
         [](NetworkWriter& w) { w.WriteColor(Color(1, 0, 0, 1)); },
         {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
        {"string", [](NetworkWriter& w) { w.WriteString("Hi"); }, {0x02, 'H', 'i'}},
        {"empty string", [](NetworkWriter& w) { w.WriteString(""); }, {0x00}},
        {"true", [](NetworkWriter& w) { w.WriteBoolean(true); }, {0x01}},
        {"false", [](NetworkWriter& w) { w.WriteBoolean(false); }, {0x00}},
        {"no object", [](NetworkWriter& w) { w.WriteGameObject(nullptr); }, {0x00}},
        {"message header",
         [](NetworkWriter& w) {
             // The header is a 16-bit length followed by a 16-bit type. The length counts the
             // payload alone, here 2 bytes, and not the four header bytes.
             w.StartMessage(5);
             w.WriteByte(0xAA);
             w.WriteByte(0xBB);
             w.FinishMessage();
         },
         {0x02, 0x00, 0x05, 0x00, 0xAA, 0xBB}},
    };
    for (const Case& c : cases) {
        // A fresh writer per case lets the whole buffer be compared, so a stray extra byte fails
        // as well as a wrong one.
        NetworkWriter w;
        c.write(w);
        EXPECT_EQ(w.data(), c.bytes) << c.what;
    }
}

TEST(NetworkWriterTest, RefusesToFinishAMessageLongerThanTheLimit) {
    NetworkWriter w;
    w.StartMessage(2);
    // The <= makes this one byte more than the limit.
    for (std::size_t i = 0; i <= NetworkWriter::kMaxMessageBytes; ++i) w.WriteByte(0);
    EXPECT_FALSE(w.FinishMessage());
    // The first two bytes are the length field, which stays 0 when finishing is refused. The type,
    // 2, sits in the bytes after it.
    EXPECT_EQ(w.data()[0], 0);
    EXPECT_EQ(w.data()[1], 0);
}

TEST(NetworkWriterTest, CutsAnOverlongStringAtACharacterBoundary) {
    // With one byte left below the limit, only the first half of the two-byte é would fit. Cutting
    // there would leave a lone 0xC3, which the reader refuses as not UTF-8, so the whole character
    // has to go.
    std::string text(NetworkWriter::kMaxStringBytes - 1, 'a');
    text += "\xC3\xA9\xC3\xA9";  // the limit falls inside the first é
    NetworkWriter w;
    w.WriteString(text);
    NetworkReader r(w.bytes());
    const std::string back = r.ReadString();
    // Complete also proves that the length prefix was written for the shortened text and not for
    // the original one.
    EXPECT_TRUE(r.Complete()) << r.error();
    EXPECT_EQ(back, std::string(NetworkWriter::kMaxStringBytes - 1, 'a'));
}

// The encodings carry no type tags, so the reads must follow the order of the writes exactly. The
// float values are exact in binary, which allows comparison without a tolerance.
TEST(NetworkReaderTest, ReadsBackWhatTheWriterWrote) {
    NetworkWriter w;
    w.WritePackedUInt32(0xA546AAA9u);
    w.WritePackedInt32(-7);
    w.WriteFloat(-0.5f);
    w.WriteVector3({1.5f, 2, 3});
    w.WriteQuaternion(Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    w.WriteColor(Color(0, 0, 1, 1));
    w.WriteString("Player 1 unit");
    w.WriteBoolean(true);
    NetworkReader r(w.bytes());
    EXPECT_EQ(r.ReadPackedUInt32(), 0xA546AAA9u);
    EXPECT_EQ(r.ReadPackedInt32(), -7);
    EXPECT_EQ(r.ReadFloat(), -0.5f);
    EXPECT_EQ(r.ReadVector3(), Vector3(1.5f, 2, 3));
    const Quaternion q = r.ReadQuaternion();
    EXPECT_EQ(q.x, 0.5f);
    EXPECT_EQ(q.w, 0.5f);
    EXPECT_EQ(r.ReadColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(r.ReadString(), "Player 1 unit");
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_TRUE(r.Complete()) << r.error();
}

TEST(NetworkReaderTest, FailsInsteadOfReadingWhatItCannotTrust) {
    // The writer encodes NaN and infinity like other floats; refusing them is the reader's job.
    auto floatBytes = [](float f) {
        NetworkWriter w;
        w.WriteFloat(f);
        return w.data();
    };
    // 0x81 0x08 decodes to 1 + 8 * 128 = 1025.
    Bytes longString = {0x81, 0x08};  // 1025 bytes said
    // All 1025 bytes are really present after the two prefix bytes, so the length limit is what
    // fails here and not a shortage of data.
    longString.resize(2 + 1025, 'a');
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(NetworkReader&)> read;
        const char* error;
    };
    // Four packed bytes hold 28 bits, so a fifth may add only four more: 0x0F is its largest value
    // and 0x10 would set bit 32. A sixth byte is refused even when the value would be 0. The
    // infinity case supplies just one float to ReadVector3, so the first component must be refused
    // before the missing ones matter. Among the bad strings, C0 AF is a two-byte form of "/", and
    // ED A0 80 encodes the surrogate U+D800.
    const Case cases[] = {
        {"empty packed", {}, [](NetworkReader& r) { r.ReadPackedUInt32(); }, "truncated packed integer"},
        {"packed cut short", {0x80}, [](NetworkReader& r) { r.ReadPackedUInt32(); }, "truncated packed integer"},
        {"packed over 32 bits",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x10},
         [](NetworkReader& r) { r.ReadPackedUInt32(); },
         "packed integer beyond 32 bits"},
        {"packed of six bytes",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         [](NetworkReader& r) { r.ReadPackedUInt32(); },
         "packed integer beyond 32 bits"},
        {"float cut short", {0, 0, 0x80}, [](NetworkReader& r) { r.ReadFloat(); }, "truncated float"},
        {"NaN", floatBytes(std::numeric_limits<float>::quiet_NaN()), [](NetworkReader& r) { r.ReadFloat(); },
         "a float that is not finite"},
        {"infinity", floatBytes(-std::numeric_limits<float>::infinity()), [](NetworkReader& r) { r.ReadVector3(); },
         "a float that is not finite"},
        {"string longer than its bytes",
         {0x05, 'a', 'b'},
         [](NetworkReader& r) { r.ReadString(); },
         "truncated string"},
        {"string over the limit", longString, [](NetworkReader& r) { r.ReadString(); }, "a string of 1025 bytes"},
        {"string not UTF-8",
         {0x02, 0xC3, 0x28},
         [](NetworkReader& r) { r.ReadString(); },
         "a string that is not UTF-8"},
        {"overlong UTF-8", {0x02, 0xC0, 0xAF}, [](NetworkReader& r) { r.ReadString(); }, "a string that is not UTF-8"},
        {"surrogate in UTF-8",
         {0x03, 0xED, 0xA0, 0x80},
         [](NetworkReader& r) { r.ReadString(); },
         "a string that is not UTF-8"},
        {"boolean 2", {0x02}, [](NetworkReader& r) { r.ReadBoolean(); }, "a boolean byte 2"},
        {"bytes beyond the end", {1, 2}, [](NetworkReader& r) { r.ReadBytes(3); }, "truncated bytes"},
    };
    for (const Case& c : cases) {
        NetworkReader r(c.bytes);
        // The value read is dropped; failure shows only in the reader's own state.
        c.read(r);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), c.error) << c.what;
        // Once failed it reads nothing more and gives defaults.
        EXPECT_EQ(r.ReadByte(), 0) << c.what;
        EXPECT_EQ(r.ReadString(), "") << c.what;
        // Complete stays false after a failure even when no bytes are left, as with the single
        // byte of "boolean 2".
        EXPECT_FALSE(r.Complete()) << c.what;
    }
}

// ok() says only that nothing has failed so far, while Complete() also needs the end of the data.
// Probe's handlers check Complete() before they change anything, so a call with trailing bytes has
// no effect.
TEST(NetworkReaderTest, CompleteMeansNothingLeftOver) {
    const Bytes bytes = {0x01, 0x01};
    NetworkReader r(bytes);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.Complete());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_TRUE(r.Complete());
}

}  // namespace
}  // namespace kestrune_test
