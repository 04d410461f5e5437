// CArchivInhaltDialog: the storage module's "Archiving Options". It holds
// what goes into every archive, shows and sets the storage strategy, writes
// the learned averages of each registered learn store as extra archive
// entries every so many test runs, and exports the default learn store's
// averages into an archive the user picks.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <set>

#include "pellarin/store/ParamInstance.h"
#include "sivrane/ComboBoxX.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/XListCtrl.h"
#include "varnholt/modules/StorageModule.h"

class CArchivAnhaengen;
class CTobrekkLearnStore;

class VARNHOLT_API CArchivInhaltDialog : public CDialog3d, public CStorageContentLink {
public:
  static constexpr unsigned kMaxSlots = 16;

  // Writes one archive entry of the module's own value store into a new
  // archive at path (type null: the module's type; modes null: no test-step
  // filter) and tells where its chunk begins; false when nothing was written.
  using EntryWriter = std::function<bool(const CString& path, const wchar_t* type, const wchar_t* serial,
                                         const std::set<int>* modes, std::uint64_t& entryStart)>;
  // The file of a slot's extra archives, from the base name and the slot name.
  using ExtraFileNamer = std::function<CString(const CString& baseName, const CString& slotName)>;
  // Asks the user where to export; false when cancelled.
  using ExportPathAsker = std::function<bool(CString& path)>;
  // The user-interface language of the calling thread.
  using LanguageSource = LANGID (*)();

  explicit CArchivInhaltDialog(CStorageModule& module);
  ~CArchivInhaltDialog() override;

  // ---- called by the storage module
  void Show() override;
  void Refresh() override;
  void LookupSettings(lookup::mode mode) override;
  void CandidateInserted() override;
  void CandidateDone() override;
  void UpdateSlotNames() override;
  void WriteExtraLearnArchives() override;
  void WriteExtraLearnArchivesForModes(const std::set<int>& endedModes, int milestoneCode) override;

  void LookupCounters(lookup::mode mode);
  void OnSlotEdited(int row, int column);
  void OnExport();
  // The export into a chosen file: a new archive in its place.
  bool ExportLearnData(const CString& path);

  // ---- seams
  void SetEntryWriter(EntryWriter writer) { m_entryWriter = std::move(writer); }
  void SetExtraFileNamer(ExtraFileNamer namer) { m_extraFileNamer = std::move(namer); }
  void SetExportPathAsker(ExportPathAsker asker) { m_exportPathAsker = std::move(asker); }
  static void SetLanguageSource(LanguageSource source);

  // The name a slot of that store takes: slot 0 is the default limit learning.
  static CString SlotNameOf(unsigned slot);
  // The strategy as the dialog shows it, and back; false keeps the strategy.
  static CString StrategyText(unsigned strategy);
  static bool ParseStrategy(const CString& text, unsigned& strategy);

  CStorageModule& m_module;
  bool m_shown = false;
  bool m_candidateInProgress = false;
  CQtParamInstance m_params;
  unsigned m_slotCount = 0;
  CString m_slotNames[kMaxSlots];
  bool m_active[kMaxSlots] = {};
  int m_period[kMaxSlots];
  int m_countdown[kMaxSlots];
  int m_onlyMeasuredModes = 0;
  std::set<int> m_slotModes[kMaxSlots];
  // The archive options (store all data, history, format version ...) are
  // Optionen(), which the module reads at every archive.
  CComboBoxX m_formatCombo;
  CXListCtrl m_slotList;
  CString m_baseName = L"-XtraLearn";
  CString m_strategyText;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnApply();
  void OnHistory();
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  unsigned LearnStoreCount() const;
  CTobrekkLearnStore* LearnStore(unsigned slot) const;
  // The attack time of the store's default learn procedure, truncated;
  // false when the store has none.
  bool AttackTime(const CTobrekkLearnStore& store, int& number) const;
  // One extra archive entry of the slot's store appended to its file.
  bool WriteExtraArchive(unsigned slot, CTobrekkLearnStore& store, int number, const std::set<int>* modes);
  bool AppendEntry(CArchivAnhaengen& target, const CString& serial, const std::set<int>* modes);
  bool FillOwnValues(const CTobrekkLearnStore& store);
  void FillSlotList();
  void RefreshSlotRow(int row);
  void EnableHistoryControls();
  void EnableExport();
  void FitSlotColumns();
  bool DefaultEntryWriter(const CString& path, const wchar_t* type, const wchar_t* serial, const std::set<int>* modes,
                          std::uint64_t& entryStart);

  EntryWriter m_entryWriter;
  ExtraFileNamer m_extraFileNamer;
  ExportPathAsker m_exportPathAsker;
};
