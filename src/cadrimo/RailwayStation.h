// The base of modules that receive and send trains: a derived class declares
// named train inputs with the function objects that take their trains and
// named train outputs, and the create phase connects them. A station may
// also attach one default handler to every train input among its
// sub-modules and take every train output among them.
#pragma once

#include <cstdint>
#include <vector>

#include "cadrimo/BufferWire.h"
#include "cadrimo/SpecialModeClient.h"
#include "cadrimo/TrainWire.h"
#include "cadrimo/WireBox.h"

class CADRIMO_API CRailwayStation : public CSpecialModeClient {
  DECLARE_DYNAMIC(CRailwayStation)

public:
  using TrainHandler = CtInputWire::Handler;

  // One declared train wire (see WireBox.h).
  template <class TWire>
  using CWireBox = CDeclaredWire<TWire, CRailwayStation>;

  class CInWireBoxBase : public CWireBox<CtInputWire*> {
  public:
    explicit CInWireBoxBase(const wchar_t* name = L"", bool required = true) : CDeclaredWire(name, required) {}
    CInWireBoxBase(const CInWireBoxBase& other) = default;
    CInWireBoxBase& operator=(const CInWireBoxBase& other) {
      if (this != &other)
        CDeclaredWire::operator=(other);
      return *this;
    }
  };

  // An input and the function object that takes its trains.
  template <class THandler = TrainHandler>
  class CInWireBox : public CInWireBoxBase {
  public:
    explicit CInWireBox(THandler handler = THandler(), const wchar_t* name = L"", bool required = true)
        : CInWireBoxBase(name, required), m_handler(std::move(handler)) {}
    bool Connect(CRailwayStation* station) override {
      m_wire = CtInputWire::FindAndConnectInWire(station, THandler(m_handler), m_name, !m_required);
      return m_wire != nullptr;
    }

  private:
    THandler m_handler;
  };

  class COutWireBox : public CWireBox<CtOutputWire*> {
  public:
    explicit COutWireBox(const wchar_t* name = L"", bool required = true, CtOutputWire* wire = nullptr)
        : CDeclaredWire(name, required, wire) {}
    bool Connect(CRailwayStation* station) override {
      m_wire = CtOutputWire::FindAndConnectOutWire(station, m_name, !m_required);
      return m_wire != nullptr;
    }
  };

  explicit CRailwayStation(bool collectOutputs = false, const TrainHandler& defaultHandler = TrainHandler());
  CRailwayStation(const std::vector<CInWireBoxBase*>& inputs, const std::vector<COutWireBox*>& outputs);
  ~CRailwayStation() override;

  long OnSpecialCreate() override;

protected:
  std::uint64_t SetupInput(const TrainHandler& handler, const wchar_t* name, bool required = true);
  std::uint64_t SetupOutput(const wchar_t* name, bool required = true);

  CtInputWire* InWire(std::uint64_t index);
  CtOutputWire* OutWire(std::uint64_t index);
  bool InputExists(std::uint64_t index) const;
  bool OutputExists(std::uint64_t index) const;
  std::uint64_t OutputCount() const { return m_outputs.size(); }

private:
  friend class CRailwayStationTestAccess;
  bool Connect();

  std::vector<CInWireBoxBase*> m_inputs;
  std::vector<COutWireBox*> m_outputs;
  bool m_collectOutputs = false;
  TrainHandler m_defaultHandler;
};
