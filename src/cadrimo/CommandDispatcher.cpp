#include "cadrimo/CommandDispatcher.h"

#include <framework/FrameworkCore.h>

#include <algorithm>

#include "fannulo/PrWin.h"

namespace {

// Traces of the dispatcher are framework messages.
constexpr PrWin::Category kTrace = PrWin::Configuration;

// The longest part of a command text that a trace shows.
constexpr int kTracedTextLength = 50;

CString Spaces(int count) {
  CString text;
  for (int i = 0; i < std::min(count, 199); ++i)
    text += L' ';
  return text;
}

}  // namespace

// ------------------------------------------------------------ registrations

CCommandDispatcherEntry::CCommandDispatcherEntry(CCommandDispatcherClient* client,
                                                 CCommandDispatcherClient::ClientFunction function,
                                                 const wchar_t* info, const void* parameter)
    : m_client(client), m_function(function), m_parameter(parameter), m_info(info) {}

long CCommandDispatcherEntry::CallClient(std::uint32_t code, const void* data, const wchar_t* text) const {
  return (m_client->*m_function)(code, data, text, m_parameter);
}

CCommandDispatcherClientList::~CCommandDispatcherClientList() { RemoveAll(); }

void CCommandDispatcherClientList::RemoveClient(const CCommandDispatcherClient* client) {
  for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
    POSITION current = pos;
    auto* entry = static_cast<CCommandDispatcherEntry*>(m_entries.GetNext(pos));
    if (entry->ThisPtr() == client) {
      m_entries.RemoveAt(current);
      delete entry;
    }
  }
}

void CCommandDispatcherClientList::RemoveAll() {
  for (POSITION pos = m_entries.GetHeadPosition(); pos;)
    delete static_cast<CCommandDispatcherEntry*>(m_entries.GetNext(pos));
  m_entries.RemoveAll();
}

// Every client is called whatever the earlier ones answered. The position
// moves on before a call, so a client may remove its own registration while
// it runs.
long CCommandDispatcherClientList::CallAll(std::uint32_t code, const void* data, const wchar_t* text,
                                           int verbose) const {
  long result = 0;
  const CString prefix = Spaces(verbose > 3 ? (verbose - 3) * 4 : 0);
  for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
    const auto* entry = static_cast<const CCommandDispatcherEntry*>(m_entries.GetNext(pos));
    if (verbose < 2) {
      result |= entry->CallClient(code, data, text);
      continue;
    }
    const DWORD start = GetTickCount();
    result |= entry->CallClient(code, data, text);
    PrWin::Output(kTrace, L"%s    %s;  %d ms\n", prefix, entry->Info(), static_cast<int>(GetTickCount() - start));
  }
  return result;
}

void CCommandDispatcherClientList::Printout() const {
  for (POSITION pos = m_entries.GetHeadPosition(); pos;)
    PrWin::Output(kTrace, L"\t%s\n", static_cast<const CCommandDispatcherEntry*>(m_entries.GetNext(pos))->Info());
}

// ------------------------------------------------------------ dispatcher

CCommandDispatcher::CCommandDispatcher() : m_commandMap(10), m_children(10), m_cmdList(10) {}

// Child dispatchers belong to others and stay.
CCommandDispatcher::~CCommandDispatcher() {
  CString command;
  for (POSITION pos = m_commandMap.GetStartPosition(); pos;)
    delete NextClientList(pos, command);
  m_commandMap.RemoveAll();
  m_children.RemoveAll();
  m_cmdList.RemoveAll();
}

CCommandDispatcherClientList* CCommandDispatcher::ClientListFor(const wchar_t* command) {
  CCommandDispatcherClientList* list = GetClientList(command);
  if (!list) {
    list = new CCommandDispatcherClientList;
    m_commandMap.SetAt(command, list);
  }
  return list;
}

void CCommandDispatcher::AddClient(const wchar_t* command, CCommandDispatcherClient* client,
                                   CCommandDispatcherClient::ClientFunction function, const wchar_t* info,
                                   const void* parameter) {
  ClientListFor(command)->AddTail(new CCommandDispatcherEntry(client, function, info, parameter));
}

void CCommandDispatcher::AddClientFront(const wchar_t* command, CCommandDispatcherClient* client,
                                        CCommandDispatcherClient::ClientFunction function, const wchar_t* info,
                                        const void* parameter) {
  ClientListFor(command)->AddHead(new CCommandDispatcherEntry(client, function, info, parameter));
}

