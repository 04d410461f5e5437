// The dialog that edits the properties of one index entry, or those that
// several entries share: each property is taken over only while its check
// box is set.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "sivrane/Dialog3d.h"
#include "varnholt/format/ChunkInfo.h"

class VARNHOLT_API CGtrChunkInfoDialog : public CDialog3d {
public:
  explicit CGtrChunkInfoDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  bool HasChanges() const;
  // Copies into the entry only the properties whose check box is set.
  void ApplyChanges(CGtrChunkInfo* entry) const;

  // The kind of measurement shown at an index of the kind list, and back;
  // the separator line stands for kind 0.
  static int KindIndex(std::uint32_t kind);
  static std::uint32_t KindOfIndex(int index);

  // The edited entry.
  CGtrChunkInfo m_entry;
  // The apply flags of time, serial, type, base type, bench, result, kind.
  int m_applyTime = 0;
  int m_applySerial = 0;
  int m_applyType = 0;
  int m_applyBaseType = 0;
  int m_applyBench = 0;
  int m_applyResult = 0;
  int m_applyKind = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFlagClicked(UINT id);
  void EnableControls();
  DECLARE_MESSAGE_MAP()

private:
  CDateTimeCtrl m_datePicker;
  CDateTimeCtrl m_timePicker;
  CString m_serial;
  CString m_type;
  CString m_baseType;
  CString m_bench;
  int m_resultIndex = 2;
  int m_kindIndex = 0;
};
