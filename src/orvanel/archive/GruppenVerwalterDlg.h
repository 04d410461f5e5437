// The group manager: a small modeless window with the group operations of
// the groups page, for managing groups while the sheet is closed. So far the
// dialog on its template with its settings, colour table and the operations
// the module calls; its list and commands come with the group-manager issue.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CGtrArchivLumetra;
class CMessungGruppenInfo;
class CResourceSea;

class ORVANEL_API CGruppenVerwalterDlg : public CDialog3d {
  DECLARE_DYNAMIC(CGruppenVerwalterDlg)
public:
  static constexpr unsigned kMaxFarben = 100;

  explicit CGruppenVerwalterDlg(CWnd* parent = nullptr);
  ~CGruppenVerwalterDlg() override;

  void ModulAnbinden(CGtrArchivLumetra* module) { m_pModul = module; }
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  void FarbtabelleLesen(CResourceSea* sea);

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool Sichtbar() const;
  void Zeigen(bool show);
  // The two refreshes: the rows only, or the whole list.
  void ZeilenAktualisieren();
  void ListeAktualisieren();
  CMessungGruppenInfo* GruppeFuerMarkierteMessungen();
  CMessungGruppenInfo* NeueGruppe();
  COLORREF Farbe(int index) const { return index >= 0 && index < static_cast<int>(kMaxFarben) ? m_farben[index] : 0; }
  unsigned FarbAnzahl() const { return m_farbAnzahl; }

protected:
  void OnOK() override;
  void OnCancel() override;

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  bool m_modified = false;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
};
