/*
 * Turns a chosen source box into an extraction box, with the dialog supplying only the kind and
 * the order marks. QuelleSetzen has to come first, since Extrahieren returns null without a
 * source, while CodeSetzen can preset both choices. OnOK moves the controls into the members and
 * then runs Extrahieren, which reads nothing but members and so also works without the dialog
 * being shown.
 */
#include "orvanel/data/DatenExtrakionsAssistent.h"

#include <varnholt/index/DatenReferenz.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/data/DatenBoxExtraktion.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenExtrakionsAssistent, CDialog3d)

CDatenExtrakionsAssistent::CDatenExtrakionsAssistent(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_EXTRAKTION_ERSTELLEN, parent) {}

CDatenExtrakionsAssistent::~CDatenExtrakionsAssistent() = default;

void CDatenExtrakionsAssistent::QuelleSetzen(CDatenBox* box) {
  m_pQuelle = box;
  m_titel.Empty();
  if (box)
    box->PfadName(m_titel);
}

void CDatenExtrakionsAssistent::CodeSetzen(int code) {
  // Code 1002 gives kind 2 with order marks, code 2 the same kind without.
  m_art = code % 1000;
  m_ordnungsmarken = code >= 1000 ? 1 : 0;
}

void CDatenExtrakionsAssistent::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Text(dx, IDC_EXTRAKTION_QUELLE, m_titel);
  DDX_Radio(dx, IDC_EXTRAKTION_WERTE, m_art);
  DDX_Check(dx, IDC_EXTRAKTION_ORDNUNGSMARKEN, m_ordnungsmarken);
}

void CDatenExtrakionsAssistent::OnOK() {
  // UpdateData runs DoDataExchange, so the members hold the user's choices before Extrahieren
  // reads them; on failure the dialog stays open.
  if (!UpdateData(TRUE))
    return;
  Extrahieren();
  CDialog3d::OnOK();
}

CDatenBoxExtraktModeKurven* CDatenExtrakionsAssistent::Extrahieren() {
  if (!m_pQuelle || m_pQuelle->Typ() != 4)
    return nullptr;
  CDatenBoxWurzel* root = m_pQuelle->Wurzel();
  if (!root)
    return nullptr;
  const CPalvornMFC& key = m_pQuelle->Schluessel();

  CPalvornMFC pattern;
  // Only the first key field is a wildcard; the other five must still be those of the source.
  pattern.Assign(L"*", key.Channel(), key.Location(), key.Instrument(), key.Parameter(), key.Sensor());
  CObList sources(10);
  root->BoxenSammeln(sources, m_pQuelle->Typ(), m_pQuelle->Subtyp(), true, &pattern);

  const CString modeText = LoadDllString(IDS_EXTRAKTION_MODE_UEBERSICHT);
  CPalvornMFC extractionKey;
  extractionKey.Assign(modeText, key.Channel(), key.Location(), key.Instrument(), key.Parameter(), key.Sensor());
  CDatenBox* container = root->BoxZuTyp(2, 24);
  if (!container)
    return nullptr;
  // No box and a box of another class both end as null, and a new one is made.
  auto* box = dynamic_cast<CDatenBoxExtraktModeKurven*>(
      container->BoxZuClavis(extractionKey, L"", 7, m_pQuelle->Subtyp()));
  if (!box) {
    box = new CDatenBoxExtraktModeKurven;
    box->Init(7, m_pQuelle->Subtyp());
    CString name;
    name.Format(L"%s %s, %s", static_cast<const wchar_t*>(modeText), static_cast<const wchar_t*>(key.Location()),
                static_cast<const wchar_t*>(key.Channel()));
    box->NameSetzen(name);
    box->SchluesselSetzen(extractionKey);
    if (CDatenReferenzBox* references = root->DatenReferenzBox())
      box->DatenReferenzBoxZuordnen(references->DieMRefSammlung(), true);
    container->KindEinfuegen(box);
    root->BoxAnmelden(box);
  }
  // Reached by found and new boxes alike, so repeating an extraction refreshes the existing box.
  box->QuellenSetzen(sources);
  box->ExtraktionsArtSetzen(m_art);
  box->OrdnungsmarkenSetzen(m_ordnungsmarken == 1);
  root->BaumNeuAufbauen();
  return box;
}
