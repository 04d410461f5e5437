/*
 * Checks the small value types that carry sequencer commands, receipts and deliveries, and the
 * pool that keeps pending commands under numeric ids. Commands and receipts are turned into a
 * CSimpleDataPacket and back, to pin down which parts survive and at what width. The pool tests
 * rely on the order in which freed ids are handed out again, first from one thread, then from
 * four. The last test reads the pool's listing through a temporary PrWin output handler.
 */
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <yrvenne/yrvenne.h>

#include <set>
#include <string>
#include <tuple>
#include <thread>
#include <vector>

// The word travels as the packet's text, the number as NumArg and the tag as KeyArg; the command's
// own text argument has no place there and comes back empty.
TEST(ControlSequencerCommand, PacketKeepsWordNumberAndTagButNotTheTextArgument) {
  CControlSequencerCommand command(L"BeginMode", 3, -1);
  EXPECT_EQ(std::wstring(command.Command().GetString()), L"BeginMode");
  EXPECT_EQ(command.NumArg(), 3);
  EXPECT_EQ(command.Tag(), -1);
  EXPECT_TRUE(command.StrArg().IsEmpty());
  command.StrArg() = L"extra";
  // Needs more than 32 bits, so a tag squeezed through a 32-bit field would not compare equal
  // below.
  command.Tag() = 0x123456789ll;

  const CSimpleDataPacket packet = command.MakePacket();
  EXPECT_EQ(packet.NumArg(), 3);
  EXPECT_EQ(packet.KeyArg(), 0x123456789ll);
  EXPECT_STREQ(packet.WStrArg(), L"BeginMode");

  const CControlSequencerCommand back(packet);
  EXPECT_EQ(std::wstring(back.Command().GetString()), L"BeginMode");
  EXPECT_EQ(back.NumArg(), 3);
  EXPECT_EQ(back.Tag(), 0x123456789ll);
  EXPECT_TRUE(back.StrArg().IsEmpty());
}

// A packet whose buffer holds no terminated text gives a word cut at the
// buffer's end; one without buffer gives an empty word.
TEST(ControlSequencerCommand, FromPacketsWithoutText) {
  const CControlSequencerCommand none(CSimpleDataPacket(4, static_cast<__int64>(9)));
  EXPECT_TRUE(none.Command().IsEmpty());
  EXPECT_EQ(none.NumArg(), 4);
  EXPECT_EQ(none.Tag(), 9);

  CSimpleDataPacket raw;
  // Three characters without a terminator: reading must stop at the buffer's length, or the word
  // would run on into the X.
  raw.SetData(reinterpret_cast<const char*>(L"EGWX"), 3 * sizeof(wchar_t));
  EXPECT_EQ(std::wstring(CControlSequencerCommand(raw).Command().GetString()), L"EGW");
}

TEST(SCReceipt, PacketFormAndSignOfTheTag) {
  // The tag is 2^32 + 5. The receipt holds it whole, but NumArg keeps the low 32 bits, which is 5,
  // so a tag this large cannot be recovered from a receipt's packet.
  const CSCDelivery delivery(0x100000005ll, nullptr);
  const CSCReceipt receipt(delivery, 3);
  EXPECT_EQ(receipt.Tag(), 0x100000005ll);
  EXPECT_EQ(receipt.LastThread(), 3);
  const CSimpleDataPacket packet = receipt.MakePacket();
  EXPECT_EQ(packet.NumArg(), 5);  // cut to 32 bits
  EXPECT_EQ(packet.KeyArg(), 3);

  // The 32-bit -1 has to widen with its sign; without that the tag would read 4294967295.
  const CSCReceipt cancelled(CSimpleDataPacket(-1, static_cast<__int64>(-1)));
  EXPECT_EQ(cancelled.Tag(), -1);
  EXPECT_EQ(cancelled.LastThread(), -1);
}

TEST(SCDelivery, DefaultHasNoCallbackAndCopiesCallIt) {
  const CSCDelivery empty;
  EXPECT_FALSE(empty.Callback());
  int calls = 0;
  // Adds up the packets' numbers instead of counting calls: one call with 2 gives 2.
  CSCDelivery d(7, [&calls](const CSimpleDataPacket& p) { calls += p.NumArg(); });
  const CSCDelivery copy = d;
  copy.Callback()(CSimpleDataPacket(2, static_cast<__int64>(0)));
  EXPECT_EQ(copy.Tag(), 7);
  EXPECT_EQ(calls, 2);
}

TEST(ControlSequencerCommandPacket, KeepsCommandAndBothCallbacks) {
  int first = 0, last = 0;
  CControlSequencerCommandPacket p(CControlSequencerCommand(L"SGW", 1, 2),
                                   [&](const CSimpleDataPacket&) { ++first; },
                                   [&](const CSimpleDataPacket&) { ++last; });
  // From here on only the new object is used; both callbacks must still reach the counters they
  // captured by reference.
  CControlSequencerCommandPacket moved(std::move(p));
  moved.FirstCall()(CSimpleDataPacket());
  moved.LastCall()(CSimpleDataPacket());
  moved.LastCall()(CSimpleDataPacket());
  EXPECT_EQ(std::wstring(moved.Command().Command().GetString()), L"SGW");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
}

