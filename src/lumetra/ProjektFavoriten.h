// The project favourites of this computer: titles with the base file of
// their project, kept in the program's registry section "Favoriten", the
// dialog that shows and edits them and switches to one, and the dialog that
// asks for the title and base file of one favourite.
#pragma once

#include <framework/framework.h>

class CProjektFavoritenSammlung {
public:
  CProjektFavoritenSammlung();
  virtual ~CProjektFavoritenSammlung();
  CProjektFavoritenSammlung(const CProjektFavoritenSammlung& other);
  CProjektFavoritenSammlung& operator=(const CProjektFavoritenSammlung& other);

  int Count() const { return static_cast<int>(m_map.GetCount()); }
  bool Contains(const CString& title) const;
  CString GetPath(const CString& title) const;
  bool ContainsPath(const CString& path) const;
  CString TitleOf(const CString& path) const;
  void Add(const CString& title, const CString& path);
  void Remove(const CString& title);
  void RemoveAll() { m_map.RemoveAll(); }
  // "title|path"; a text without "|", or beginning with it, is ignored.
  void AddEntry(const CString& registryText);

  // In the map's own order.
  POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
  void GetNext(POSITION& position, CString& title, CString& path) const {
    m_map.GetNextAssoc(position, title, path);
  }

private:
  CMapStringToString m_map;
};

class CProjektEigenschaftenDialog : public CDialogEx {
public:
  explicit CProjektEigenschaftenDialog(CWnd* parent = nullptr);

  void SetPath(const CString& path);

  CString m_startOrdner;
  const CProjektFavoritenSammlung* m_pSammlung = nullptr;
  bool m_titelPruefen = true;
  CString m_pfad;
  CString m_titel;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CProjektFavoritenDialog : public CDialogEx {
public:
  explicit CProjektFavoritenDialog(CWnd* parent = nullptr);
  ~CProjektFavoritenDialog() override;

  void SetCurrentProject(const CString& path);
  bool AskToAdd(const CString& path);

  bool ProjectChanged() const { return m_projektGewechselt; }
  const CString& CurrentPath() const { return m_aktuellerPfad; }
  const CString& CurrentTitle() const { return m_aktuellerTitel; }
  CProjektFavoritenSammlung& Sammlung() { return m_sammlung; }
  const CProjektFavoritenSammlung& Sammlung() const { return m_sammlung; }
  CListCtrl& Liste() { return m_liste; }

  // Opens the properties dialog (tests answer it in place of the user).
  using EigenschaftenFrage = INT_PTR (*)(CProjektEigenschaftenDialog& dialog);
  static void SetEigenschaftenFrage(EigenschaftenFrage question);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void ListeFuellen();
  CString AusgewaehlterTitel();
  void OnAdd();
  void OnEdit();
  void OnRemove();
  void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  static INT_PTR Fragen(CProjektEigenschaftenDialog& dialog);

  CProjektFavoritenSammlung m_sammlung;
  CString m_aktuellerPfad;
  CString m_aktuellerTitel;
  bool m_projektGewechselt = false;
  CListCtrl m_liste;
  CImageList m_bilder;
  DECLARE_MESSAGE_MAP()
};
