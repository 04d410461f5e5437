// The framework through which decoders turn CAN messages into values of
// application signals: the announced signals, the results of the latest
// message and the hooks a decoder configured by an XML description fills
// in; and the placeholder decoder that yields no results.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "undrava/CanMessage.h"

class UNDRAVA_API CCanMessageDecoderBase {
public:
  static constexpr unsigned kMaxResults = 64;

  CCanMessageDecoderBase();
  CCanMessageDecoderBase(const CCanMessageDecoderBase& other);
  CCanMessageDecoderBase& operator=(const CCanMessageDecoderBase& other);
  virtual ~CCanMessageDecoderBase();

  virtual bool Create();
  virtual void SetDecoderXmlFile(const wchar_t* path);
  virtual void SetDecoderXmlText(const wchar_t* text);
  virtual void CallDecoderSettings();
  virtual void RegisterWindowsCallback(HWND window, UINT message, UINT code);
  virtual void StartDecoderSession();
  virtual void EndDecoderSession();
  // Returns the number of results.
  virtual unsigned DecodeCanMessage(const CanMessageBlock_s& block);

  // An entry with the id gets the new name; otherwise one is appended.
  void AppSignalBekanntmachen(int id, const CString& name);
  // The list counts as empty; its entries are kept for reuse.
  void AppSignalListeNeustart();
  unsigned AppSignalAnzahl() const { return m_signalCount; }
  int AppSignal(unsigned i) const { return m_signals[i].id; }
  const CString& AppSignalName(unsigned i) const { return m_signals[i].name; }
  bool AppSigIdGesehen(int id) const;

  unsigned NumResults() const { return m_numResults; }
  std::uint32_t AppSignalId(unsigned i) const { return m_resultIds[i]; }
  float ResultValue(unsigned i) const { return m_resultValues[i]; }
  unsigned MaxMessageLen() const { return m_maxMessageLen; }
  void ResetMaxMsgLen() { m_maxMessageLen = 0; }

  // The file-open dialog for a decoder description; true with the chosen
  // path on OK. Leaves the C run time's numbers in the "C" locale.
  static bool AskForDecoderXmlFile(CString& path);

protected:
  void AppSigIdSammeln(int id);

  struct AppSignalEntry {
    int id = 0;
    int kind = 8;  // carried as it stands
    CString name;
    bool seen = false;
  };

  // Entries up to the capacity; the first m_signalCount are in use.
  std::vector<AppSignalEntry> m_signals;
  unsigned m_signalCount = 0;
  std::uint32_t m_resultIds[kMaxResults] = {};
  float m_resultValues[kMaxResults] = {};
  unsigned m_numResults = 0;
  unsigned m_maxMessageLen = 0;
};

class UNDRAVA_API CCanMessageDecoderDemo : public CCanMessageDecoderBase {
public:
  static constexpr unsigned kMaxSignals = 20;

  void StartDecoderSession() override;
  unsigned DecodeCanMessage(const CanMessageBlock_s& block) override;

  unsigned SignalCount() const { return m_count; }
  int SignalId(unsigned i) const { return m_ids[i]; }
  std::uint32_t Counter(unsigned i) const { return m_counters[i]; }
  float Value(unsigned i) const { return m_values[i]; }

private:
  int m_ids[kMaxSignals] = {};
  unsigned m_count = 0;
  std::uint32_t m_counters[kMaxSignals] = {};
  float m_values[kMaxSignals] = {};
};
