// Module wires: data handed synchronously from a sending module to every
// receiving module whose input wire carries the same user-interface name.
// Input wires find their output wires through the dispatcher command
// "ConnectWire"; both ends are modules of the tree.
#pragma once

#include <cstdint>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"

class CModuleInputWire;

class CADRIMO_API CModuleOutputWire : public CModule, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CModuleOutputWire)

public:
  static constexpr int ReceiptSize = 128;

  // What travels from the output wire to its inputs with every SendData.
  struct STransfer {
    CModuleOutputWire* sendingWire;
    CModule* sendingModule;
    int infoTag;
    const wchar_t* strTag;
    unsigned char receipt[ReceiptSize];
    const void* data;
  };

  CModuleOutputWire();
  ~CModuleOutputWire() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int entry) override;

  long SendData(const void* data, std::uint32_t code, const wchar_t* text) const;
  void SetDataInfoTag(int tag) const { m_transfer.infoTag = tag; }
  void SetDataStrTag(const wchar_t* tag) const { m_transfer.strTag = tag; }
  const unsigned char* DataReceipt() const { return m_transfer.receipt; }
  std::int64_t NrConnections() const { return m_inputWires.GetCount(); }

  void SetAnswerHandler(CCommandDispatcherClient* client, CCommandDispatcherClient::ClientFunction function,
                        const wchar_t* info, const void* parameter);
  template <class T>
  void SetAnswerHandler(T* client, long (T::*function)(std::uint32_t, const void*, const wchar_t*, const void*),
                        const wchar_t* info, const void* parameter) {
    SetAnswerHandler(static_cast<CCommandDispatcherClient*>(client),
                     static_cast<CCommandDispatcherClient::ClientFunction>(function), info, parameter);
  }
  long ProcessAnswer(const void* data, std::uint32_t code, const wchar_t* text) const;

  void PrintConnections();

  static CModuleOutputWire* FindAndConnectOutWire(CModule* module, const wchar_t* name, bool quiet);

private:
  CModuleInputWire* NextWire(POSITION& position);
  const CModuleInputWire* NextWire(POSITION& position) const;
  long ConnectCommandHandler(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  CObList m_inputWires;
  mutable STransfer m_transfer;
  CCommandDispatcherEntry* m_answerHandler = nullptr;
};

class CADRIMO_API CModuleInputWire : public CModule {
  DECLARE_DYNCREATE(CModuleInputWire)

public:
  CModuleInputWire();
  ~CModuleInputWire() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;

  void Connect(CCommandDispatcherClient* client, CCommandDispatcherClient::ClientFunction function, CString info,
               const void* parameter);
  template <class T>
  void Connect(T* client, long (T::*function)(std::uint32_t, const void*, const wchar_t*, const void*),
               CString info, const void* parameter) {
    Connect(static_cast<CCommandDispatcherClient*>(client),
            static_cast<CCommandDispatcherClient::ClientFunction>(function), info, parameter);
  }
  void ReConnect();
  void DisConnect();
  bool IsConnected() const { return m_connected; }

  long ProcessData(CModuleOutputWire::STransfer& transfer, std::uint32_t code, const wchar_t* text) const;

  CModule* Sender() const { return m_current.sendingModule; }
  int DataInfoTag() const { return m_current.infoTag; }
  const wchar_t* DataStrTag() const { return m_current.strTag; }
  void SetDataReceipt(const void* bytes, std::size_t count) const;
  long SendAnswer(const void* data, std::uint32_t code, const wchar_t* text) const;

  // The receiving side's description beside the module's information text.
  using CModule::InfoText;
  CString InfoText();

  // The output wires recorded by the connection requests, in order.
  const CObList& OutputWires() const { return m_outputWires; }

  static CModuleInputWire* FindAndConnectInWire(CModule* module, CCommandDispatcherClient::ClientFunction function,
                                                const wchar_t* name, const void* parameter, bool quiet);
  template <class T>
  static CModuleInputWire* FindAndConnectInWire(
      T* module, long (T::*function)(std::uint32_t, const void*, const wchar_t*, const void*), const wchar_t* name,
      const void* parameter, bool quiet) {
    return FindAndConnectInWire(static_cast<CModule*>(module),
                                static_cast<CCommandDispatcherClient::ClientFunction>(function), name, parameter,
                                quiet);
  }

private:
  long SendRequest(std::uint32_t code, CModuleOutputWire*& answered);

  CCommandDispatcherEntry* m_handler = nullptr;
  bool m_connected = false;
  CObList m_outputWires;
  mutable CModuleOutputWire::STransfer m_current;
  mutable unsigned char m_receipt[CModuleOutputWire::ReceiptSize];
  mutable const CModuleOutputWire* m_answerTarget = nullptr;
};
