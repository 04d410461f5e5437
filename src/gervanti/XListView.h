// A list pane: the system's list control below a line of information text,
// whose background shows a result colour, with an optional button to its
// right. Cell events and double clicks go first to a virtual hook, then to
// the function object of their kind.
#pragma once

#include <framework/framework.h>
#include <sivrane/XListCtrl.h>

#include <functional>

class CStandaloneFrameUser;

class GERVANTI_API CXListView : public CView {
  DECLARE_DYNCREATE(CXListView)
public:
  static constexpr UINT kTextFeldId = 1324;
  static constexpr UINT kButtonId = 1325;
  static constexpr UINT kListeId = 1326;
  // Kinds of cell events, as OnListFieldEvent receives them.
  enum Ereignis { Doppelklick = 0, Checkbox = 1, Combobox = 2, Edit = 3, Hyperlink = 4 };

  using ZellHandler = std::function<void(int row, int column)>;

  CXListView();
  ~CXListView() override;

  CXListCtrl& GetListCtrl() { return m_liste; }
  void BenutzerAnbinden(CStandaloneFrameUser* user) { m_benutzer = user; }

  void SetInfoText(const wchar_t* text);
  void SetButtonText(const wchar_t* text);
  // Result colour index 0 to 6; larger values show 6.
  void SetTextFieldColor(unsigned index);
  unsigned TextFieldColor() const { return m_farbIndex; }
  void SetTextFieldFont(CFont* font);
  void SetTextFieldHeight(int height);
  int TextFieldHeight() const { return m_textFeldHoehe; }
  void RemoveButton(bool remove);
  void SetAutosizeColumns(bool autosize);

  ZellHandler DoppelklickHandler;
  ZellHandler CheckboxHandler;
  ZellHandler ComboboxHandler;
  ZellHandler EditHandler;
  ZellHandler HyperlinkHandler;

  void OnDraw(CDC* pDC) override;

protected:
  // Asked first for every event; true keeps the function object from being called.
  virtual bool OnListFieldEvent(int row, int column, int kind);

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnButton();
  LRESULT OnDoppelklick(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckbox(WPARAM wParam, LPARAM lParam);
  LRESULT OnCombobox(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditEnde(WPARAM wParam, LPARAM lParam);
  LRESULT OnHyperlink(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  void Anordnen();
  void Zellereignis(int row, int column, int kind, const ZellHandler& handler);

  CXListCtrl m_liste;
  CStatic m_textFeld;
  CMFCButton m_button;
  bool m_buttonZeigen = true;
  unsigned m_farbIndex = 0;
  int m_textFeldHoehe = 22;
  int m_buttonBreite = 80;
  bool m_autosize = false;
  CBrush m_pinsel[7];
  CStandaloneFrameUser* m_benutzer = nullptr;
};
