#include "yrvenne/SequencerCommand.h"

#include <framework/FrameworkCore.h>

#include <fannulo/fannulo.h>

#include <cwchar>
#include <stdexcept>

// ---------------------------------------------------------------------------
// CControlSequencerCommand

CControlSequencerCommand::CControlSequencerCommand(const wchar_t* command, long numArg, long tag)
    : m_command(command ? command : L""), m_numArg(numArg), m_tag(tag) {}

// The packet's buffer need not hold a terminated text: the word is taken only
// up to the end of the buffer.
CControlSequencerCommand::CControlSequencerCommand(const CSimpleDataPacket& packet)
    : m_numArg(packet.NumArg()), m_tag(packet.KeyArg()) {
  const wchar_t* text = packet.WStrArg();
  if (text) {
    const size_t maxChars = static_cast<size_t>(packet.DataLen() / sizeof(wchar_t));
    m_command = CString(text, static_cast<int>(wcsnlen(text, maxChars)));
  }
}

CControlSequencerCommand::CControlSequencerCommand(const CControlSequencerCommand& other) = default;

CControlSequencerCommand& CControlSequencerCommand::operator=(
    const CControlSequencerCommand& other) = default;

CControlSequencerCommand::~CControlSequencerCommand() = default;

CSimpleDataPacket CControlSequencerCommand::MakePacket() const {
  CSimpleDataPacket packet(m_numArg, m_command.GetString());
  packet.SetKeyArg(m_tag);
  return packet;
}

// ---------------------------------------------------------------------------
// CControlSequencerCommandPacket

CControlSequencerCommandPacket::CControlSequencerCommandPacket(
    const CControlSequencerCommand& command, const Callback& first, const Callback& last)
    : m_command(command), m_first(first), m_last(last) {}

CControlSequencerCommandPacket::CControlSequencerCommandPacket(
    const CControlSequencerCommandPacket& other) = default;

CControlSequencerCommandPacket::CControlSequencerCommandPacket(
    CControlSequencerCommandPacket&& other) noexcept
    : m_command(other.m_command), m_first(std::move(other.m_first)),
      m_last(std::move(other.m_last)) {}

CControlSequencerCommandPacket& CControlSequencerCommandPacket::operator=(
    const CControlSequencerCommandPacket& other) = default;

CControlSequencerCommandPacket& CControlSequencerCommandPacket::operator=(
    CControlSequencerCommandPacket&& other) noexcept {
  if (this != &other) {
    m_command = other.m_command;
    m_first = std::move(other.m_first);
    m_last = std::move(other.m_last);
  }
  return *this;
}

CControlSequencerCommandPacket::~CControlSequencerCommandPacket() = default;

// ---------------------------------------------------------------------------
// CSCDelivery

CSCDelivery::CSCDelivery() : m_tag(-1) {}

CSCDelivery::CSCDelivery(__int64 tag, std::function<void(const CSimpleDataPacket&)> callback)
    : m_tag(tag), m_callback(std::move(callback)) {}

CSCDelivery::CSCDelivery(const CSCDelivery& other) = default;

CSCDelivery& CSCDelivery::operator=(const CSCDelivery& other) = default;

CSCDelivery::~CSCDelivery() = default;

// ---------------------------------------------------------------------------
// CSCReceipt

CSCReceipt::CSCReceipt(const CSCDelivery& delivery, __int64 lastThread)
    : m_tag(delivery.Tag()), m_lastThread(lastThread) {}

// NumArg holds the tag cut to 32 bits; widening it with its sign gives -1 back.
CSCReceipt::CSCReceipt(const CSimpleDataPacket& packet)
    : m_tag(static_cast<__int64>(packet.NumArg())), m_lastThread(packet.KeyArg()) {}

CSCReceipt::CSCReceipt(const CSCReceipt& other) = default;

CSCReceipt& CSCReceipt::operator=(const CSCReceipt& other) = default;

CSimpleDataPacket CSCReceipt::MakePacket() const {
  return CSimpleDataPacket(static_cast<long>(m_tag), m_lastThread);
}

// ---------------------------------------------------------------------------
// CSequencerCommandPool

CSequencerCommandPool::CSequencerCommandPool() = default;

CSequencerCommandPool::~CSequencerCommandPool() = default;

// Ids stay dense: a freed id is used again (the one freed last first) before
// the pool counts on. An id still in use keeps its command.
__int64 CSequencerCommandPool::insert(const CControlSequencerCommand& command) {
  std::lock_guard<std::mutex> lock(m_mutex);
  __int64 id;
  if (!m_freeIds.empty()) {
    id = m_freeIds.back();
    m_freeIds.pop_back();
  } else {
    id = static_cast<__int64>(m_pending.size());
  }
  m_pending.emplace(id, command);
  return id;
}

CControlSequencerCommand CSequencerCommandPool::remove(__int64 id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_pending.find(id);
  if (it == m_pending.end())
    throw std::out_of_range("no pending command under this id");
  CControlSequencerCommand command = it->second;
  m_pending.erase(it);
  m_freeIds.push_back(id);
  return command;
}

CControlSequencerCommand CSequencerCommandPool::find(__int64 id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_pending.find(id);
  if (it == m_pending.end())
    throw std::out_of_range("no pending command under this id");
  return it->second;
}

// The pointer stays valid until the id is removed: map nodes do not move.
const CControlSequencerCommand* CSequencerCommandPool::entry(__int64 id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_pending.find(id);
  return it == m_pending.end() ? nullptr : &it->second;
}

bool CSequencerCommandPool::empty() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.empty();
}

__int64 CSequencerCommandPool::max_index() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending.empty() ? -1 : m_pending.rbegin()->first;
}

void CSequencerCommandPool::prwin_out() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& [id, command] : m_pending)
    PrWin::Output(PrWin::Configuration, L"%3d  %s  (%s %d)\n", static_cast<int>(id),
                  command.Command().GetString(), command.StrArg().GetString(),
                  static_cast<int>(command.NumArg()));
}

void CSequencerCommandPool::trace_out() const { std::lock_guard<std::mutex> lock(m_mutex); }
