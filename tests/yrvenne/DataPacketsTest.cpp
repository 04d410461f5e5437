/*
 * Checks the packet types down to the bytes of their buffers, on one thread and without a running
 * service. CSimpleDataPacket owns a buffer that is reused while it is large enough, so its length
 * is not the length of its text. CSimpleCallbackDataPacket adds a delegate to such a packet.
 * CSimpleParameterPacket is a view that lays counts, floats, ints and a text area over the buffer
 * of another packet, so what a write view stores is seen by the packet and by read views on it,
 * and the packet must outlive them.
 */
#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes the whole buffer, including stale bytes behind a shorter text. A packet without buffer
// gives an empty vector.
std::vector<unsigned char> Bytes(const CSimpleDataPacket& p) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(p.Data());
  return std::vector<unsigned char>(b, b + p.DataLen());
}

}  // namespace

TEST(SimpleDataPacket, ConstructorsFillArgumentsAndBuffer) {
  CSimpleDataPacket empty;
  EXPECT_EQ(empty.NumArg(), 0);
  EXPECT_EQ(empty.KeyArg(), 0);
  EXPECT_EQ(empty.Data(), nullptr);
  EXPECT_EQ(empty.DataLen(), 0u);

  CSimpleDataPacket text(7, "abc");  // the text and its zero
  EXPECT_EQ(text.NumArg(), 7);
  EXPECT_EQ(text.KeyArg(), 0);
  EXPECT_EQ(text.DataLen(), 4u);
  EXPECT_STREQ(text.StrArg(), "abc");

  CSimpleDataPacket raw(8, "abcdef", 3u);  // exactly three bytes, no zero
  EXPECT_EQ(Bytes(raw), (std::vector<unsigned char>{'a', 'b', 'c'}));

  CSimpleDataPacket wide(9, L"\x00E4x");
  // Two wide characters and the zero, at two bytes each.
  EXPECT_EQ(wide.DataLen(), 6u);
  EXPECT_STREQ(wide.WStrArg(), L"\x00E4x");

  // The value needs more than 32 bits, so a key cut to an int would be noticed.
  CSimpleDataPacket keyed(10, static_cast<__int64>(-0x123456789ll));
  EXPECT_EQ(keyed.KeyArg(), -0x123456789ll);
  EXPECT_EQ(keyed.Data(), nullptr);

  CSimpleDataPacket noText(11, static_cast<const char*>(nullptr), 0u);
  EXPECT_EQ(noText.Data(), nullptr);
  EXPECT_EQ(noText.DataLen(), 0u);
}

