// Module wires: inputs pair with outputs of their exact name through the
// dispatcher, data reaches every connected input in connection order with
// the OR of the answers, receipts, tags and answers travel back, and missing
// wires and wrong tree images are reported with their texts.
#include "WireTestSupport.h"

namespace {

using wiretest::CReceiver;
using wiretest::SDelivery;

class ModuleWireTest : public cadtest::CadrimoTest {
protected:
  CModuleOutputWire* AddOutput(CModule* parent, const wchar_t* name) {
    return m_tree.Add(parent, name, new CModuleOutputWire);
  }
  CReceiver* AddReceiver(const wchar_t* name, long result, const wchar_t* wireName = L"Data") {
    CReceiver* receiver = m_tree.Add<CReceiver>(nullptr, name, new CReceiver(m_log, result));
    m_tree.Add(receiver, wireName, new CModuleInputWire);
    return receiver;
  }
  std::wstring Receivers() const {
    std::wstring names;
    for (const SDelivery& d : m_log)
      names += d.receiver + L" ";
    return names;
  }

  wiretest::CTree m_tree;
  std::vector<SDelivery> m_log;
};

TEST_F(ModuleWireTest, DeliversToEveryInputInConnectionOrderAndCombinesTheAnswers) {
  CModule* sender = m_tree.Add(nullptr, L"Sender");
  CModuleOutputWire* out = AddOutput(sender, L"Data");
  CReceiver* first = AddReceiver(L"First", 1);
  CReceiver* second = AddReceiver(L"Second", 2);
  CReceiver* third = AddReceiver(L"Third", 0);
  for (CReceiver* r : {first, second, third})
    ASSERT_TRUE(r->Listen(L"Data", r));

  EXPECT_EQ(out->NrConnections(), 3);
  EXPECT_TRUE(first->wire->IsConnected());
  const int payload = 42;
  EXPECT_EQ(out->SendData(&payload, 7, L"hello"), 3);
  ASSERT_EQ(m_log.size(), 3u);
  EXPECT_EQ(Receivers(), L"First Second Third ");
  for (const SDelivery& d : m_log) {
    EXPECT_EQ(d.code, 7u);
    EXPECT_EQ(d.data, &payload);
    EXPECT_EQ(d.text, L"hello");
    EXPECT_EQ(d.sender, sender) << "the sending module is the output wire's container";
  }
  EXPECT_EQ(m_log[1].parameter, second) << "each handler gets the parameter of its connection";
}

TEST_F(ModuleWireTest, AReconnectedInputIsListedOnceAtTheEnd) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* first = AddReceiver(L"First", 0);
  CReceiver* second = AddReceiver(L"Second", 0);
  first->Listen(L"Data");
  second->Listen(L"Data");
  first->wire->ReConnect();
  first->wire->ReConnect();

  EXPECT_EQ(out->NrConnections(), 2);
  out->SendData(nullptr, 0, nullptr);
  EXPECT_EQ(Receivers(), L"Second First ");
  EXPECT_EQ(first->wire->OutputWires().GetCount(), 1);
}

TEST_F(ModuleWireTest, TwoOutputsOfOneNameBothDeliverButTheInputRecordsTheLastToAnswer) {
  CModuleOutputWire* early = AddOutput(m_tree.Add(nullptr, L"A"), L"Data");
  CModuleOutputWire* late = AddOutput(m_tree.Add(nullptr, L"B"), L"Data");
  CReceiver* receiver = AddReceiver(L"R", 1);
  receiver->Listen(L"Data");

  EXPECT_EQ(early->SendData(nullptr, 1, nullptr), 1);
  EXPECT_EQ(late->SendData(nullptr, 2, nullptr), 1);
  EXPECT_EQ(m_log.size(), 2u);
  ASSERT_EQ(receiver->wire->OutputWires().GetCount(), 1);
  EXPECT_EQ(receiver->wire->OutputWires().GetHead(), late);
}

