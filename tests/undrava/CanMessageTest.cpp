// CAN messages in a word stream, built word by word from the block layout:
// the search (headers by their length byte, the end of a block, messages
// across the gap between frames), the marking for a wave editor, the
// reduction to a lower rate that keeps messages whole, and the decoder
// framework with its announced signals, copies and file dialog.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <undrava/undrava.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace undravatest {
namespace canmessagetest {

using Words = std::vector<std::uint32_t>;

std::uint32_t Header(unsigned length, unsigned byte1 = 0x12) {
  return 0xAA000055u | (length << 16) | (byte1 << 8);
}

// A message of the given payload length: header, second word, payload words.
Words Message(unsigned length, std::uint32_t seed) {
  Words words = {Header(length), 0xC0DE0000u + seed};
  for (unsigned i = 0; i < (length + 3) / 4; ++i)
    words.push_back(seed * 0x01010101u + i);
  return words;
}

void Append(Words& stream, const Words& more) { stream.insert(stream.end(), more.begin(), more.end()); }

TEST(CanMessageFinderTest, ANewFinderHoldsTheEmptyBlock) {
  const CCanMessageFinder finder;
  EXPECT_EQ(finder.Message().words[0], 0xAA00FF55u);
  for (unsigned w = 1; w < 18; ++w)
    EXPECT_EQ(finder.Message().words[w], 0u);
  EXPECT_EQ(finder.SamplePos(), 0u);
  EXPECT_EQ(sizeof(CanMessageBlock_s), 72u);
}

TEST(CanMessageFinderTest, FindsMessagesOneAfterTheOther) {
  Words stream = {0, 0};
  Append(stream, Message(12, 1));  // words 2..6
  stream.push_back(0);
  Append(stream, Message(3, 2));  // words 8..10
  stream.push_back(0);
  CCanMessageFinder finder;
  finder.StartSearchBlock(stream.data(), static_cast<unsigned>(stream.size()), 0, 1, 1);
  ASSERT_TRUE(finder.FindNextMessage());
  EXPECT_EQ(finder.SamplePos(), 2u);
  EXPECT_EQ(finder.Message().Length(), 12u);
  EXPECT_EQ(std::memcmp(finder.Message().words, stream.data() + 2, 5 * 4), 0);
  ASSERT_TRUE(finder.FindNextMessage());
  EXPECT_EQ(finder.SamplePos(), 8u);
  EXPECT_EQ(finder.Message().words[2], 0x02020202u);
  EXPECT_EQ(finder.Message().words[3], 0u) << "words behind a shorter message are empty";
  EXPECT_FALSE(finder.FindNextMessage());
  EXPECT_EQ(finder.Remaining(), 0u);
}

TEST(CanMessageFinderTest, ZerosHoldNoMessage) {
  const Words zeros(50, 0);
  CCanMessageFinder finder;
  finder.StartSearchBlock(zeros.data(), 50, 0, 1, 1);
  EXPECT_FALSE(finder.FindNextMessage());
  EXPECT_EQ(finder.Remaining(), 0u);
}

// The header announces 8 bytes (4 words) with 3 words left in the block; the
// words behind the block are never taken.
TEST(CanMessageFinderTest, AHeaderTooCloseToTheEndEndsTheSearch) {
  Words stream = {0, 0, 0, 0, 0};
  Append(stream, Message(8, 3));  // words 5..8, of which the block has 5..7
  CCanMessageFinder finder;
  finder.StartSearchBlock(stream.data(), 8, 0, 1, 1);
  EXPECT_FALSE(finder.FindNextMessage());
  EXPECT_EQ(finder.Remaining(), 0u);
  EXPECT_EQ(finder.Message().words[0], 0xAA00FF55u);
}

// Group length 2, stride 5: the channel has words 0 and 1 of each frame.
TEST(CanMessageFinderTest, AMessageContinuesAcrossTheFrameGap) {
  const Words message = Message(12, 4);  // 5 words
  Words stream(5 * 6, 0);
  for (size_t frame = 0; frame < 6; ++frame)
    for (size_t w = 2; w < 5; ++w)
      stream[frame * 5 + w] = Header(8);  // other channels: headers the search must skip
  const size_t places[] = {1, 5, 6, 10, 11};
  for (size_t i = 0; i < 5; ++i)
    stream[places[i]] = message[i];
  CCanMessageFinder finder;
  finder.StartSearchBlock(stream.data(), 6, 0, 2, 5);
  ASSERT_TRUE(finder.FindNextMessage());
  EXPECT_EQ(finder.SamplePos(), 1u);
  EXPECT_EQ(Words(finder.Message().words, finder.Message().words + 5), message);
  EXPECT_FALSE(finder.FindNextMessage());
  // The channel may start inside the frame.
  Words shifted(5 * 4, 0);
  for (size_t i = 0; i < 4; ++i)
    shifted[i * 5 + 3] = message[i];
  CCanMessageFinder second;
  second.StartSearchBlock(shifted.data(), 4, 3, 1, 5);
  EXPECT_FALSE(second.FindNextMessage()) << "a 5-word message in 4 words";
}

// A length byte of 0 or above 64 is no header; any non-zero word with a
// valid length byte is, with or without the magic bytes.
TEST(CanMessageFinderTest, TheLengthByteDecidesWhatIsAHeader) {
  struct Case {
    std::uint32_t word;
    bool header;
  } cases[] = {
      {Header(0), false},  {Header(65), false}, {Header(255), false}, {Header(1), true},
      {Header(64), true},  {0x00080000u, true}, {0x00400000u, true},  {0x00000055u, false},
  };
  for (const Case& c : cases) {
    Words stream = {c.word};
    stream.resize(20, 0);
    CCanMessageFinder finder;
    finder.StartSearchBlock(stream.data(), 20, 0, 1, 1);
    EXPECT_EQ(finder.FindNextMessage(), c.header) << std::hex << c.word;
  }
  Words stream = {Header(0), Header(65)};
  Append(stream, Message(4, 5));
  CCanMessageFinder finder;
  finder.StartSearchBlock(stream.data(), static_cast<unsigned>(stream.size()), 0, 1, 1);
  ASSERT_TRUE(finder.FindNextMessage());
  EXPECT_EQ(finder.SamplePos(), 2u);
}

std::vector<float> AsFloats(const Words& words) {
  std::vector<float> f(words.size());
  std::memcpy(f.data(), words.data(), words.size() * 4);
  return f;
}

TEST(CanMessageFinderTest, TheWaveEditorCurveMarksMessagesByTheirKind) {
  Words stream = {0x11111111u};
  Append(stream, Message(12, 6));  // 1..5: CAN FD
  Append(stream, Message(8, 7));   // 6..9: classic
  Append(stream, {0x00080000u, 1, 2, 3, 4});  // a length without the magic bytes
  std::vector<float> curve = AsFloats(stream);
  const std::vector<float> before = curve;
  CCanMessageFinder finder;
  EXPECT_EQ(finder.GenerateWavEditorCurve(curve.data(), static_cast<unsigned>(curve.size()), 0, 1, 1), 2u);
  for (size_t i = 1; i <= 5; ++i)
    EXPECT_EQ(curve[i], 1.5f) << i;
  for (size_t i = 6; i <= 9; ++i)
    EXPECT_EQ(curve[i], 1.0f) << i;
  EXPECT_EQ(std::memcmp(&curve[0], &before[0], 4), 0);
  EXPECT_EQ(std::memcmp(&curve[10], &before[10], 5 * 4), 0) << "words outside messages stay";
  EXPECT_EQ(finder.GenerateWavEditorCurve(nullptr, 10, 0, 1, 1), 0u);
}

TEST(CanMessageCompressorTest, ReducingTheRateKeepsMessagesWhole) {
  Words zeros(100, 0);
  std::vector<float> words = AsFloats(zeros);
  std::vector<float> out(60, -1.0f);
  CCanMessageCompressor compressor;
  float phase = 0.0f;
  EXPECT_EQ(compressor.CanDownsampling(out.data(), 1, words.data(), 100, 1, 4.0f, phase), 25u);
  EXPECT_EQ(phase, 0.0f);
  for (size_t j = 0; j < 25; ++j)
    EXPECT_EQ(out[j], 0.0f);
  EXPECT_EQ(out[25], -1.0f);

  // Two messages close together, every second word of the stream is theirs.
  Words stream(200, 0x77777777u);
  const Words first = Message(8, 8);
  const Words second = Message(4, 9);
  for (size_t i = 0; i < 100; ++i)
    stream[2 * i] = 0;
  for (size_t i = 0; i < first.size(); ++i)
    stream[2 * i] = first[i];
  for (size_t i = 0; i < second.size(); ++i)
    stream[2 * (8 + i)] = second[i];
  words = AsFloats(stream);
  std::fill(out.begin(), out.end(), -1.0f);
  phase = 0.0f;
  ASSERT_EQ(compressor.CanDownsampling(out.data(), 2, words.data(), 100, 2, 4.0f, phase), 25u);
  std::vector<std::uint32_t> got(25);
  for (size_t j = 0; j < 25; ++j)
    std::memcpy(&got[j], &out[2 * j], 4);
  // The first at trunc(0 / 4 + 1) = 1; the second does not fit 18 samples
  // later and ends with the last output instead, where nothing was written.
  EXPECT_EQ(got[0], 0u);
  EXPECT_EQ(Words(got.begin() + 1, got.begin() + 5), first);
  EXPECT_EQ(Words(got.begin() + 7, got.begin() + 10), second);
  EXPECT_EQ(got[10], 0u);
  EXPECT_EQ(out[1], -1.0f) << "every outStride-th float";

  // A fraction of an output is carried to the next call.
  phase = 0.0f;
  EXPECT_EQ(compressor.CanDownsampling(out.data(), 1, words.data(), 10, 2, 4.0f, phase), 2u);
  EXPECT_EQ(phase, 0.5f);
  EXPECT_EQ(compressor.CanDownsampling(out.data(), 1, words.data(), 6, 2, 4.0f, phase), 2u);
  EXPECT_EQ(phase, 0.0f);
}

// Opens the seen flags to the tests.
class CProbeDecoder : public CCanMessageDecoderBase {
public:
  using CCanMessageDecoderBase::AppSigIdSammeln;
};

CanMessageBlock_s BlockOfLength(unsigned length) {
  CanMessageBlock_s block{};
  block.words[0] = Header(length);
  return block;
}

TEST(CanMessageDecoderTest, AnnouncementsRenameOrAppendAndReuseEntries) {
  CProbeDecoder decoder;
  EXPECT_TRUE(decoder.Create());
  decoder.AppSignalBekanntmachen(5, L"speed");
  decoder.AppSignalBekanntmachen(7, L"torque");
  decoder.AppSignalBekanntmachen(5, L"speed 2");
  ASSERT_EQ(decoder.AppSignalAnzahl(), 2u);
  EXPECT_EQ(decoder.AppSignal(0), 5);
  EXPECT_EQ(decoder.AppSignalName(0), CString(L"speed 2"));
  decoder.AppSigIdSammeln(7);
  EXPECT_TRUE(decoder.AppSigIdGesehen(7));
  EXPECT_FALSE(decoder.AppSigIdGesehen(5));
  EXPECT_FALSE(decoder.AppSigIdGesehen(99));
  decoder.StartDecoderSession();
  EXPECT_FALSE(decoder.AppSigIdGesehen(7)) << "a session clears the seen flags";

  decoder.AppSignalListeNeustart();
  EXPECT_EQ(decoder.AppSignalAnzahl(), 0u);
  EXPECT_FALSE(decoder.AppSigIdGesehen(5));
  decoder.AppSignalBekanntmachen(9, L"reused");
  ASSERT_EQ(decoder.AppSignalAnzahl(), 1u);
  EXPECT_EQ(decoder.AppSignal(0), 9);
  EXPECT_EQ(decoder.AppSignalName(0), CString(L"reused"));
  for (int id = 100; id < 140; ++id)
    decoder.AppSignalBekanntmachen(id, L"more");
  EXPECT_EQ(decoder.AppSignalAnzahl(), 41u);
  EXPECT_EQ(decoder.AppSignal(40), 139);
}

TEST(CanMessageDecoderTest, DecodingNotesTheLongestPayload) {
  CCanMessageDecoderBase decoder;
  decoder.StartDecoderSession();
  EXPECT_EQ(decoder.DecodeCanMessage(BlockOfLength(12)), 0u);
  EXPECT_EQ(decoder.DecodeCanMessage(BlockOfLength(8)), 0u);
  EXPECT_EQ(decoder.MaxMessageLen(), 12u);
  EXPECT_EQ(decoder.NumResults(), 0u);
  decoder.ResetMaxMsgLen();
  EXPECT_EQ(decoder.MaxMessageLen(), 0u);
  decoder.DecodeCanMessage(BlockOfLength(40));
  decoder.StartDecoderSession();
  EXPECT_EQ(decoder.MaxMessageLen(), 0u);
  // The hooks of real decoders do nothing here.
  decoder.SetDecoderXmlFile(L"C:\\none.xml");
  decoder.SetDecoderXmlText(L"<decoder/>");
  decoder.CallDecoderSettings();
  decoder.RegisterWindowsCallback(nullptr, 0, 0);
  decoder.EndDecoderSession();
}

TEST(CanMessageDecoderTest, CopiesOwnTheirEntries) {
  CProbeDecoder original;
  original.AppSignalBekanntmachen(1, L"one");
  original.AppSignalBekanntmachen(2, L"two");
  original.AppSigIdSammeln(2);
  original.DecodeCanMessage(BlockOfLength(20));
  CProbeDecoder copy(original);
  original.AppSignalBekanntmachen(1, L"changed");
  original.AppSignalListeNeustart();
  ASSERT_EQ(copy.AppSignalAnzahl(), 2u);
  EXPECT_EQ(copy.AppSignalName(0), CString(L"one"));
  EXPECT_TRUE(copy.AppSigIdGesehen(2));
  EXPECT_EQ(copy.MaxMessageLen(), 20u);
  CProbeDecoder assigned;
  assigned.AppSignalBekanntmachen(50, L"old");
  assigned = copy;
  copy.AppSignalBekanntmachen(2, L"renamed");
  ASSERT_EQ(assigned.AppSignalAnzahl(), 2u);
  EXPECT_EQ(assigned.AppSignal(0), 1);
  EXPECT_EQ(assigned.AppSignalName(1), CString(L"two"));
}

TEST(CanMessageDecoderTest, TheDemoDecoderTakesUpToTwentySignals) {
  CCanMessageDecoderDemo demo;
  for (int id = 0; id < 25; ++id)
    demo.AppSignalBekanntmachen(1000 + id, L"signal");
  CCanMessageDecoderBase& base = demo;
  base.StartDecoderSession();
  ASSERT_EQ(demo.SignalCount(), 20u);
  for (unsigned i = 0; i < 20; ++i) {
    EXPECT_EQ(demo.SignalId(i), 1000 + static_cast<int>(i));
    EXPECT_EQ(demo.Counter(i), 0u);
    EXPECT_EQ(demo.Value(i), 0.31428573f);
  }
  EXPECT_EQ(base.DecodeCanMessage(BlockOfLength(64)), 0u);
  EXPECT_EQ(demo.MaxMessageLen(), 64u);
  CCanMessageDecoderDemo few;
  few.AppSignalBekanntmachen(3, L"x");
  few.StartDecoderSession();
  EXPECT_EQ(few.SignalCount(), 1u);
}

TEST(CanMessageDecoderTest, TheDecoderFileDialogIsTitledAndLeavesTheCLocale) {
  std::setlocale(LC_NUMERIC, "German_Germany.1252");
  CString path = L"unchanged";
  std::wstring title;
  uitest::WhenShown cancel(uitest::kDialogClass, [&title](HWND dialog) {
    title = uitest::WindowText(dialog);
    uitest::PressButton(dialog, IDCANCEL);
  });
  EXPECT_FALSE(CCanMessageDecoderBase::AskForDecoderXmlFile(path));
  EXPECT_TRUE(cancel.Fired()) << "dialog error " << CommDlgExtendedError();
  EXPECT_EQ(title, L"Load Decoder File");
  EXPECT_EQ(path, CString(L"unchanged"));
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace canmessagetest
}  // namespace undravatest