TEST(SequencerCommandPool, IdsAreDenseAndTheOneFreedLastComesFirst) {
  CSequencerCommandPool pool;
  EXPECT_TRUE(pool.empty());
  // With -1 for an empty pool, a loop from 0 to max_index() runs zero times.
  EXPECT_EQ(pool.max_index(), -1);
  EXPECT_EQ(pool.entry(0), nullptr);

  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"A", 1, -1)), 0);
  EXPECT_EQ(pool.max_index(), 0);
  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"B", 2, -1)), 1);
  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"C", 3, -1)), 2);
  EXPECT_EQ(std::wstring(pool.remove(0).Command().GetString()), L"A");
  EXPECT_EQ(std::wstring(pool.remove(1).Command().GetString()), L"B");
  EXPECT_EQ(pool.entry(1), nullptr);
  // Ids 0 and 1 were freed in that order, so 1 is handed out first, then 0. With no hole left, the
  // next insert extends the range to 3.
  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"D", 4, -1)), 1);
  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"E", 5, -1)), 0);
  EXPECT_EQ(pool.insert(CControlSequencerCommand(L"F", 6, -1)), 3);
  EXPECT_EQ(pool.max_index(), 3);

  const CControlSequencerCommand* e = pool.entry(1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::wstring(e->Command().GetString()), L"D");
  EXPECT_EQ(pool.find(2).NumArg(), 3);
  EXPECT_EQ(pool.find(2).NumArg(), 3);  // find leaves it pending
  EXPECT_FALSE(pool.empty());
  // For an id not in use, remove() and find() throw, while entry() returns a null pointer.
  EXPECT_THROW(pool.remove(9), std::out_of_range);
  EXPECT_THROW(pool.find(9), std::out_of_range);
}

// Concurrent inserts and removes keep the ids exactly 0 .. n-1.
TEST(SequencerCommandPool, ConcurrentCallersKeepIdsDense) {
  CSequencerCommandPool pool;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop changes it while the threads run; the pool is shared by
    // reference and outlives them thanks to the joins.
    threads.emplace_back([&pool, t] {
      for (int i = 0; i < 500; ++i) {
        const __int64 a = pool.insert(CControlSequencerCommand(L"X", t, -1));
        const __int64 b = pool.insert(CControlSequencerCommand(L"Y", t, -1));
        pool.remove(a);
        (void)b;
      }
    });
  }
  for (std::thread& th : threads)
    th.join();
  std::set<__int64> ids;
  for (__int64 id = 0; id <= pool.max_index(); ++id)
    if (pool.entry(id))
      ids.insert(id);
  // Each round inserts two and removes one, so 4 threads times 500 rounds leave 2000 commands.
  EXPECT_EQ(ids.size(), 2000u);
  // Each thread held at most one extra command at a time.
  const __int64 top = pool.max_index();
  // In its last round a thread holds at most 499 + 2 = 501 commands, so at most 4 * 501 = 2004 ids
  // are in use at once, 0 to 2003.
  EXPECT_LE(top, 2003);
  // The free ids are exactly the holes below the top: filling them leaves no
  // id unused and does not raise the top.
  for (__int64 holes = top + 1 - 2000; holes > 0; --holes)
    EXPECT_LE(pool.insert(CControlSequencerCommand(L"Z", 0, -1)), top);
  // If the top was 2003, there were 2004 - 2000 = 4 holes, and four inserts have filled them.
  for (__int64 id = 0; id <= top; ++id)
    EXPECT_NE(pool.entry(id), nullptr) << id;
  EXPECT_EQ(pool.max_index(), top);
}

TEST(SequencerCommandPool, ListsPendingCommandsThroughTheOutputApi) {
  std::vector<std::tuple<PrWin::Category, PrWin::Style, std::wstring>> lines;
  // The handler writes into the local list, so the earlier one must be back before this function
  // returns.
  PrWin::OutputHandler previous = PrWin::InstallOutputHandler(
      [&lines](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
        lines.emplace_back(c, s, text);
      });
  CSequencerCommandPool pool;
  for (int i = 0; i < 8; ++i)
    pool.insert(CControlSequencerCommand(i == 7 ? L"BeginMode" : L"Other", 3, -1));
  // Frees 0 to 6 in rising order, so 6 is the next id given out; id 7 stays pending.
  for (int i = 0; i < 7; ++i)
    pool.remove(i);
  CControlSequencerCommand withText(L"SGW", -2, -1);
  withText.StrArg() = L"arg";
  pool.insert(withText);  // takes id 6
  pool.prwin_out();
  pool.trace_out();
  PrWin::InstallOutputHandler(previous);

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::get<0>(lines[0]), PrWin::Configuration);
  EXPECT_EQ(std::get<1>(lines[0]), PrWin::Plain);
  // Lines go by id, not by time of insertion: SGW was added last but is listed first. The brackets
  // hold the text argument and the number, so an empty text leaves just the blank, as in "( 3)".
  EXPECT_EQ(std::get<2>(lines[0]), L"  6  SGW  (arg -2)\n");
  EXPECT_EQ(std::get<2>(lines[1]), L"  7  BeginMode  ( 3)\n");
}