// The list of the name stays in the map, even when it becomes empty.
void CCommandDispatcher::RemoveClient(const wchar_t* command, const CCommandDispatcherClient* client) {
  if (CCommandDispatcherClientList* list = GetClientList(command))
    list->RemoveClient(client);
}

void CCommandDispatcher::AddChildDispatcher(CCommandDispatcher* child) { m_children.AddTail(child); }

// A child that goes before its parent leaves it first, so no command reaches
// it afterwards.
void CCommandDispatcher::RemoveChildDispatcher(const CCommandDispatcher* child) {
  for (POSITION pos = m_children.GetHeadPosition(); pos;) {
    const POSITION here = pos;
    if (m_children.GetNext(pos) == child)
      m_children.RemoveAt(here);
  }
}

// Children hear the command first; only the clients of this dispatcher make
// the result.
long CCommandDispatcher::ProcessCommand(const wchar_t* command, std::uint32_t code, const void* data,
                                        const wchar_t* text) const {
  for (POSITION pos = m_children.GetHeadPosition(); pos;)
    static_cast<const CCommandDispatcher*>(m_children.GetNext(pos))->ProcessCommand(command, code, data, text);
  if (const CCommandDispatcherClientList* list = GetClientList(command))
    return ExecuteCommand(list, command, code, data, text);
  if (m_verbose > 1)
    PrWin::Output(kTrace, L"%s -- no clients\n", command);
  return 0;
}

// At verbose level 1 and above the command is traced with its arguments,
// its combined result and how long its clients took. The data pointer is
// written in full on 64-bit systems.
long CCommandDispatcher::ExecuteCommand(const CCommandDispatcherClientList* list, const wchar_t* command,
                                        std::uint32_t code, const void* data, const wchar_t* text) const {
  const int verbose = m_verbose;
  if (verbose < 1)
    return list->CallAll(code, data, text, 0);

  const CString indent = Spaces(verbose > 2 ? (verbose - 2) * 4 : 0);
  const auto address = reinterpret_cast<UINT_PTR>(data);
  if (text) {
    CString shown(text);
    if (shown.GetLength() > kTracedTextLength)
      shown = shown.Left(kTracedTextLength) + L"...";
    PrWin::Output(kTrace, L"%s%s (%d 0x%Ix '%s')\n", indent, command, static_cast<int>(code), address, shown);
  } else {
    PrWin::Output(kTrace, L"%s%s (%d 0x%Ix NULL)\n", indent, command, static_cast<int>(code), address);
  }
  const DWORD start = GetTickCount();
  if (verbose > 1)
    PrWin::Output(CString(indent + L"{\n"), kTrace, PrWin::Plain);
  const long result = list->CallAll(code, data, text, verbose);
  const int elapsed = static_cast<int>(GetTickCount() - start);
  if (verbose == 1)
    PrWin::Output(kTrace, L"%s    --> 0x%lx; %5d ms\n", indent, result, elapsed);
  else
    PrWin::Output(kTrace, L"%s}   --> 0x%lx; %5d ms\n", indent, result, elapsed);
  return result;
}

std::int64_t CCommandDispatcher::NrClients(const wchar_t* command) const {
  const CCommandDispatcherClientList* list = GetClientList(command);
  return list ? list->Count() : 0;
}

// Filled once; later calls keep the names already collected.
void CCommandDispatcher::BuildCmdList() {
  if (!m_cmdList.IsEmpty())
    return;
  CString command;
  for (POSITION pos = m_commandMap.GetStartPosition(); pos;) {
    NextClientList(pos, command);
    m_cmdList.AddTail(command);
  }
}

void CCommandDispatcher::Printout() const {
  PrWin::Output(kTrace, L"Command Dispatcher: %d Kommandos\n", static_cast<int>(m_commandMap.GetCount()));
  CString command;
  for (POSITION pos = m_commandMap.GetStartPosition(); pos;) {
    const CCommandDispatcherClientList* list = NextClientList(pos, command);
    PrWin::Output(kTrace, L"%s:\n", command);
    list->Printout();
  }
  PrWin::Output(kTrace, L"-------- Command Dispatcher ---------\n");
}

CCommandDispatcherClientList* CCommandDispatcher::GetClientList(const wchar_t* command) const {
  void* list = nullptr;
  return command && m_commandMap.Lookup(command, list) ? static_cast<CCommandDispatcherClientList*>(list) : nullptr;
}

CCommandDispatcherClientList* CCommandDispatcher::NextClientList(POSITION& position, CString& command) const {
  void* list = nullptr;
  m_commandMap.GetNextAssoc(position, command, list);
  return static_cast<CCommandDispatcherClientList*>(list);
}
