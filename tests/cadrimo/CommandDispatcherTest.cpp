// The command dispatcher: calling order with front insertion, the OR of the
// results, child dispatchers heard first but not counted, removal of
// clients, and the traces of each verbose level.
#include "CadrimoTestSupport.h"

#include <regex>
#include <stdexcept>

namespace {

using cadtest::CRecordingClient;
using Call = CRecordingClient::Call;

// Tests of the command dispatcher, built from local dispatchers and recording clients. Add
// registers a client, ProcessCommand calls the registered clients, and each call lands in the one
// log m_calls, where the order across clients and dispatchers can be read. Traces arrive as
// messages in the inherited m_messages, which Texts reduces to their wording. A test that sends
// several commands clears the log or the messages in between when it wants to see one command
// alone.
class DispatcherTest : public cadtest::CadrimoTest {
protected:
  // The client's own name serves as its label, so the same word shows up in the call log, in the
  // verbose traces and in the printout.
  void Add(CCommandDispatcher& dispatcher, const wchar_t* command, CRecordingClient& client,
           const void* parameter = nullptr, bool front = false) {
    if (front)
      dispatcher.AddClientFront(command, &client, &CRecordingClient::OnCommand, client.m_name.c_str(), parameter);
    else
      dispatcher.AddClient(command, &client, &CRecordingClient::OnCommand, client.m_name.c_str(), parameter);
  }

  // Messages keep the order in which they were written, so the tests can compare whole traces line
  // by line.
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const auto& m : m_messages)
      texts.push_back(m.text);
    return texts;
  }

  // Clients hold a reference to this log. As a member it outlives the clients, which are local to
  // each test.
  std::vector<Call> m_calls;
};