TEST_F(ModuleWireTest, NamesPairExactlyAndCaseSensitively) {
  CModuleOutputWire* lower = AddOutput(m_tree.Add(nullptr, L"Sender"), L"data");
  CReceiver* receiver = AddReceiver(L"R", 1, L"Data");
  ASSERT_TRUE(receiver->Listen(L"Data"));

  EXPECT_FALSE(receiver->wire->IsConnected());
  EXPECT_EQ(lower->NrConnections(), 0);
  EXPECT_EQ(lower->SendData(nullptr, 0, nullptr), 0);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(ModuleWireTest, TheReceiptIsTheLastHandlersBufferAndIsClearedForEverySend) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* first = AddReceiver(L"First", 0);
  CReceiver* second = AddReceiver(L"Second", 0);
  first->Listen(L"Data");
  second->Listen(L"Data");
  first->receipt = {1, 2, 3};

  out->SendData(nullptr, 0, nullptr);
  EXPECT_EQ(out->DataReceipt()[0], 0) << "the second receiver's buffer is still zero";

  second->receipt.assign(200, 0xAB);  // more than the 128 bytes of the buffer
  out->SendData(nullptr, 0, nullptr);
  const unsigned char* receipt = out->DataReceipt();
  EXPECT_EQ(receipt[0], 0xAB);
  EXPECT_EQ(receipt[127], 0xAB);

  // The receiver's buffer keeps its contents until it writes it again.
  second->receipt.clear();
  out->SendData(nullptr, 0, nullptr);
  EXPECT_EQ(out->DataReceipt()[0], 0xAB);

  // An input connected without a handler answers 0 and leaves the receipt.
  CModule* third = m_tree.Add(nullptr, L"Third");
  m_tree.Add(third, L"Data", new CModuleInputWire)->ReConnect();
  EXPECT_EQ(out->NrConnections(), 3);
  EXPECT_EQ(out->SendData(nullptr, 0, nullptr), 0);
  EXPECT_EQ(out->DataReceipt()[0], 0xAB);
}

TEST_F(ModuleWireTest, TagsKeepTheirValuesFromOneSendToTheNext) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  AddReceiver(L"R", 0)->Listen(L"Data");
  out->SendData(nullptr, 0, nullptr);
  out->SetDataInfoTag(5);
  out->SetDataStrTag(L"Gear 3");
  out->SendData(nullptr, 0, nullptr);
  out->SendData(nullptr, 0, nullptr);

  ASSERT_EQ(m_log.size(), 3u);
  EXPECT_EQ(m_log[0].infoTag, 0);
  EXPECT_EQ(m_log[0].strTag, L"<null>");
  EXPECT_EQ(m_log[2].infoTag, 5);
  EXPECT_EQ(m_log[2].strTag, L"Gear 3");
}

// Answers go to the output wire that delivered last, with the arguments in
// the client function's order.
class CAnswerSink : public CCommandDispatcherClient {
public:
  long OnAnswer(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter) {
    calls.push_back({L"answer", code, data, text ? text : L"<null>", parameter});
    return 9;
  }
  std::vector<cadtest::CRecordingClient::Call> calls;
};

TEST_F(ModuleWireTest, AnswersReachTheHandlerOfTheDeliveringOutput) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* receiver = AddReceiver(L"R", 0);
  receiver->Listen(L"Data");
  const int payload = 1;

  EXPECT_EQ(receiver->wire->SendAnswer(&payload, 3, L"early"), 0) << "no delivery yet";
  EXPECT_EQ(out->ProcessAnswer(&payload, 3, L"none"), 0) << "no answer handler yet";
  out->SendData(nullptr, 0, nullptr);
  EXPECT_EQ(receiver->wire->SendAnswer(&payload, 3, L"no handler"), 0);

  CAnswerSink sink;
  int parameter = 0;
  out->SetAnswerHandler(&sink, &CAnswerSink::OnAnswer, L"sink", &parameter);
  EXPECT_EQ(receiver->wire->SendAnswer(&payload, 4, L"done"), 9);
  EXPECT_EQ(out->ProcessAnswer(nullptr, 5, nullptr), 9);
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0].code, 4u);
  EXPECT_EQ(sink.calls[0].data, &payload);
  EXPECT_EQ(sink.calls[0].text, L"done");
  EXPECT_EQ(sink.calls[0].parameter, &parameter);
}

