// One colour-mapped surface of a curve array in the unit cube: a vertex row
// per curve, drawn as triangle strips, line strips or points, optionally
// transparent, one display list per strip. It is also the page of its own
// settings ("Plotting" for the data, "Limit Surface" for the limit curves).
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/gl/GridVertex.h"

class CResourceSea;
class CSigCurveArray;
class IOglOwner;

class BELQORA_API COglSurface : public CPropertyPage {
  DECLARE_DYNAMIC(COglSurface)

public:
  enum Mode : int { SurfaceMode = 0, LinesMode = 1, PointsMode = 2 };
  // Names below this are left to others; the probe gives up above the last.
  static constexpr unsigned kFirstListName = 300;
  static constexpr unsigned kLastListName = 100000;
  static constexpr int kMaxStep = 15;

  // limitSurface: the page "Limit Surface" (dialog 142) with the step 9.
  explicit COglSurface(bool limitSurface = false);
  ~COglSurface() override;
  COglSurface(const COglSurface&) = delete;
  COglSurface& operator=(const COglSurface&) = delete;

  void SetOwner(IOglOwner* owner);
  IOglOwner* Owner() const { return m_owner; }
  void SetKeyPrefix(const CString& prefix) { m_keyPrefix = prefix; }
  const CString& KeyPrefix() const { return m_keyPrefix; }
  // 1 reads, 2 writes the four settings.
  void LookupParams(int mode);

  // 0 when the display-list names ran out.
  int SetData(CSigCurveArray* array);
  void BuildRow(int i);
  void CompileStrip(int k, int direct);
  void Render(int direct);
  void Draw(int direct);
  void MarkDirty();

  // ---- Values ----------------------------------------------------------------
  int Dirty() const { return m_dirty; }
  int RowCount() const { return m_rowCount; }
  int PointsPerRow() const { return m_pointsPerRow; }
  // Row i's vertices, or null when the slot is empty or missing.
  const CGridVertex* Row(int i) const;
  int FirstColumn() const { return m_firstColumn; }
  int EndColumn() const { return m_endColumn; }
  int FirstRow() const { return m_firstRow; }
  int LastRow() const { return m_lastRow; }
  // List name of strip k (0 when none was taken).
  unsigned ListName(int k) const;
  int ListNameCount() const { return m_listNameCount; }
  BYTE Alpha() const { return m_alpha; }

  int m_flat = 0;
  int m_surfaceMode = SurfaceMode;
  float m_transparency = 0.0f;
  int m_showNormals = 0;
  int m_step = 1;
  int m_colorMap = 0;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnShowWindow(BOOL show, UINT status);
  void OnModeOrStepChanged();
  void OnModified();
  DECLARE_MESSAGE_MAP()

private:
  void ReleaseData();
  void ComputeAlpha();
  CGridVertex* RowSlot(int i) const;
  void EmitStrip(int k);

  CObArray* m_rows = nullptr;
  int m_pointsPerRow = 0;
  int m_rowCount = 0;
  int m_firstColumn = 0;
  int m_endColumn = 0;
  int m_firstRow = 0;
  int m_lastRow = 0;
  unsigned* m_listNames = nullptr;
  int m_listNameCount = 0;  // names taken (a failed SetData stops early)
  float m_scaleX = 0.0f;
  float m_scaleY = 0.0f;
  float m_scaleZ = 0.0f;
  int m_colorMapCount = 0;
  CString m_keyPrefix;
  int m_dirty = 0;
  CSigCurveArray* m_array = nullptr;
  CComboBox m_colorMapCombo;
  CResourceSea* m_sea = nullptr;
  IOglOwner* m_owner = nullptr;
  BYTE m_alpha = 255;
  bool m_limitSurface = false;
  bool m_compileSuppressed = false;
  // Set while the page fills its controls: their change notices are no edits.
  bool m_filling = false;
};