TEST_F(DispatcherTest, ClientsRunInListOrderWithFrontInsertionAndTheirResultsAreCombined) {
  CCommandDispatcher dispatcher;
  CRecordingClient a(m_calls, L"A", 1), b(m_calls, L"B", 4), c(m_calls, L"C", 0), other(m_calls, L"Other", 64);
  int parameterA = 0, parameterC = 0;
  Add(dispatcher, L"Cmd", a, &parameterA);
  Add(dispatcher, L"Cmd", b);
  // Registered third but at the front, so C is called before A and B.
  Add(dispatcher, L"Cmd", c, &parameterC, true);
  Add(dispatcher, L"Else", other);
  // The same client twice is called twice.
  Add(dispatcher, L"Cmd", a);

  int data = 0;
  // The results are joined by OR, not added: 0 | 1 | 4 | 1 = 5, where a sum would give 6. The 64
  // of the client of "Else" is absent because that client is not called.
  EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd", 7, &data, L"hello"), 5);
  EXPECT_EQ(cadtest::Names(m_calls), L"C A B A ");
  EXPECT_EQ(dispatcher.NrClients(L"Cmd"), 4);
  for (const Call& call : m_calls) {
    EXPECT_EQ(call.code, 7u);
    // Code, data pointer and text are the same for every client of a command; only the parameter
    // belongs to the registration.
    EXPECT_EQ(call.data, &data);
    EXPECT_EQ(call.text, L"hello");
  }
  EXPECT_EQ(m_calls[0].parameter, &parameterC);
  EXPECT_EQ(m_calls[1].parameter, &parameterA);
  // B was registered without a parameter and gets null, not the one of its neighbour.
  EXPECT_EQ(m_calls[2].parameter, nullptr);

  // Names are compared exactly.
  m_calls.clear();
  // A different case makes a different name, and a name nobody registered yields 0 without any
  // call.
  EXPECT_EQ(dispatcher.ProcessCommand(L"cmd"), 0);
  EXPECT_EQ(dispatcher.ProcessCommand(L"Unknown", 1, nullptr, nullptr), 0);
  EXPECT_EQ(dispatcher.NrClients(L"Unknown"), 0);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(DispatcherTest, ChildDispatchersHearTheCommandFirstButDoNotMakeTheResult) {
  CCommandDispatcher parent, first, second, grandchild;
  CRecordingClient p(m_calls, L"P", 1), f(m_calls, L"F", 2), s(m_calls, L"S", 8), g(m_calls, L"G", 16);
  Add(parent, L"Cmd", p);
  Add(first, L"Cmd", f);
  Add(second, L"Cmd", s);
  Add(grandchild, L"Cmd", g);
  parent.AddChildDispatcher(&first);
  parent.AddChildDispatcher(&second);
  // This makes a tree of three levels: the parent over first and second, and the grandchild below
  // first.
  first.AddChildDispatcher(&grandchild);

  // Only P's 1 counts. With the children included, the result would be 1 | 2 | 8 | 16 = 27.
  EXPECT_EQ(parent.ProcessCommand(L"Cmd", 3), 1);
  // Each dispatcher passes the command to its children, in the order they were added, before its
  // own clients: first sends it to G, then calls F; S follows and P comes last.
  EXPECT_EQ(cadtest::Names(m_calls), L"G F S P ");
  // A child's own result is its own clients'.
  m_calls.clear();
  EXPECT_EQ(first.ProcessCommand(L"Cmd"), 2);
  EXPECT_EQ(cadtest::Names(m_calls), L"G F ");
  // A command only the child knows still reaches it; the parent answers 0.
  m_calls.clear();
  // The client joins after the dispatchers were linked, so the parent has to pass on names it does
  // not know itself.
  Add(second, L"OnlyChild", s);
  // S runs and returns 8, yet the parent has no client of its own for this name and answers 0.
  EXPECT_EQ(parent.ProcessCommand(L"OnlyChild"), 0);
  EXPECT_EQ(cadtest::Names(m_calls), L"S ");
}

TEST_F(DispatcherTest, RemovingAClientTakesAllItsRegistrationsOfThatNameOnly) {
  CCommandDispatcher dispatcher;
  CRecordingClient a(m_calls, L"A", 1), b(m_calls, L"B", 2);
  Add(dispatcher, L"Cmd", a);
  Add(dispatcher, L"Cmd", b);
  Add(dispatcher, L"Cmd", a);
  Add(dispatcher, L"Other", a);

  // An unknown name or a null client must leave the lists untouched, so all three registrations of
  // "Cmd" are still there.
  dispatcher.RemoveClient(L"Unknown", &a);
  dispatcher.RemoveClient(L"Cmd", nullptr);
  EXPECT_EQ(dispatcher.NrClients(L"Cmd"), 3);

  // One call removes both registrations of A under "Cmd"; the one under "Other" stays.
  dispatcher.RemoveClient(L"Cmd", &a);
  EXPECT_EQ(dispatcher.NrClients(L"Cmd"), 1);
  EXPECT_EQ(dispatcher.NrClients(L"Other"), 1);
  EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd"), 2);
  EXPECT_EQ(cadtest::Names(m_calls), L"B ");

  // The emptied list stays: no "no clients" trace, but header and footer.
  dispatcher.RemoveClient(L"Cmd", &b);
  EXPECT_EQ(dispatcher.NrClients(L"Cmd"), 0);
  // Tracing is switched on only now, so the messages counted below come from this one command.
  dispatcher.Verbose(2);
  EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd"), 0);
  EXPECT_TRUE(MessagesWith(L"no clients").empty());
  ASSERT_EQ(m_messages.size(), 3u);
  // With only a name given, the trace shows the defaults: code 0, null data and null text.
  EXPECT_EQ(m_messages[0].text, L"Cmd (0 0x0 NULL)\n");
  EXPECT_EQ(m_messages[1].text, L"{\n");
  EXPECT_TRUE(std::regex_match(m_messages[2].text, std::wregex(L"\\}   --> 0x0; +\\d+ ms\n")));
}

TEST_F(DispatcherTest, AClientMayRemoveItselfWhileItIsCalled) {
  CCommandDispatcher dispatcher;
  struct SelfRemover : CCommandDispatcherClient {
    CCommandDispatcher* dispatcher = nullptr;
    int calls = 0;
    long OnCommand(std::uint32_t, const void*, const wchar_t*, const void*) {
      ++calls;
      // The entry being called disappears from the list during the call, so the dispatcher must
      // already hold its way to the next one; otherwise B would be missed.
      dispatcher->RemoveClient(L"Cmd", this);
      return 1;
    }
  } remover;
  remover.dispatcher = &dispatcher;
  CRecordingClient b(m_calls, L"B", 2);
  dispatcher.AddClient(L"Cmd", &remover, &SelfRemover::OnCommand, L"remover");
  Add(dispatcher, L"Cmd", b);

  // The removed client still counts in the call during which it left: 1 | 2 = 3. The next command
  // reaches B alone and gives 2.
  EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd"), 3);
  EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd"), 2);
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(cadtest::Names(m_calls), L"B B ");
}

TEST_F(DispatcherTest, AnExceptionOfAClientReachesTheSenderAndStopsTheRest) {
  CCommandDispatcher dispatcher;
  struct Thrower : CCommandDispatcherClient {
    long OnCommand(std::uint32_t, const void*, const wchar_t*, const void*) { throw std::runtime_error("client"); }
  } thrower;
  CRecordingClient a(m_calls, L"A"), b(m_calls, L"B");
  Add(dispatcher, L"Cmd", a);
  // The thrower stands between A and B, so the log shows that clients before it have run and those
  // after it have not.
  dispatcher.AddClient(L"Cmd", &thrower, &Thrower::OnCommand, L"thrower");
  Add(dispatcher, L"Cmd", b);
  EXPECT_THROW(dispatcher.ProcessCommand(L"Cmd"), std::runtime_error);
  EXPECT_EQ(cadtest::Names(m_calls), L"A ");
}

// What each verbose level writes for one command with two clients; the
// milliseconds vary and are matched as numbers.
TEST_F(DispatcherTest, TracesOfEachVerboseLevel) {
  // The two lengths sit on either side of the limit for the text in a trace: 60 characters are cut
  // to 50 and get "...", while exactly 50 are written whole.
  const std::wstring sixty(60, L'x');
  const std::wstring fifty(50, L'x');
  // The address is made up and must not be dereferenced; it only has to appear in the trace as
  // lower-case hexadecimal digits.
  auto* data = reinterpret_cast<const void*>(static_cast<UINT_PTR>(0x123456789ABCull));
  struct Case {
    int verbose;
    const wchar_t* text;
    std::vector<std::wstring> lines;  // regular expressions
  };
  // Level 1 writes a header and a footer, and level 2 adds braces and one timed line per client.
  // From level 3 on, everything moves right by four blanks for each level above 2, which makes
  // twelve at level 5. The text with "%s" must come out literally, not be taken as a format.
  const std::vector<Case> cases = {
      {0, L"short", {}},
      {1, L"short", {L"Cmd \\(5 0x123456789abc 'short'\\)\n", L"    --> 0x3; +\\d+ ms\n"}},
      {1, nullptr, {L"Cmd \\(5 0x123456789abc NULL\\)\n", L"    --> 0x3; +\\d+ ms\n"}},
      {1, sixty.c_str(), {L"Cmd \\(5 0x123456789abc '" + fifty + L"\\.\\.\\.'\\)\n", L"    --> 0x3; +\\d+ ms\n"}},
      {1, fifty.c_str(), {L"Cmd \\(5 0x123456789abc '" + fifty + L"'\\)\n", L"    --> 0x3; +\\d+ ms\n"}},
      {1, L"50% %s done", {L"Cmd \\(5 0x123456789abc '50% %s done'\\)\n", L"    --> 0x3; +\\d+ ms\n"}},
      {2,
       L"t",
       {L"Cmd \\(5 0x123456789abc 't'\\)\n", L"\\{\n", L"    first;  \\d+ ms\n", L"    second;  \\d+ ms\n",
        L"\\}   --> 0x3; +\\d+ ms\n"}},
      {3,
       L"t",
       {L"    Cmd \\(5 0x123456789abc 't'\\)\n", L"    \\{\n", L"    first;  \\d+ ms\n", L"    second;  \\d+ ms\n",
        L"    \\}   --> 0x3; +\\d+ ms\n"}},
      {5,
       L"t",
       {L"            Cmd \\(5 0x123456789abc 't'\\)\n", L"            \\{\n", L"            first;  \\d+ ms\n",
        L"            second;  \\d+ ms\n", L"            \\}   --> 0x3; +\\d+ ms\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verbose);
    // Messages pile up over the whole test, so each case has to start with none.
    m_messages.clear();
    CCommandDispatcher dispatcher;
    CRecordingClient first(m_calls, L"first", 1), second(m_calls, L"second", 2);
    Add(dispatcher, L"Cmd", first);
    Add(dispatcher, L"Cmd", second);
    dispatcher.Verbose(c.verbose);
    EXPECT_EQ(dispatcher.Verbose(), c.verbose);
    // The OR of 1 and 2 is the 0x3 in each footer, and tracing must not change it.
    EXPECT_EQ(dispatcher.ProcessCommand(L"Cmd", 5, data, c.text), 3);
    const std::vector<std::wstring> texts = Texts();
    // This has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists. Level 0 expects no lines at all.
    ASSERT_EQ(texts.size(), c.lines.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      // The expression must match the whole line, so the indentation and the line break are
      // checked too.
      EXPECT_TRUE(std::regex_match(texts[i], std::wregex(c.lines[i]))) << i << ": " << testing::PrintToString(texts[i]);
      EXPECT_EQ(m_messages[i].category, PrWin::Configuration);
    }
  }
}

TEST_F(DispatcherTest, NoClientsIsTracedFromLevelTwoOn) {
  for (int verbose : {0, 1, 2, 3}) {
    m_messages.clear();
    CCommandDispatcher dispatcher;
    dispatcher.Verbose(verbose);
    EXPECT_EQ(dispatcher.ProcessCommand(L"Nobody", 1, nullptr, L"x"), 0);
    // This single line stands in place of header and footer. Level 1 stays silent here, although
    // it does trace a command that has clients.
    EXPECT_EQ(Texts(), verbose > 1 ? std::vector<std::wstring>{L"Nobody -- no clients\n"} : std::vector<std::wstring>{})
        << verbose;
  }
}

TEST_F(DispatcherTest, PrintoutAndCommandListNameEveryCommandOnce) {
  CCommandDispatcher dispatcher;
  // The percent sign in a label must survive the printout unchanged, like the one in a command's
  // text.
  CRecordingClient a(m_calls, L"Motor (CModule)"), b(m_calls, L"100% sure");
  Add(dispatcher, L"One", a);
  Add(dispatcher, L"One", b);
  Add(dispatcher, L"Two", b);

  dispatcher.Printout();
  const std::vector<std::wstring> texts = Texts();
  // Seven lines: the header, "One:" with two clients, "Two:" with one client, and the closing
  // line.
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts.front(), L"Command Dispatcher: 2 Kommandos\n");
  EXPECT_EQ(texts.back(), L"-------- Command Dispatcher ---------\n");
  // The map's order is its own; the clients of each name follow it in order.
  const bool oneFirst = texts[1] == L"One:\n";
  const std::vector<std::wstring> one = {L"One:\n", L"\tMotor (CModule)\n", L"\t100% sure\n"};
  const std::vector<std::wstring> two = {L"Two:\n", L"\t100% sure\n"};
  std::vector<std::wstring> expected = {texts.front()};
  // The expected text is put together in the order the map happened to give, so either order
  // passes while a missing or doubled block fails.
  for (const auto* block : oneFirst ? std::vector{&one, &two} : std::vector{&two, &one})
    expected.insert(expected.end(), block->begin(), block->end());
  expected.push_back(texts.back());
  EXPECT_EQ(texts, expected);

  dispatcher.BuildCmdList();
  EXPECT_EQ(dispatcher.CmdList().GetCount(), 2);
  // The list goes through the commands in the same order as the printout.
  EXPECT_EQ(dispatcher.CmdList().GetHead(), oneFirst ? L"One" : L"Two");
  // Built once: a later command does not join.
  Add(dispatcher, L"Three", a);
  dispatcher.BuildCmdList();
  EXPECT_EQ(dispatcher.CmdList().GetCount(), 2);
}

}  // namespace
