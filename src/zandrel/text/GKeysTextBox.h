// The keys text box: a list of coloured keys, one line each, the legend of
// curve plots and the list of measurement keys the data page fills. A key's
// colour is fixed or an index into the layout colour table and is shown as
// coloured text, a coloured symbol or a coloured bar. Long lists fill
// several columns or scroll. With no keys it is a plain text box. The keys
// live in memory only; the display settings are kept with the layout.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

#include "zandrel/text/GTextBox.h"

class CGKeysTextPP;

// One key of the list.
struct ZANDREL_API CGTextKey {
  CString text;
  COLORREF colour = 0;
  // Negative: the fixed colour is used.
  int colourIndex = 0;
  // The caller that added the key; never dereferenced.
  void* userData = nullptr;
};

class ZANDREL_API CGKeysTextBox : public CGTextBox {
  DECLARE_DYNCREATE(CGKeysTextBox)

public:
  CGKeysTextBox();
  ~CGKeysTextBox() override;

  void Create(const CString& instanceName, CModule* parent) override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  std::size_t PrintCountPages() override;
  void PrintGotoPage(std::size_t page) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void OnSpecial(CPoint point) override;
  bool ExportDatenAlsHtmlVerfuegbar() override;
  bool ExportHtmlTo(const CString& path) override;
  void SetTextStr(CString text) override;
  void SetAlignment(unsigned int horizontal, unsigned int vertical) override;

  void AddColorIndexKey(CString text, int colourIndex, void* userData, bool refresh);
  void AddKey(CString text, COLORREF colour, void* userData, bool refresh);
  void AddKeysCompleted();
  void ClearKeys(void* userData);
  void SetKeysText(const CString& text, int firstColourIndex, void* userData);
  void CreateHeadline();
  int UeberschriftVerwenden(int use);
  void ErsteZeileAbsetzen(std::int64_t n) { m_separation = n; }
  void DisplayKeys() { Invalidate(0); }
  bool TextRollenKeys(int direction, std::int64_t n);
  void Informieren(int mode);

  // The colour a key is drawn in.
  COLORREF KeyColour(const CGTextKey& key) const;
  // The keys' text, each followed by CR LF.
  CString KeysText() const;

  unsigned int KeyCount() const { return m_count; }
  unsigned int Capacity() const { return m_capacity; }
  const CGTextKey& KeyAt(unsigned int i) const { return m_keys[i]; }
  unsigned int ColumnsInUse() const { return m_columnsInUse; }

  // Display settings.
  int MultiColumn() const { return m_multiColumn; }
  unsigned int MaxColumns() const { return m_maxColumns; }
  int ColumnLines() const { return m_columnLines; }
  float ColumnGap() const { return m_columnGap; }
  int Headline() const { return m_headline; }
  std::int64_t Separation() const { return m_separation; }
  int MarkerMode() const { return m_markerMode; }
  const CString& Symbol() const { return m_symbol; }
  void SetDisplay(int multiColumn, unsigned int maxColumns, int columnLines, float gap, int headline,
                  std::int64_t separation, int markerMode, const CString& symbol);
  CGKeysTextPP* KeysPage() const { return m_keysPage; }

protected:
  void MehrKeys();

private:
  void AppendKey(const CString& text, COLORREF colour, int colourIndex, void* userData);
  // The last first line that still fills the box.
  std::int64_t LastFirstLine() const;

  CGTextKey* m_keys;
  unsigned int m_capacity = 50;
  unsigned int m_count = 0;
  int m_multiColumn = 0;
  unsigned int m_maxColumns = 12;
  unsigned int m_columnsInUse = 1;
  int m_headline = 0;
  std::int64_t m_separation = 0;
  int m_markerMode = 0;
  CString m_symbol;
  int m_columnLines = 1;
  float m_columnGap = 0.2f;
  CGKeysTextPP* m_keysPage;
};
