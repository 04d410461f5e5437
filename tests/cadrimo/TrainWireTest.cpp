// Train wires: inputs connect to every output of their name anywhere in the
// tree, SendData serves direct inputs at once and buffered ones through their
// rings with its result bits, filters may change a train first, relays pass
// trains on, and missing wires are reported with their texts.
#include "WireTestSupport.h"

namespace {

using wiretest::CTestTrain;

// Fixture for the wire tests. The handlers that Recorder makes share one log, so the order of its
// entries is the order in which trains reached the inputs, across wires.
class TrainWireTest : public cadtest::CadrimoTest {
protected:
  // The handler keeps this and the pointer to the name, not a copy of the text, so use it only
  // while the fixture lives and pass a literal. A train whose first data byte is 10, received
  // through "in", is logged as "in:10".
  CtInputWire::Handler Recorder(const wchar_t* name) {
    return [this, name](const CTrain& train) {
      m_log.push_back(std::wstring(name) + L":" + std::to_wstring(wiretest::FirstDataByte(train)));
    };
  }

  wiretest::CTree m_tree;
  std::vector<std::wstring> m_log;
};

// The expected results are sums of bits: a direct input adds 2, a buffered one adds 4, and 1 is
// set as soon as either was served. Both kinds together give 1 + 2 + 4 = 7, no input at all gives
// 0.
TEST_F(TrainWireTest, SendDataTellsWhichKindsOfInputItServed) {
  struct Case {
    bool direct;
    bool buffered;
    std::uint32_t expected;
  } cases[] = {{false, false, 0}, {true, false, 3}, {false, true, 5}, {true, true, 7}};
  for (const Case& c : cases) {
    // Each row gets its own tree. In the shared m_tree the inputs of earlier rows would stay
    // connected and change the result bits.
    wiretest::CTree tree;
    auto* out = tree.Add(tree.Add(nullptr, L"Sender"), L"Out", new CtOutputWire);
    // Wires find each other by the user interface name: this output is called "Out" in the tree,
    // yet the inputs named "Data" connect to it.
    out->SetUserIfName(L"Data");
    CModule* receiver = tree.Add(nullptr, L"Receiver");
    if (c.direct)
      tree.Add(receiver, L"Data", new CtInputWire)->Connect([](const CTrain&) {});
    if (c.buffered)
      tree.Add(receiver, L"Data", new CtBufferWire)->Connect([](const CTrain&) {});
    CTestTrain train(8);
    EXPECT_EQ(out->SendData(train.train), c.expected) << c.direct << c.buffered;
    EXPECT_EQ(out->TrainsSent(), 1u) << "counted with or without inputs";
    // The two bools add up as integers, so the expected deliveries are 0, 1, 1 and 2 for the four
    // rows.
    EXPECT_EQ(out->Deliveries(), static_cast<std::uint64_t>(c.direct + c.buffered));
  }
}

TEST_F(TrainWireTest, AnInputConnectsToEveryOutputOfItsNameAnywhereInTheTree) {
  CModule* left = m_tree.Add(nullptr, L"Left");
  auto* first = m_tree.Add(m_tree.Add(left, L"Deep"), L"Speed", new CtOutputWire);
  auto* second = m_tree.Add(m_tree.Add(nullptr, L"Right"), L"Speed", new CtOutputWire);
  auto* other = m_tree.Add(left, L"speed", new CtOutputWire);
  auto* in = m_tree.Add(m_tree.Add(nullptr, L"Receiver"), L"Speed", new CtInputWire);

  ASSERT_TRUE(in->Connect(Recorder(L"in")));
  // The repeated call adds nothing at the outputs, which keep one connection each, but the input's
  // own list grows again: 2 outputs times 2 calls gives the 4 entries checked below.
  ASSERT_TRUE(in->Connect(Recorder(L"in")));  // a second connection
  EXPECT_TRUE(in->IsConnected());
  EXPECT_TRUE(in->TrafficOn());
  EXPECT_EQ(first->NrConnections(), 1);
  EXPECT_EQ(second->NrConnections(), 1);
  EXPECT_EQ(other->NrConnections(), 0) << "names match case-sensitively";
  ASSERT_EQ(in->OutputWires().GetCount(), 4) << "the input lists each output once per connection";
  POSITION pos = in->OutputWires().GetHeadPosition();
  EXPECT_EQ(in->OutputWires().GetNext(pos), first) << "tree order";

  // The two different first bytes tell which output sent. One log entry per train also shows that
  // the doubled connection does not deliver twice.
  CTestTrain a(4, 10), b(4, 20);
  first->SendData(a.train);
  second->SendData(b.train);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"in:10", L"in:20"}));
}

