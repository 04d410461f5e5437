#include "cadrimo/SequencerCommandServer.h"

#include <framework/FrameworkCore.h>

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------
// CSequencerCommandServer

CSequencerCommandServer& CSequencerCommandServer::Server() {
  static CSequencerCommandServer server;
  return server;
}

CSequencerCommandServer::CSequencerCommandServer() : m_mainThreadMode(0) {}

CSequencerCommandServer::CSequencerCommandServer(const CSequencerCommandServer& other) = default;

// The moved-from server keeps its mode but no receivers.
CSequencerCommandServer::CSequencerCommandServer(CSequencerCommandServer&& other) noexcept
    : m_receivers(std::move(other.m_receivers)), m_mainThreadMode(other.m_mainThreadMode) {
  other.m_receivers.clear();
}

CSequencerCommandServer& CSequencerCommandServer::operator=(const CSequencerCommandServer& other) = default;

CSequencerCommandServer& CSequencerCommandServer::operator=(CSequencerCommandServer&& other) noexcept {
  if (this != &other) {
    m_receivers = std::move(other.m_receivers);
    other.m_receivers.clear();
    m_mainThreadMode = other.m_mainThreadMode;
  }
  return *this;
}

// The receivers are not ours: they leave on their own.
CSequencerCommandServer::~CSequencerCommandServer() = default;

// A receiver registered twice is called twice.
void CSequencerCommandServer::Register(CSequencerInterface& receiver) { m_receivers.push_back(&receiver); }

// Only the first registration goes; an unknown receiver changes nothing.
void CSequencerCommandServer::Release(CSequencerInterface& receiver) {
  auto found = std::find(m_receivers.begin(), m_receivers.end(), &receiver);
  if (found != m_receivers.end())
    m_receivers.erase(found);
}

// Every receiver gets a copy of its own, so that one that changes or clears
// its value does not change what the next one gets. A copy that fails raises
// the COM error of its result; an exception of a receiver ends the delivery
// and reaches the sender.
void CSequencerCommandServer::Message(Tobrekk::sequencer_events_t event, _variant_t value) {
  for (CSequencerInterface* receiver : m_receivers) {
    _variant_t copy(value);
    receiver->OnSequencerEvent(event, copy);
  }
  value.Clear();
}

// ---------------------------------------------------------------------------
// CSequencerInterface

CSequencerInterface::CSequencerInterface() { CSequencerCommandServer::Server().Register(*this); }

// A copy is a receiver of its own.
CSequencerInterface::CSequencerInterface(const CSequencerInterface&) {
  CSequencerCommandServer::Server().Register(*this);
}

// Both objects stay registered as they were.
CSequencerInterface& CSequencerInterface::operator=(const CSequencerInterface&) { return *this; }

CSequencerInterface::~CSequencerInterface() { CSequencerCommandServer::Server().Release(*this); }

int CSequencerInterface::MainThreadMode() const { return CSequencerCommandServer::Server().MainThreadMode(); }
