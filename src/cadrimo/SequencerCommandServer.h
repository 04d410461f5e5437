// The process-wide switchboard of sequencer events: receivers derive from
// CSequencerInterface, which joins the server when constructed and leaves it
// when destroyed; a sender calls Message, and every receiver gets the event
// and its own copy of the value, in registration order, on the sender's
// thread (always the GUI thread).
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

#include "cadrimo/SequencerEvents.h"

class CSequencerInterface;

class CADRIMO_API CSequencerCommandServer {
public:
  static CSequencerCommandServer& Server();

  CSequencerCommandServer(const CSequencerCommandServer& other);
  CSequencerCommandServer(CSequencerCommandServer&& other) noexcept;
  CSequencerCommandServer& operator=(const CSequencerCommandServer& other);
  CSequencerCommandServer& operator=(CSequencerCommandServer&& other) noexcept;
  ~CSequencerCommandServer();

  void Register(CSequencerInterface& receiver);
  void Release(CSequencerInterface& receiver);
  void Message(Tobrekk::sequencer_events_t event, _variant_t value);

  void MainThreadMode(int mode) { m_mainThreadMode = mode; }
  int MainThreadMode() const { return m_mainThreadMode; }

  // The receivers in calling order.
  const std::vector<CSequencerInterface*>& Receivers() const { return m_receivers; }

private:
  CSequencerCommandServer();

  std::vector<CSequencerInterface*> m_receivers;
  int m_mainThreadMode;
};

// Base of every receiver of sequencer events.
class CADRIMO_API CSequencerInterface {
public:
  CSequencerInterface();
  CSequencerInterface(const CSequencerInterface& other);
  CSequencerInterface& operator=(const CSequencerInterface& other);
  virtual ~CSequencerInterface();

  virtual void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) = 0;

  int MainThreadMode() const;
};