// An input has two names here: "PressureIn", by which it is found under its module, and
// "Pressure", the name of the output it looks for. The message quotes both, and the module by its
// user interface name.
TEST_F(TrainWireTest, WithoutAnOutputOfItsNameTheInputReportsAndStaysOff) {
  CModule* pump = m_tree.Add(nullptr, L"Pump");
  pump->SetUserIfName(L"Oil pump");
  auto* in = m_tree.Add(pump, L"PressureIn", new CtInputWire);
  in->SetUserIfName(L"Pressure");

  EXPECT_FALSE(in->Connect(Recorder(L"in")));
  EXPECT_FALSE(in->TrafficOn());
  // This searches by the instance name and then tries to connect once more, so a second error is
  // written. That is why two are expected although there is one wire.
  EXPECT_EQ(CtInputWire::FindAndConnectInWire(pump, Recorder(L"in"), L"PressureIn", false), in)
      << "the wire is returned although it found no output";
  const auto errors = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            L"CtInputWire::CollectOutputWires(): Input-Kabel 'PressureIn' an 'Oil pump'\n"
            L"konnte nicht mit dem gewünschten Output-Kabel 'Pressure' verbunden werden.\n");

  CtInputWire loose;  // not in a tree
  EXPECT_FALSE(loose.Connect(Recorder(L"loose")));
  EXPECT_EQ(m_messages.size(), 2u) << "a wire outside a tree fails silently";
}

// The search covers the direct children only: "Deep" lies one folder further down and is not found
// from Station. Five calls leave three errors, because the quiet call and the one without a module
// write none.
TEST_F(TrainWireTest, MissingWiresAmongTheSubModulesAreReportedUnlessQuiet) {
  CModule* station = m_tree.Add(nullptr, L"Station");
  m_tree.Add(m_tree.Add(station, L"Folder"), L"Deep", new CtInputWire);

  EXPECT_EQ(CtInputWire::FindAndConnectInWire(station, Recorder(L"x"), L"Deep", false), nullptr);
  EXPECT_EQ(CtInputWire::FindAndConnectFilterWire(station, [](CTrain&) {}, L"Filter", false), nullptr);
  EXPECT_EQ(CtOutputWire::FindAndConnectOutWire(station, L"Out", false), nullptr);
  EXPECT_EQ(CtOutputWire::FindAndConnectOutWire(station, L"Out", true), nullptr);
  EXPECT_EQ(CtInputWire::FindAndConnectInWire(nullptr, Recorder(L"x"), L"Deep", false), nullptr);

  const auto errors = wiretest::Texts(m_messages, PrWin::General, PrWin::Error);
  EXPECT_EQ(errors, (std::vector<std::wstring>{
                        L"Station needs an input wire \"Deep\".\nPlease check the configuration.",
                        L"Station needs an input wire \"Filter\".\nPlease check the configuration.",
                        L"Station needs an output wire \"Out\".\nPlease check the configuration.",
                    }));
}

TEST_F(TrainWireTest, FiltersChangeTheTrainBeforeTheDirectInputsSeeIt) {
  auto* out = m_tree.Add(m_tree.Add(nullptr, L"Sender"), L"Data", new CtOutputWire);
  CTestTrain train(4, 1);
  // SendDataF returns 1 even when nothing is connected, where SendData returns 0. Callers can't
  // test the two results in the same way.
  EXPECT_EQ(out->SendDataF(train.train), 1u) << "no filter and no input";

  CModule* receiver = m_tree.Add(nullptr, L"Receiver");
  CTestTrain replacement(4, 99);
  auto* filter = m_tree.Add(receiver, L"Data", new CtInputWire);
  // The filter receives the train by reference and may replace it as a whole. The replacement is
  // captured by reference too, so it has to live until the sending is over. The direct input then
  // logs 99 instead of the 1 that was sent.
  ASSERT_TRUE(filter->ConnectFilter([&](CTrain& t) { t = replacement.train; }));
  m_tree.Add(receiver, L"Data", new CtInputWire)->Connect(Recorder(L"direct"));
  auto* buffered = m_tree.Add(receiver, L"Data", new CtBufferWire);
  // ConnectFilter reports success for a buffered wire but does not register it at the output. So 2
  // connections are counted, the filter and the direct input, and the result below is 3, without
  // the buffered bit 4.
  ASSERT_TRUE(buffered->ConnectFilter([](CTrain&) { FAIL() << "a buffered wire never filters"; }));
  EXPECT_EQ(out->NrConnections(), 2);

  EXPECT_EQ(out->SendDataF(train.train), 3u);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"direct:99"}));
  EXPECT_EQ(filter->TrainsReceived(), 1u);
}