TEST(SimpleDataPacket, BufferOnlyGrowsAndTextReadersRelyOnTheZero) {
  CSimpleDataPacket p;
  // 99 characters and the zero make a buffer of exactly 100 bytes.
  std::string hundred(99, 'x');
  p.SetStrArg(hundred.c_str());
  ASSERT_EQ(p.DataLen(), 100u);
  const char* buffer = p.Data();

  // Writes 4 bytes into the 100 and keeps the rest, so only the zero tells readers where the text
  // ends.
  p.SetStrArg("abc");
  EXPECT_EQ(p.DataLen(), 100u);
  EXPECT_EQ(p.Data(), buffer);  // no new allocation
  EXPECT_STREQ(p.StrArg(), "abc");

  CSimpleDataPacket small(1, "abc");
  CSimpleDataPacket big(2, hundred.c_str());
  small = big;  // grows
  EXPECT_EQ(small.DataLen(), 100u);
  EXPECT_EQ(small.NumArg(), 2);
  big = CSimpleDataPacket(3, "abc");  // keeps its 100 bytes
  EXPECT_EQ(big.DataLen(), 100u);
  EXPECT_STREQ(big.StrArg(), "abc");

  // 50 is less than the 100 bytes present and changes nothing; 200 makes the buffer grow.
  p.AdjustStrArgBuffer(50);
  EXPECT_EQ(p.DataLen(), 100u);
  p.AdjustStrArgBuffer(200);
  EXPECT_EQ(p.DataLen(), 200u);

  // A null source frees the buffer, and the length passed with it does not count.
  p.SetData(nullptr, 10);
  EXPECT_EQ(p.Data(), nullptr);
  EXPECT_EQ(p.DataLen(), 0u);

  // The buffer was freed above, so it is made anew: five wide characters with the zero, 10 bytes.
  p.SetStrArg(L"wide");
  EXPECT_EQ(p.DataLen(), 10u);
  p.SetStrArg(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(p.Data(), nullptr);
}

TEST(SimpleDataPacket, CopyAndAssignment) {
  CSimpleDataPacket source(5, "hello world");
  source.SetKeyArg(1ll << 40);
  source.SetStrArg("hi");  // the buffer still holds "hi\0lo world\0"

  CSimpleDataPacket copy(source);
  EXPECT_EQ(copy.NumArg(), 5);
  EXPECT_EQ(copy.KeyArg(), 1ll << 40);
  EXPECT_EQ(Bytes(copy), Bytes(source));  // the whole buffer
  // A buffer of its own; a shared one would be freed twice.
  EXPECT_NE(copy.Data(), source.Data());

  CSimpleDataPacket target(1, "some text");
  target = CSimpleDataPacket(2, static_cast<__int64>(3));  // a source without buffer frees it
  EXPECT_EQ(target.Data(), nullptr);
  EXPECT_EQ(target.DataLen(), 0u);
  EXPECT_EQ(target.KeyArg(), 3);

  // Assigning a packet to itself must not release the buffer before reading from it.
  CSimpleDataPacket& self = copy;
  copy = self;
  EXPECT_STREQ(copy.StrArg(), "hi");
}

TEST(SimpleCallbackDataPacket, CallsItsDelegateWithItself) {
  std::vector<std::string> seen;
  CSimpleCallbackDataPacket::Delegate record = [&](const CSimpleDataPacket& p) {
    seen.push_back(std::to_string(p.NumArg()) + ":" + p.StrArg());
  };

  CSimpleCallbackDataPacket p(record, 4, "four");
  p.CallDelegate();
  CSimpleCallbackDataPacket fromPacket(record, CSimpleDataPacket(5, "five"));
  fromPacket.CallDelegate();

  CSimpleCallbackDataPacket none;
  none.CallDelegate();  // no delegate: nothing happens

  // The assignment brings the delegate along; the number set next belongs to this copy and leaves
  // p at 4.
  none = p;  // delegate and packet
  none.SetNumArg(6);
  none.CallDelegate();
  CSimpleCallbackDataPacket copy(none);
  // Calls the delegate directly with a different packet, so it records 7 and not the copy's own 6.
  copy.GetDelegate()(CSimpleDataPacket(7, "seven"));

  copy.SetDelegate(nullptr);
  copy.CallDelegate();
  EXPECT_EQ(seen, (std::vector<std::string>{"4:four", "5:five", "6:four", "7:seven"}));
}

TEST(SimpleParameterPacket, WriteViewLaysOutTheBlockByteByByte) {
  // Longer than the block, so the view gets a buffer full of old text and must clear the text area
  // itself.
  CSimpleDataPacket packet(1, "left over text that is long enough to be longer than the block");
  {
    // Two floats, one int and ten wide characters: 3 count bytes + 8 + 4 + 20 = 35 bytes.
    CSimpleParameterPacket view(packet, 2, 1, 10);
    view.SetFloat(0, 1.0f);
    view.SetFloat(1, -2.5f);
    view.SetInt(0, -2);
    view.SetText("abc");
    view.SetNumArg(42);
    view.SetKeyArg(-5);
    EXPECT_EQ(view.NumArg(), 0);  // a write view has no read packet
    EXPECT_EQ(view.Content(), &packet);
  }
  // At least, not exactly: the longer buffer is kept, and the bytes behind the block are cut off
  // before comparing.
  ASSERT_GE(packet.DataLen(), 35u);
  std::vector<unsigned char> expected = {
      2, 1, 10,                                // counts
      0x00, 0x00, 0x80, 0x3F,                  // 1.0f at offset 3, unaligned
      0x00, 0x00, 0x20, 0xC0,                  // -2.5f
      0xFE, 0xFF, 0xFF, 0xFF,                  // -2
      'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0,      // text area, 20 bytes
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<unsigned char> block = Bytes(packet);
  block.resize(35);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(packet.NumArg(), 42);
  EXPECT_EQ(packet.KeyArg(), -5ll);  // sign-extended
}

TEST(SimpleParameterPacket, ReadViewFindsTheWrittenValues) {
  CSimpleDataPacket packet;
  // The packet has no buffer yet; the view makes one for the block it is asked for.
  CSimpleParameterPacket writer(packet, 2, 1, 10);
  writer.SetFloat(0, 3.25f);
  writer.SetFloat(1, 1e-3f);
  writer.SetInt(0, 123456);
  writer.SetText(L"Drehzahl");
  packet.SetNumArg(17);

  // The const reference selects the read view; from the plain packet a view could write.
  const CSimpleDataPacket& sent = packet;
  // Reads the packet's own bytes and not a copy, so the texts the writer sets further down show up
  // without attaching again.
  CSimpleParameterPacket reader(sent);
  EXPECT_EQ(reader.NFloats(), 2);
  EXPECT_EQ(reader.NInts(), 1);
  EXPECT_EQ(reader.FValue(0), 3.25f);
  EXPECT_EQ(reader.FValue(1), 1e-3f);
  EXPECT_EQ(reader.IValue(0), 123456);
  EXPECT_STREQ(reader.WText(), L"Drehzahl");
  EXPECT_STREQ(reader.TText(), L"Drehzahl");
  EXPECT_EQ(reader.NumArg(), 17);
  EXPECT_EQ(reader.Content(), &packet);

  // Texts are cut to capacity - 1 characters; a shorter one leaves zeros.
  writer.SetText(L"abcdefghijklmnopqrst");
  EXPECT_STREQ(reader.WText(), L"abcdefghi");
  writer.SetText("xy");
  EXPECT_STREQ(reader.Text(), "xy");
  EXPECT_EQ(reader.Text()[3], 0);
  writer.SetText(static_cast<const char*>(nullptr));
  EXPECT_STREQ(reader.Text(), "");

  // A read view changes nothing.
  CSimpleParameterPacket readOnly(sent);
  // Neither call reports anything; the unchanged text and number show that both were ignored.
  readOnly.SetText("zz");
  readOnly.SetNumArg(99);
  EXPECT_STREQ(reader.Text(), "");
  EXPECT_EQ(packet.NumArg(), 17);
}

TEST(SimpleParameterPacket, PacketsWithoutABlockReadAsEmpty) {
  CSimpleDataPacket noBuffer;
  CSimpleDataPacket shortText(1, "a");                      // 2 bytes
  CSimpleDataPacket lying(2, "\x05\x05\x05", 3u);           // counts promise more than 3 bytes
  // The counts 5, 5 and 5 would need 3 + 20 + 20 + 10 = 53 bytes. A block that does not fit the
  // buffer counts as no block at all, so text and value pointers are null.
  for (const CSimpleDataPacket* p : {&noBuffer, &shortText, &lying}) {
    CSimpleParameterPacket view(*p);
    EXPECT_EQ(view.NFloats(), 0);
    EXPECT_EQ(view.NInts(), 0);
    EXPECT_EQ(view.FValues(), nullptr);
    EXPECT_EQ(view.IValues(), nullptr);
    EXPECT_EQ(view.Text(), nullptr);
    EXPECT_EQ(view.FValue(0), 0.0f);
  }

  // Found by fuzzing: a text area that does not end in a zero character (a
  // packet from elsewhere, or stale bytes of a reused buffer) let text
  // readers run past the buffer, and a block without text area pointed its
  // text behind the block. Both read as an empty text; the values stay.
  struct Case {
    const char* what;
    std::vector<char> block;
  } cases[] = {
      {"no zero at the end", {1, 0, 2, 0, 0, (char)0x80, 0x3F, 'a', 0, 'b', 'c'}},
      {"narrow text without zero", {1, 0, 1, 0, 0, (char)0x80, 0x3F, 'x', 'y'}},
      {"no text area", {1, 0, 0, 0, 0, (char)0x80, 0x3F}},
  };
  for (const Case& c : cases) {
    CSimpleDataPacket packet;
    // Sets the block by hand, as a write view would not leave a text area without its zero.
    packet.SetData(c.block.data(), c.block.size());
    CSimpleParameterPacket reader(packet);
    EXPECT_EQ(reader.FValue(0), 1.0f) << c.what;
    // Not null, unlike above: the block itself is valid and only its text is replaced by an empty
    // one.
    ASSERT_NE(reader.Text(), nullptr) << c.what;
    EXPECT_STREQ(reader.Text(), "") << c.what;
    EXPECT_STREQ(reader.WText(), L"") << c.what;
    // The position just behind the buffer counts as inside here, because a text pointing there
    // would be read past the end.
    const char* end = packet.Data() + packet.DataLen();
    EXPECT_FALSE(reader.Text() >= packet.Data() && reader.Text() <= end) << c.what;
  }
  CSimpleDataPacket written;
  // Capacity 0 leaves no room even for the zero, so SetText has nowhere to write.
  CSimpleParameterPacket writer(written, 0, 1, 0);
  EXPECT_STREQ(writer.Text(), "") << "a write view without text area";
  writer.SetText("ignored");
  EXPECT_STREQ(writer.Text(), "");

  // AttachTo reads another packet and keeps the writable one.
  CSimpleDataPacket a, b;
  CSimpleParameterPacket view(a, 1, 0, 0);
  // A temporary view gives b a block of three ints and stores 9 in the last; the block stays in b
  // when the view is gone.
  CSimpleParameterPacket(b, 0, 3, 0).SetInt(2, 9);
  view.AttachTo(b);
  EXPECT_EQ(view.NInts(), 3);
  EXPECT_EQ(view.IValue(2), 9);
  // Values now come from b, while Content still names a, the packet that writes go to.
  EXPECT_EQ(view.Content(), &a);
}
