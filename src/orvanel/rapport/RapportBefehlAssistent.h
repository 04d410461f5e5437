// The command assistant of the Rapport editor: a catalogue of commonly used
// Rapport lines in the user's default language (German or English); the
// chosen entry, with the layout and graphic module picked for it, becomes a
// prepared command line that the command dialog copies.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

#include <array>
#include <cstdint>

#include "orvanel/rapport/RapportBefehl.h"

class CModule;

class ORVANEL_API CRapportBefehlAssistent : public CDialog3d {
  DECLARE_DYNAMIC(CRapportBefehlAssistent)
public:
  // The entries in the order of the list; the number is the item data.
  static constexpr std::array<int, 18> kEintraege = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100};

  explicit CRapportBefehlAssistent(CWnd* parent = nullptr);
  ~CRapportBefehlAssistent() override;

  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  CModule* LayoutWurzel() const { return m_pLayoutWurzel; }

  // The text and the picture (in bitmap 171) of a catalogue entry.
  static const wchar_t* EintragText(int entry, bool german);
  static int EintragBild(int entry);
  // The German form follows the primary language of the user's default
  // language, not the interface language of the project.
  static bool Deutsch();
  // Fills the command from the entry's template. An empty layout name
  // becomes the default one, which is kept; an empty module name stands
  // for the default text box or plot name.
  static void VorlageSetzen(int entry, bool german, CString& layout, const CString& module, CRapportBefehl& command);
  // The entries that work on a graphic module and ask when none is chosen.
  static bool BrauchtGrafikmodul(int entry);
  // The graphic kind filter of the box the choice of a module is made for.
  static std::uint32_t GrafikFilter(int entry);

  // The template of the entry with the names chosen so far.
  void VorlageVorbereiten(int entry);
  const CRapportBefehl& Befehl() const { return m_befehl; }
  const CString& LayoutName() const { return m_layout; }
  const CString& ModulName() const { return m_modul; }
  // What field 1536 shows: layout " / " module, empty until one is chosen.
  const CString& Auswahl() const { return m_auswahl; }
  // The entry of the selected item, -1 without one.
  int GewaehlterEintrag() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnWaehlen();
  void OnDoppelklick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void KatalogFuellen();

  CRapportBefehl m_befehl;
  CString m_layout;
  CString m_modul;
  CString m_auswahl;  // field 1536: layout " / " module
  CModule* m_pLayoutWurzel = nullptr;
  CListCtrl m_liste;
  CImageList m_bilder;
  CBitmap m_bitmap;
};