TEST_F(TrainWireTest, ASuspendedInputIsSkippedButCountsTheTrain) {
  auto* out = m_tree.Add(m_tree.Add(nullptr, L"Sender"), L"Data", new CtOutputWire);
  CModule* receiver = m_tree.Add(nullptr, L"Receiver");
  auto* in = m_tree.Add(receiver, L"Data", new CtInputWire);
  in->Connect(Recorder(L"in"));
  in->SuspendTraffic(true);
  CTestTrain train(4, 5);

  // Suspending keeps the wire connected: the result still has the direct bit and the train is
  // counted, just the handler is not called. Trains sent meanwhile are not delivered later, so the
  // log holds one entry after the second send.
  EXPECT_EQ(out->SendData(train.train), 3u);
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(in->TrainsReceived(), 1u);
  in->SuspendTraffic(false);
  out->SendData(train.train);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"in:5"}));

  CtInputWire idle;  // no handler: nothing to switch on
  idle.SuspendTraffic(false);
  EXPECT_FALSE(idle.TrafficOn());
}

TEST_F(TrainWireTest, AnEmptyHandlerWithTrafficOnRaisesBadFunctionCall) {
  auto* out = m_tree.Add(m_tree.Add(nullptr, L"Sender"), L"Data", new CtOutputWire);
  auto* in = m_tree.Add(m_tree.Add(nullptr, L"Receiver"), L"Data", new CtInputWire);
  // Connect succeeds as soon as an output is found and does not look at the handler. The empty
  // std::function throws when it is called, and the exception passes through SendData to the
  // sender.
  ASSERT_TRUE(in->Connect(CtInputWire::Handler()));
  CTestTrain train(4);
  EXPECT_THROW(out->SendData(train.train), std::bad_function_call);
}

TEST_F(TrainWireTest, ARelayPassesWhatItReceivesToItsOutput) {
  auto* source = m_tree.Add(m_tree.Add(nullptr, L"Source"), L"Raw", new CtOutputWire);
  CModule* relayModule = m_tree.Add(nullptr, L"Relay");
  auto* relayOut = m_tree.Add(relayModule, L"Cooked", new CtOutputWire);
  // The relay has no handler of its own: a train goes from Source through "Raw" into the relay and
  // out through "Cooked" to Sink, all within the one SendData call. The result 3 speaks of the
  // source's own direct input.
  m_tree.Add(relayModule, L"Raw", new CtInputWire)->ConnectRelaisOutput(relayOut);
  m_tree.Add(m_tree.Add(nullptr, L"Sink"), L"Cooked", new CtInputWire)->Connect(Recorder(L"sink"));

  CTestTrain train(4, 7);
  EXPECT_EQ(source->SendData(train.train), 3u);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"sink:7"}));
}

// Disconnect goes by the wire's name. The output "Other" was given the input by hand, so
// Disconnect leaves that entry alone and it has to be removed by hand as well.
TEST_F(TrainWireTest, DisconnectLeavesOnlyOutputsOfTheWiresOwnName) {
  auto* out = m_tree.Add(m_tree.Add(nullptr, L"Sender"), L"Data", new CtOutputWire);
  auto* other = m_tree.Add(m_tree.Add(nullptr, L"Other"), L"Other", new CtOutputWire);
  CModule* receiver = m_tree.Add(nullptr, L"Receiver");
  auto* in = m_tree.Add(receiver, L"Data", new CtInputWire);
  auto* buffered = m_tree.Add(receiver, L"Data", new CtBufferWire);
  in->Connect(Recorder(L"in"));
  buffered->Connect(Recorder(L"buffered"));
  other->ConnectInputWire(in, true);  // registered by hand, without a name

  EXPECT_EQ(out->NrConnections(), 2);
  EXPECT_TRUE(in->Disconnect());
  EXPECT_TRUE(buffered->Disconnect());
  EXPECT_FALSE(in->Disconnect()) << "nothing left to take out";
  EXPECT_EQ(out->NrConnections(), 0);
  EXPECT_EQ(other->NrConnections(), 1);
  EXPECT_FALSE(in->IsConnected());
  EXPECT_TRUE(in->TrafficOn()) << "the traffic switch stays";

  // The count is back to 0 only if this removal worked and the filter registration after it was
  // refused, so the single check covers both.
  other->ConnectInputWire(in, false);
  other->ConnectFilterWire(buffered, true);
  EXPECT_EQ(other->NrConnections(), 0) << "buffered wires are never filters";
}

