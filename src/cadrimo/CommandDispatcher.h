// Named commands between modules: clients register a member function under a
// command name, senders call ProcessCommand, and every client of the name is
// called in order. Dispatchers can be chained; children hear every command
// first. Used on the GUI thread only.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

// Empty base of every class whose member functions serve as dispatcher
// clients.
class CADRIMO_API CCommandDispatcherClient {
public:
  // A client function: the command's code, data and text, and the parameter
  // given when the client was registered.
  using ClientFunction = long (CCommandDispatcherClient::*)(std::uint32_t code, const void* data,
                                                             const wchar_t* text, const void* parameter);
};

// One registration: an object, one of its member functions, the parameter
// passed on every call and a description for traces.
class CADRIMO_API CCommandDispatcherEntry : public CObject {
public:
  CCommandDispatcherEntry(CCommandDispatcherClient* client, CCommandDispatcherClient::ClientFunction function,
                          const wchar_t* info, const void* parameter);

  CCommandDispatcherClient* ThisPtr() const { return m_client; }
  const CString& Info() const { return m_info; }
  long CallClient(std::uint32_t code, const void* data, const wchar_t* text) const;

private:
  CCommandDispatcherClient* m_client;
  CCommandDispatcherClient::ClientFunction m_function;
  const void* m_parameter;
  CString m_info;
};

// The registrations of one command name, in calling order; owns them.
class CADRIMO_API CCommandDispatcherClientList : public CObject {
public:
  CCommandDispatcherClientList() : m_entries(10) {}
  ~CCommandDispatcherClientList() override;

  void AddTail(CCommandDispatcherEntry* entry) { m_entries.AddTail(entry); }
  void AddHead(CCommandDispatcherEntry* entry) { m_entries.AddHead(entry); }
  // Removes and deletes every registration of the client.
  void RemoveClient(const CCommandDispatcherClient* client);
  void RemoveAll();
  std::int64_t Count() const { return m_entries.GetCount(); }

  // Calls every registration in order; the OR of the results. With a
  // verbose level of 2 or more each call is timed and traced.
  long CallAll(std::uint32_t code, const void* data, const wchar_t* text, int verbose) const;
  // One line "\t<info>\n" per registration.
  void Printout() const;

private:
  CObList m_entries;
};

class CADRIMO_API CCommandDispatcher : public CObject {
public:
  CCommandDispatcher();
  ~CCommandDispatcher() override;

  void AddClient(const wchar_t* command, CCommandDispatcherClient* client,
                 CCommandDispatcherClient::ClientFunction function, const wchar_t* info,
                 const void* parameter = nullptr);
  void AddClientFront(const wchar_t* command, CCommandDispatcherClient* client,
                      CCommandDispatcherClient::ClientFunction function, const wchar_t* info,
                      const void* parameter = nullptr);

  // The same with a member function of a derived client class.
  template <class T>
  void AddClient(const wchar_t* command, T* client,
                 long (T::*function)(std::uint32_t, const void*, const wchar_t*, const void*),
                 const wchar_t* info, const void* parameter = nullptr) {
    AddClient(command, static_cast<CCommandDispatcherClient*>(client),
              static_cast<CCommandDispatcherClient::ClientFunction>(function), info, parameter);
  }
  template <class T>
  void AddClientFront(const wchar_t* command, T* client,
                      long (T::*function)(std::uint32_t, const void*, const wchar_t*, const void*),
                      const wchar_t* info, const void* parameter = nullptr) {
    AddClientFront(command, static_cast<CCommandDispatcherClient*>(client),
                   static_cast<CCommandDispatcherClient::ClientFunction>(function), info, parameter);
  }

  void RemoveClient(const wchar_t* command, const CCommandDispatcherClient* client);
  void AddChildDispatcher(CCommandDispatcher* child);
  void RemoveChildDispatcher(const CCommandDispatcher* child);

  long ProcessCommand(const wchar_t* command, std::uint32_t code = 0, const void* data = nullptr,
                      const wchar_t* text = nullptr) const;
  std::int64_t NrClients(const wchar_t* command) const;

  void Verbose(int level) { m_verbose = level; }
  int Verbose() const { return m_verbose; }

  void BuildCmdList();
  const CStringList& CmdList() const { return m_cmdList; }
  void Printout() const;

private:
  CCommandDispatcherClientList* GetClientList(const wchar_t* command) const;
  CCommandDispatcherClientList* NextClientList(POSITION& position, CString& command) const;
  CCommandDispatcherClientList* ClientListFor(const wchar_t* command);
  long ExecuteCommand(const CCommandDispatcherClientList* list, const wchar_t* command, std::uint32_t code,
                      const void* data, const wchar_t* text) const;

  CMapStringToPtr m_commandMap;
  CPtrList m_children;
  int m_verbose = 0;
  CStringList m_cmdList;
};
