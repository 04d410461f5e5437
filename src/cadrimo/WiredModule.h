// The base of modules that receive and send over module wires: a derived
// class declares its inputs (each with its handler) and outputs by name, the
// create phase connects them all, and the wires are reached by their
// declaration index afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "cadrimo/ModuleWire.h"
#include "cadrimo/SpecialModeClient.h"
#include "cadrimo/WireBox.h"

class CADRIMO_API CWiredModule : public CSpecialModeClient {
  DECLARE_DYNAMIC(CWiredModule)

public:
  // One declared wire (see WireBox.h).
  template <class TWire>
  using CWireBox = CDeclaredWire<TWire, CWiredModule>;

  class CInWireBoxBase : public CWireBox<CModuleInputWire*> {
  public:
    explicit CInWireBoxBase(const wchar_t* name = L"", bool required = true) : CDeclaredWire(name, required) {}
    CInWireBoxBase(const CInWireBoxBase& other) = default;
    CInWireBoxBase& operator=(const CInWireBoxBase& other) {
      if (this != &other)
        CDeclaredWire::operator=(other);
      return *this;
    }
  };

  // An input and the member function of the module that takes its data.
  template <class THandler = CCommandDispatcherClient::ClientFunction>
  class CInWireBox : public CInWireBoxBase {
  public:
    explicit CInWireBox(THandler handler = nullptr, const wchar_t* name = L"", bool required = true)
        : CInWireBoxBase(name, required), m_handler(handler) {}
    bool Connect(CWiredModule* module) override {
      m_wire = CModuleInputWire::FindAndConnectInWire(static_cast<CModule*>(module), m_handler, m_name, nullptr,
                                                      !m_required);
      return m_wire != nullptr;
    }

  private:
    THandler m_handler;
  };

  class COutWireBox : public CWireBox<CModuleOutputWire*> {
  public:
    explicit COutWireBox(const wchar_t* name = L"", bool required = true) : CDeclaredWire(name, required) {}
    bool Connect(CWiredModule* module) override {
      m_wire = CModuleOutputWire::FindAndConnectOutWire(module, m_name, !m_required);
      return m_wire != nullptr;
    }
  };

  CWiredModule();
  CWiredModule(const std::vector<CInWireBoxBase*>& inputs, const std::vector<COutWireBox*>& outputs);
  ~CWiredModule() override;

  long OnSpecialCreate() override;

protected:
  void SetupInput(CCommandDispatcherClient::ClientFunction handler, const wchar_t* name, bool required = true);
  template <class T>
  void SetupInput(long (T::*handler)(std::uint32_t, const void*, const wchar_t*, const void*), const wchar_t* name,
                  bool required = true) {
    SetupInput(static_cast<CCommandDispatcherClient::ClientFunction>(handler), name, required);
  }
  void SetupOutput(const wchar_t* name, bool required = true);

  CModuleInputWire* InWire(std::uint32_t index);
  CModuleOutputWire* OutWire(std::uint32_t index);

private:
  friend class CWiredModuleTestAccess;
  bool Connect();

  std::vector<CInWireBoxBase*> m_inputs;
  std::vector<COutWireBox*> m_outputs;
};
