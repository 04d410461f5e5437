// Train wires: trains handed from a sending module to the function objects
// of every input wire of the same user-interface name anywhere in the module
// tree, directly, through filters that may change the train, or through
// buffered wires that queue it for another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include <yrvenne/yrvenne.h>

#include "cadrimo/Module.h"
#include "fannulo/PrWin.h"

class CtInputWire;
class CtBufferWire;

class CADRIMO_API CtOutputWire : public CModule {
  DECLARE_DYNCREATE(CtOutputWire)

public:
  // Bits of the result of SendData.
  enum SendResult : std::uint32_t {
    sentToAny = 1,
    sentDirect = 2,
    sentBuffered = 4,
  };

  CtOutputWire();
  ~CtOutputWire() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int entry) override;

  std::uint32_t SendData(const CTrain& train) const;
  std::uint32_t SendDataF(CTrain& train) const;

  void ConnectInputWire(CtInputWire* input, bool connect);
  void ConnectFilterWire(CtInputWire* input, bool connect);
  std::int64_t NrConnections() const;

  void PrintConnections();
  void PrintStatistics();
  std::uint64_t TrainsSent() const { return m_trainsSent; }
  std::uint64_t Deliveries() const { return m_deliveries; }

  static CtOutputWire* FindAndConnectOutWire(CModule* module, const wchar_t* name, int quiet);

private:
  friend class CtInputWire;

  CObList m_directInputs;
  CObList m_bufferedInputs;
  CObList m_filterInputs;
  mutable std::atomic<std::uint64_t> m_trainsSent{0};
  mutable std::atomic<std::uint64_t> m_deliveries{0};
};

class CADRIMO_API CtInputWire : public CModule {
  DECLARE_DYNCREATE(CtInputWire)

public:
  using Handler = std::function<void(const CTrain&)>;
  using Filter = std::function<void(CTrain&)>;

  CtInputWire();
  ~CtInputWire() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int entry) override;

  bool Connect(const Handler& handler);
  bool ConnectFilter(const Filter& filter);
  void ConnectRelaisOutput(const CtOutputWire* output);
  bool Disconnect();

  void ProcessData(const CTrain& train) const;
  void ProcessDataFilter(CTrain& train) const;

  void SuspendTraffic(bool suspend);
  bool TrafficOn() const { return m_trafficOn; }
  bool IsConnected() const { return !m_outputWires.IsEmpty(); }
  std::uint32_t TrainsReceived() const { return m_trainsReceived; }
  // The output wires this input registered with, in order (an output may
  // appear more than once).
  const CObList& OutputWires() const { return m_outputWires; }

  void PrintConnections();

  static CtInputWire* FindAndConnectInWire(CModule* module, const Handler& handler, const wchar_t* name, int quiet);
  static CtInputWire* FindAndConnectFilterWire(CModule* module, const Filter& filter, const wchar_t* name,
                                               int quiet);

protected:
  bool CollectOutputWires(CModuleList& out);
  void OnRelaisData(const CTrain& train);
  // Counts a train due for the handler and passes it on while traffic is on.
  void Deliver(const CTrain& train) const {
    if (m_trafficOn)
      m_handler(train);
    m_trainsReceived.fetch_add(1, std::memory_order_relaxed);
  }
  void PrintReceived(PrWin::Style style);

  Handler m_handler;
  Filter m_filter;
  std::atomic<bool> m_trafficOn{false};
  CObList m_outputWires;
  mutable std::atomic<std::uint32_t> m_trainsReceived{0};
  const CtOutputWire* m_relayOutput = nullptr;

private:
  friend class CtOutputWire;
  bool RegisterWithOutputs(bool asFilter);
};
