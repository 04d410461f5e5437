// CArchiveReloader: replays archived measurements into the running
// evaluation, entry by entry and file by file, so that they are evaluated
// again with the current parameter set. A state machine on its own worker
// thread drives the measure-course control; the evaluation's stores and the
// sequencer are only touched on the GUI thread.
#pragma once

#include <framework/framework.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>

#include "cadrimo/SpecialModeClient.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/modules/ArchiveReloaderDialog.h"
#include "yrvenne/ThreadController.h"
#include "yrvenne/ThreadSynch.h"

class CPalvornStore;
class CTobrekkTrackStoreBase;
class CTobrekkValueStore;

class VARNHOLT_API CArchiveReloader : public CSpecialModeClient, public CThreadController {
  DECLARE_DYNCREATE(CArchiveReloader)

public:
  enum Option : std::uint32_t {
    kOptionAutoRemove = 2,
    kOptionNewArchive = 4,
    kOptionLearn = 8,
    kOptionWunek = 16,
  };
  static constexpr unsigned kMaxUnresolved = 100;
  static constexpr int kMaxUnresolvedChars = 119;
  static constexpr unsigned kRemoveDelay = 10;

  // One value key of the archive that the parameter set does not know, in
  // the order mode, instrument, location, channel, parameter, sensor.
  using UnresolvedRow = std::array<CString, 6>;
  enum RowElement : int { kRowMode, kRowInstrument, kRowLocation, kRowChannel, kRowParameter, kRowSensor };

  CArchiveReloader();
  ~CArchiveReloader() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int id) override;
  void Lookup(lookup::mode mode) override;

  bool ArchiveReloading();
  bool AbortReloading();
  bool StartNextFile();
  void RewindBatch();
  void ResetMachine();
  bool OpenAndCountArchive(const CString& file, CGtrChunkInfo* first);
  // The values loaded, or -1 when the entry could not be read.
  int ReloadMeasurement();
  bool LoadModeData(int mode);

  // ---- the batch: files ordered by the time of their first measurement
  bool AddBatchFile(const CString& file);
  void RemoveBatchFiles(const std::vector<CString>& files);
  const std::map<std::int64_t, CString>& Batch() const { return m_batch; }
  std::size_t BatchPosition() const { return m_batchPosition; }

  // ---- what the dialog shows and sets
  std::uint32_t State() const { return m_state.load(); }
  std::uint32_t Options() const { return m_options; }
  void SetOptions(std::uint32_t options) { m_options = options & 31u; }
  bool Verbose() const { return m_verbose; }
  const CString& ArchiveFile() const { return m_archiveFile; }
  void SetArchiveFile(const CString& file) { m_archiveFile = file; }
  std::uint32_t EntryCount() const { return m_entryCount; }
  std::uint32_t EntryIndex() const { return m_entryIndex; }
  const CString& EntryType() const { return m_entryType; }
  const CString& EntrySerial() const { return m_entrySerial; }
  const CString& EntryBench() const { return m_entryBench; }
  std::uint32_t LoadedCount() const { return m_loadedCount; }
  unsigned UnresolvedCount() const { return m_unresolvedCount; }
  const UnresolvedRow& Unresolved(unsigned i) const { return m_unresolved[i]; }
  const CString& InsertedType() const { return m_insertedType; }
  bool Aborted() const { return m_abort.load(); }
  CArchiveReloaderDialog& Dialog() { return m_dialog; }
  CGtrExtraktor& Extraktor() { return m_extractor; }

  // The code n of N (data points to N) and the archive file's name.
  long OnReloadArchiveFile(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

protected:
  unsigned int Thread() override;
  // One step of the state machine; 0 ends the worker thread.
  int StepStateMachine();

private:
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnInsertCandidateCompleted(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPostRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  bool SelectEntry(std::uint32_t index);
  void LoadEntry();
  // After an entry: 9, 10 or 11.
  std::uint32_t NextStateAfterEntry() const;
  void Continue() { m_stepEvent.SetEvent(); }
  void SetPlaybackRunning(bool on);
  bool HasDataForMode(int mode, const CString& name) const;
  // The key of six stored names; false (and a row recorded) when a name the
  // archive gives is unknown to the parameter set.
  bool ResolveClavis(const CString& mode, const CString& instrument, const CString& location,
                     const CString& channel, const CString& sensor, const CString& parameter, QClavis& key,
                     bool emptySensorDefault);
  bool ResolveStoreClavis(const CPalvornStore& store, QClavis& key, bool emptySensorDefault);
  bool TrackGrid(const CTobrekkTrackStoreBase& store, const QClavis& key, CTriggerStore::CInterval& interval,
                 unsigned& dimension) const;
  std::uint32_t LoadEndSpectra(int mode, const CString& name);
  std::uint32_t LoadSingleValues(int mode, const CString& name);
  std::uint32_t LoadTracks(const CString& name);
  std::uint32_t LoadSpectrograms(const CString& name);
  // Runs the function on the GUI thread and waits for it; false when the
  // central message service is not running (nothing ran).
  bool OnMainThread(const std::function<void()>& function);
  void SendSequencerEvent(int event, int mode);
  void ShowResult(bool success, const CString& detail);

  CGtrExtraktor m_extractor;
  CGtrChunkInfo* m_currentEntry = nullptr;
  CQtParamInstance m_params;
  CTobrekkValueStore* m_values = nullptr;
  CArchiveReloaderDialog m_dialog;
  bool m_verbose = false;
  CString m_archiveFile;
  std::uint32_t m_entryCount = 0;
  std::uint32_t m_entryIndex = 0;
  CString m_entryType;
  CString m_entryBaseType;
  CString m_entrySerial;
  CString m_entryBench;
  std::uint32_t m_options = kOptionAutoRemove;
  std::atomic<bool> m_abort{false};
  bool m_savedNoArchive = false;
  bool m_savedRunning = false;
  bool m_savedNoLearning = false;
  bool m_savedBlockCommands = false;
  std::map<std::int64_t, CString> m_batch;
  std::size_t m_batchPosition = 0;
  std::array<UnresolvedRow, kMaxUnresolved> m_unresolved;
  unsigned m_unresolvedCount = 0;
  std::uint32_t m_loadedCount = 0;
  CString m_texts[4];
  CString m_insertedType;
  std::atomic<std::uint32_t> m_state{0};
  unsigned m_removeDelay = 0;
  CEvent m_stepEvent{FALSE, FALSE};
  CSCSClient m_machineClient;
  // The serial number posted with command 8; the control reads the text
  // after the post returned.
  CString m_postedSerial;
};