TEST_F(ModuleWireTest, DisconnectUndoesTheConnectionOnBothSides) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* receiver = AddReceiver(L"R", 1);
  receiver->Listen(L"Data");
  receiver->wire->DisConnect();

  EXPECT_FALSE(receiver->wire->IsConnected());
  EXPECT_EQ(receiver->wire->OutputWires().GetCount(), 0);
  EXPECT_EQ(out->NrConnections(), 0);
  EXPECT_EQ(out->SendData(nullptr, 0, nullptr), 0);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(ModuleWireTest, FindAndConnectSearchesOnlyTheDirectSubModules) {
  AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* receiver = m_tree.Add<CReceiver>(nullptr, L"R", new CReceiver(m_log));
  m_tree.Add(receiver, L"Other");  // a plain module first
  CModuleInputWire* first = m_tree.Add(receiver, L"Data", new CModuleInputWire);
  CModule* folder = m_tree.Add(receiver, L"Folder");
  m_tree.Add(folder, L"Deep", new CModuleInputWire);

  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, nullptr, nullptr, false), first);
  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, L"", nullptr, false), first);
  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, L"D:ta", nullptr, false), first);
  EXPECT_EQ(first->InfoText(), CString(L"R")) << "the receiver's name describes the handler";
  EXPECT_TRUE(m_messages.empty());

  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, L"Deep", nullptr, true), nullptr);
  EXPECT_TRUE(m_messages.empty()) << "quiet";
  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(static_cast<CReceiver*>(nullptr), &CReceiver::OnData, L"Data", nullptr, false), nullptr);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ModuleWireTest, MissingWiresAreReportedWithTheirTexts) {
  CReceiver* receiver = m_tree.Add<CReceiver>(nullptr, L"Gear%sBox", new CReceiver(m_log));
  EXPECT_EQ(CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, L"In%d", nullptr, false), nullptr);
  EXPECT_EQ(CModuleOutputWire::FindAndConnectOutWire(receiver, L"Out", false), nullptr);
  EXPECT_EQ(CModuleOutputWire::FindAndConnectOutWire(receiver, L"Out", true), nullptr);

  const auto errors = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], L"Gear%sBox needs an input wire \"In%d\".\nPlease check the configuration.")
      << "names go in as they are, never as a format";
  EXPECT_EQ(errors[1], L"Gear%sBox needs an output wire \"Out\".\nPlease check the configuration.");
}

// The texts of the wires come from this library in the interface language.
TEST_F(ModuleWireTest, TextsFollowTheInterfaceLanguage) {
  CReceiver* receiver = m_tree.Add<CReceiver>(nullptr, L"Pumpe", new CReceiver(m_log));
  CModuleOutputWire* out = AddOutput(receiver, L"Druck");
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  CModuleInputWire::FindAndConnectInWire(receiver, &CReceiver::OnData, L"Ein", nullptr, false);
  CModuleOutputWire::FindAndConnectOutWire(receiver, L"Aus", false);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 100, L"Modul");
  out->BuildContextMenu(&menu);
  CString first, second;
  menu.GetMenuString(0, first, MF_BYPOSITION);
  menu.GetMenuString(1, second, MF_BYPOSITION);
  AfxSetResourceLanguage(0);

  const auto errors = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            L"Pumpe verlangt ein Eingabe-Kabel \"Ein\".\nBitte \u00FCberpr\u00FCfen Sie die Konfiguration.");
  EXPECT_EQ(errors[1],
            L"Pumpe verlangt ein Ausgabe-Kabel \"Aus\".\nBitte \u00FCberpr\u00FCfen Sie die Konfiguration.");
  EXPECT_EQ(first, CString(L"Verbindungen ausgeben"));
  EXPECT_EQ(second, CString(L"Namen kopieren"));
}

