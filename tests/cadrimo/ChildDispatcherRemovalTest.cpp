// A child dispatcher that leaves its parent hears no further command; the
// other children and the parent's clients still do.
#include "CadrimoTestSupport.h"

namespace {

using cadtest::CRecordingClient;

TEST(ChildDispatcherRemoval, ARemovedChildHearsNothingAndTheOthersStay) {
  std::vector<CRecordingClient::Call> calls;
  CCommandDispatcher parent, first, second;
  CRecordingClient p(calls, L"P", 1), f(calls, L"F", 2), s(calls, L"S", 4);
  parent.AddClient(L"Cmd", &p, &CRecordingClient::OnCommand, L"P");
  first.AddClient(L"Cmd", &f, &CRecordingClient::OnCommand, L"F");
  second.AddClient(L"Cmd", &s, &CRecordingClient::OnCommand, L"S");
  parent.AddChildDispatcher(&first);
  parent.AddChildDispatcher(&second);
  parent.RemoveChildDispatcher(&first);
  EXPECT_EQ(parent.ProcessCommand(L"Cmd"), 1);
  EXPECT_EQ(cadtest::Names(calls), L"S P ");
  // Removing one that is not a child changes nothing.
  calls.clear();
  parent.RemoveChildDispatcher(&first);
  EXPECT_EQ(parent.ProcessCommand(L"Cmd"), 1);
  EXPECT_EQ(cadtest::Names(calls), L"S P ");
}

}  // namespace