// The last argument of Add is the tree image. The same image 9 is reported on a buffered input and
// accepted on an output. The warnings come while the wires are added, before any connection is
// made.
TEST_F(TrainWireTest, AWireDrawnWithTheOtherKindsImageIsPointedOut) {
  CModule* parent = m_tree.Add(nullptr, L"Gearbox");
  m_tree.Add(parent, L"In", new CtInputWire, 21);
  m_tree.Add(parent, L"Buffer", new CtBufferWire, 9);
  m_tree.Add(parent, L"Out", new CtOutputWire, 8);
  m_tree.Add(parent, L"Fine", new CtOutputWire, 9);
  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::General, PrWin::Warning),
            (std::vector<std::wstring>{
                L"Achtung!\nKabel In in 'Gearbox'\nist Input, Baum-Icon wie Output!\n",
                L"Achtung!\nKabel Buffer in 'Gearbox'\nist Input, Baum-Icon wie Output!\n",
                L"Achtung!\nKabel Out in 'Gearbox'\nist Output, Baum-Icon wie Input!\n",
            }));
}

TEST_F(TrainWireTest, PopupsListConnectionsAndStatistics) {
  CModule* sender = m_tree.Add(nullptr, L"Sender");
  auto* out = m_tree.Add(sender, L"Data", new CtOutputWire);
  CModule* receiver = m_tree.Add(nullptr, L"Receiver");
  auto* in = m_tree.Add(receiver, L"Data", new CtInputWire);
  auto* buffered = m_tree.Add(receiver, L"Data", new CtBufferWire);
  // Called before any input is connected, to get the "NO CONNECTIONS!" line that opens the
  // expected texts.
  out->PrintConnections();
  in->Connect(Recorder(L"in"));
  buffered->Connect([](const CTrain&) {});
  CTestTrain train(4);
  out->SendData(train.train);
  out->SendData(train.train);

  // The order of these four calls is the order of the expected texts: 6 lines from the output, 3
  // from the input, 2 statistics lines and 3 from the buffered wire. Two trains to two inputs give
  // "in/out: 2 / 4".
  out->OnPopupDialog();
  in->OnPopupDialog();
  out->PrintStatistics();
  // The buffered wire shows "2 / 0": two trains came in and none has been taken out.
  buffered->OnPopupDialog();
  std::vector<std::wstring> texts;
  for (const auto& m : m_messages)
    texts.push_back(m.text);
  const std::wstring inInfo = in->InfoText().GetString();
  const std::wstring bufferedInfo = buffered->InfoText().GetString();
  const std::vector<std::wstring> expected = {
      L"Data: NO CONNECTIONS!\n",
      L"Data Connections (see debug output pane):\n",
      L"Data Direct Connections:\n",
      L"\t" + inInfo + L"\n",
      L"Data Thread Connections:\n",
      L"\t" + bufferedInfo + L"\n",
      L" \n",
      L"Data connections (see debug output pane):\n",
      L"Sender (Data)\n",
      L"Data Transfer rate: 2\n",
      L"Data Transfer rate:\n",
      L"in/out: 2 / 4\n",
      L"Data connections (see debug output pane):\n",
      L"Sender (Data)\n",
      L"Data Transfer rate: 2 / 0\n",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(in->TrainsReceived(), 0u) << "the popup resets the count";
  EXPECT_EQ(out->TrainsSent(), 0u);
  // The start value 9 makes sure that a 0 was really written by GetStatistics.
  std::uint32_t trainsIn = 9, trainsOut = 9;
  buffered->GetStatistics(trainsIn, trainsOut);
  EXPECT_EQ(trainsIn, 0u);
}

TEST_F(TrainWireTest, TheContextMenuHasThreeEntries) {
  auto* in = m_tree.Add(m_tree.Add(nullptr, L"Receiver"), L"Data", new CtBufferWire);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, 700, L"Module"));
  // The new entries are put in front of "Module", at positions 0 to 2, while their ids continue
  // after the existing 700, giving 701 to 703.
  EXPECT_EQ(in->BuildContextMenu(&menu), 3);
  const wchar_t* expected[] = {L"Print connections", L"Transfer rate", L"Copy name"};
  for (int i = 0; i < 3; ++i) {
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(expected[i]));
    EXPECT_EQ(menu.GetMenuItemID(i), static_cast<UINT>(701 + i));
  }
  // The argument counts the wire's entries from 1, so 2 is "Transfer rate", the entry with id 702.
  in->ProcessContextMenu(2);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"Data Transfer rate: 0 / 0\n");
  EXPECT_EQ(m_messages[0].style, PrWin::Notice);
}

}  // namespace