TEST_F(ModuleWireTest, AWireDrawnWithTheOtherKindsImageIsPointedOut) {
  CModule* parent = m_tree.Add(nullptr, L"Pump");
  struct Case {
    CModule* wire;
    int bitmapId;
    const wchar_t* expected;
  } cases[] = {
      {new CModuleInputWire, 9, L"Achtung!\nKabel Suction in 'Pump'\nist Input, Bitmap wie Output!"},
      {new CModuleInputWire, 21, L"Achtung!\nKabel Suction in 'Pump'\nist Input, Bitmap wie Output!"},
      {new CModuleOutputWire, 8, L"Achtung!\nKabel Suction in 'Pump'\nist Output, Bitmap wie Input!\n"},
      {new CModuleOutputWire, 17, L"Achtung!\nKabel Suction in 'Pump'\nist Output, Bitmap wie Input!\n"},
      {new CModuleInputWire, 8, nullptr},
      {new CModuleOutputWire, 9, nullptr},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    m_tree.Add(parent, L"Suction", c.wire, c.bitmapId);
    const auto warnings = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Warning);
    if (!c.expected) {
      EXPECT_TRUE(warnings.empty()) << c.bitmapId;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.bitmapId;
    EXPECT_EQ(warnings[0], c.expected);
  }
}

TEST_F(ModuleWireTest, PopupsListTheConnections) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Data");
  CReceiver* receiver = AddReceiver(L"R", 0);
  CModuleInputWire* lonely = m_tree.Add(receiver, L"Lonely", new CModuleInputWire);
  receiver->Listen(L"Data");

  out->OnPopupDialog();
  receiver->wire->OnPopupDialog();
  lonely->OnPopupDialog();
  std::vector<std::wstring> texts;
  for (const auto& m : m_messages)
    texts.push_back(m.text);
  const std::vector<std::wstring> expected = {
      L"Data Connections (see output window, debut pane):\n",
      L"\tR\n",
      L"R Data: connected (see output window, debug pane.\n",
      L"\t" + std::wstring(out->CModule::InfoText().GetString()) + L"\n",
      L"Lonely->? Lonely: NOT CONNECTED!\n",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(m_messages[0].style, PrWin::Notice);
  EXPECT_EQ(m_messages[1].style, PrWin::Plain);
}

TEST_F(ModuleWireTest, TheContextMenuPrintsConnectionsAndCopiesTheName) {
  CModuleOutputWire* out = AddOutput(m_tree.Add(nullptr, L"Sender"), L"Torque");
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, 500, L"Module"));

  EXPECT_EQ(out->BuildContextMenu(&menu), 2);
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString(L"Print connections"));
  EXPECT_EQ(menu.GetMenuItemID(0), 501u);
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString(L"Copy name"));
  EXPECT_EQ(menu.GetMenuItemID(1), 502u);

  out->ProcessContextMenu(1);
  EXPECT_EQ(m_messages.size(), 1u);
  out->ProcessContextMenu(2);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const std::wstring copied = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
  if (data)
    GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, L"Torque");
}

// Both classes come from module lists by their class names.
TEST_F(ModuleWireTest, WiresAreCreatedFromModuleLists) {
  cadtest::CMemoryProject project;
  ASSERT_TRUE(project.ok);
  CResourceSea lists;
  LoadSea(lists,
          L"BrisothModules: {\r\n\tCModule Root\r\n}\r\n"
          L"Root.Modules: {\r\n\tCModule Sender\r\n\tCModule Receiver\r\n}\r\n"
          L"Sender.Modules: {\r\n\tCModuleOutputWire Out \"Speed\" 9\r\n}\r\n"
          L"Receiver.Modules: {\r\n\tCModuleInputWire In \"Speed\" 8\r\n}\r\n");
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&lists, L"BrisothModules", nullptr, &dispatcher));
  ASSERT_TRUE(root);
  auto* out = dynamic_cast<CModuleOutputWire*>(root->FindModuleByName(L"Out"));
  auto* in = dynamic_cast<CModuleInputWire*>(root->FindModuleByName(L"In"));
  ASSERT_TRUE(out && in);
  EXPECT_EQ(dispatcher.NrClients(mcConnectWire), 1);

  std::vector<SDelivery> log;
  CReceiver client(log, 4);
  in->Connect(&client, &CReceiver::OnData, L"client", nullptr);
  EXPECT_TRUE(in->IsConnected());
  EXPECT_EQ(out->SendData(nullptr, 0, L"x"), 4);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
