// The value types of the sequencer's command path: the command with its word,
// arguments and tag, the command with its two completion callbacks, a tagged
// callback, the receipt a callback receives, and the pool of pending commands.
#pragma once

#include <framework/FrameworkCore.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "yrvenne/DataPackets.h"

class YRVENNE_API CControlSequencerCommand {
public:
  // The text argument stays empty; the module framework passes -1 as tag.
  CControlSequencerCommand(const wchar_t* command, long numArg, long tag);
  // Word from the packet's wide text, numeric argument and tag from its numbers.
  explicit CControlSequencerCommand(const CSimpleDataPacket& packet);
  CControlSequencerCommand(const CControlSequencerCommand& other);
  CControlSequencerCommand& operator=(const CControlSequencerCommand& other);
  ~CControlSequencerCommand();

  // Numeric argument, word as wide text, tag as KeyArg; the text argument stays behind.
  CSimpleDataPacket MakePacket() const;

  const CString& Command() const { return m_command; }
  long NumArg() const { return m_numArg; }
  CString& StrArg() { return m_strArg; }
  const CString& StrArg() const { return m_strArg; }
  __int64 Tag() const { return m_tag; }
  __int64& Tag() { return m_tag; }

private:
  CString m_command;
  CString m_strArg;
  long m_numArg;
  __int64 m_tag;
};

class YRVENNE_API CControlSequencerCommandPacket {
public:
  using Callback = std::function<void(const CSimpleDataPacket&)>;

  CControlSequencerCommandPacket(const CControlSequencerCommand& command, const Callback& first,
                                 const Callback& last);
  CControlSequencerCommandPacket(const CControlSequencerCommandPacket& other);
  CControlSequencerCommandPacket(CControlSequencerCommandPacket&& other) noexcept;
  CControlSequencerCommandPacket& operator=(const CControlSequencerCommandPacket& other);
  CControlSequencerCommandPacket& operator=(CControlSequencerCommandPacket&& other) noexcept;
  ~CControlSequencerCommandPacket();

  const CControlSequencerCommand& Command() const { return m_command; }
  const Callback& FirstCall() const { return m_first; }
  const Callback& LastCall() const { return m_last; }

private:
  CControlSequencerCommand m_command;
  Callback m_first;
  Callback m_last;
};

// A callback with the tag it reports.
class YRVENNE_API CSCDelivery {
public:
  CSCDelivery();
  CSCDelivery(__int64 tag, std::function<void(const CSimpleDataPacket&)> callback);
  CSCDelivery(const CSCDelivery& other);
  CSCDelivery& operator=(const CSCDelivery& other);
  ~CSCDelivery();

  __int64 Tag() const { return m_tag; }
  std::function<void(const CSimpleDataPacket&)> Callback() const { return m_callback; }

private:
  __int64 m_tag;
  std::function<void(const CSimpleDataPacket&)> m_callback;
};

// What a delivery's callback receives: its tag and the registered thread that
// announced data of the key last (-1 when the key was cancelled).
class YRVENNE_API CSCReceipt {
public:
  CSCReceipt(const CSCDelivery& delivery, __int64 lastThread);
  explicit CSCReceipt(const CSimpleDataPacket& packet);
  CSCReceipt(const CSCReceipt& other);
  CSCReceipt& operator=(const CSCReceipt& other);

  __int64 Tag() const { return m_tag; }
  __int64 LastThread() const { return m_lastThread; }
  // The tag cut to 32 bits as NumArg, the last thread as KeyArg.
  CSimpleDataPacket MakePacket() const;

private:
  __int64 m_tag;
  __int64 m_lastThread;
};

// Pending commands under dense ids; ids freed last are handed out first.
// Every operation holds the pool's mutex while it runs.
class YRVENNE_API CSequencerCommandPool {
public:
  CSequencerCommandPool();
  ~CSequencerCommandPool();
  CSequencerCommandPool(const CSequencerCommandPool&) = delete;
  CSequencerCommandPool& operator=(const CSequencerCommandPool&) = delete;

  __int64 insert(const CControlSequencerCommand& command);
  // remove and find of an id that is not pending raise std::out_of_range.
  CControlSequencerCommand remove(__int64 id);
  CControlSequencerCommand find(__int64 id);
  const CControlSequencerCommand* entry(__int64 id) const;
  bool empty() const;
  __int64 max_index() const;
  void prwin_out() const;
  void trace_out() const;

private:
  mutable std::mutex m_mutex;
  std::map<__int64, CControlSequencerCommand> m_pending;
  std::deque<__int64> m_freeIds;
};
