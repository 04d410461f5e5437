// The editor of one measurement's additional information: change, add and
// delete name/value pairs of its info store, and choose whether the archive
// is changed in place or copied. Writing the archive is the opener's task.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CGtrInfoStore;

class ORVANEL_API CZusatzinfoEditDialog : public CDialog3d {
  DECLARE_DYNAMIC(CZusatzinfoEditDialog)
public:
  enum Modus : int { mdInPlace = 0, mdArchivKopie = 1 };

  explicit CZusatzinfoEditDialog(CWnd* parent = nullptr);

  // Blanks become "_", colons "-".
  static CString NeuerNameBereinigt(const CString& name);

  // Read by the opener after OK.
  bool m_modifiziert = false;
  // Set by the opener: only the archive copy is allowed.
  bool m_inPlaceVerboten = false;
  // Set by the opener, not owned.
  CGtrInfoStore* m_store = nullptr;
  CStringList m_geloeschteNamen;
  CString m_name;
  CString m_wert;
  int m_modus = mdInPlace;
  CString m_neuerName;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnZeileGeklickt(NMHDR* header, LRESULT* result);
  void OnZeileGeaendert(NMHDR* header, LRESULT* result);
  void OnWertGeaendert();
  void OnNeuerEintrag();
  void OnEintragLoeschen();
  void OnModus();
  void ZeileUebernehmen();
  void WerteZeigen();
  void InPlaceSperren();

  CListCtrl m_liste;
  CImageList m_bilder;
  // Set while the dialog writes the edits itself: that is no user's edit.
  bool m_zeigtWerte = false;
  // Once "in place" is disabled it stays so for the rest of the dialog.
  bool m_inPlaceGesperrt = false;

  DECLARE_MESSAGE_MAP()
};
