/*
 * Edits one Rapport line as twelve texts held in m_Texte. Laden fills them from a command, the
 * data exchange moves them to and from the controls, and Speichern builds the command again.
 * Between calls of UpdateData the texts and the controls may differ.
 */
#include "orvanel/rapport/RapportBefehlEditDialog.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/rapport/RapportBefehl.h"
#include "orvanel/rapport/RapportBefehlAssistent.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CRapportBefehlEditDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CRapportBefehlEditDialog, CDialog3d)
ON_BN_CLICKED(IDC_BEFEHL_ASSISTENT, OnAssistent)
END_MESSAGE_MAP()

namespace {

// The order is shared with BefehlTexte and with the argument order in Speichern: command,
// arguments 1 to 5, then six keys. A change has to be made in all three.
constexpr int kBefehlFeldIds[CRapportBefehlEditDialog::kAnzahl] = {
    IDC_BEFEHL_TEXT,     IDC_BEFEHL_ARG1,     IDC_BEFEHL_ARG2,       IDC_BEFEHL_ARG3,
    IDC_BEFEHL_ARG4,     IDC_BEFEHL_ARG5,     IDC_BEFEHL_MODE,       IDC_BEFEHL_CHANNEL,
    IDC_BEFEHL_LOCATION, IDC_BEFEHL_INSTRUMENT, IDC_BEFEHL_PARAMETER, IDC_BEFEHL_SENSOR,
};

// The line's texts as the dialog compares them: command text, effective
// arguments, effective keys.
void BefehlTexte(const CRapportBefehl& command, CString (&texts)[CRapportBefehlEditDialog::kAnzahl]) {
  texts[0] = command.m_Befehl;
  // Arguments are counted from 1, keys from 0, hence the different offsets.
  for (int i = 1; i <= 5; ++i)
    texts[i] = command.m_EffArgumente.Text(i);
  for (int i = 0; i < 6; ++i)
    texts[6 + i] = command.m_EffClavis.Text(i);
}

bool BefehlIstNull(const CString& text) { return text.GetLength() == 1 && text[0] == L'0'; }

}  // namespace

CRapportBefehlEditDialog::CRapportBefehlEditDialog(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_RAPPORT_BEFEHL, parent) {}

CRapportBefehlEditDialog::~CRapportBefehlEditDialog() = default;

void CRapportBefehlEditDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  for (int i = 0; i < kAnzahl; ++i)
    DDX_Text(pDX, kBefehlFeldIds[i], m_Texte[i]);
}

// Empty arguments 4 and 5 are shown as "0", the form Schreiben uses for them before a later field.
void CRapportBefehlEditDialog::Uebernehmen(const CRapportBefehl& command) {
  BefehlTexte(command, m_Texte);
  for (int i : {static_cast<int>(kArg4), static_cast<int>(kArg5)})
    if (m_Texte[i].IsEmpty())
      m_Texte[i] = L"0";
}

void CRapportBefehlEditDialog::Laden(const CRapportBefehl& command) { Uebernehmen(command); }

void CRapportBefehlEditDialog::Speichern(CRapportBefehl& command) const {
  // Undoes the "0" from Uebernehmen; a "0" typed by the user becomes empty too.
  CString arg4 = BefehlIstNull(m_Texte[kArg4]) ? CString() : m_Texte[kArg4];
  CString arg5 = BefehlIstNull(m_Texte[kArg5]) ? CString() : m_Texte[kArg5];
  // Setzen makes these texts both the written and the effective ones and classifies the line anew.
  command.Setzen(m_Texte[kBefehl], m_Texte[1], m_Texte[2], m_Texte[3], arg4, arg5, m_Texte[6], m_Texte[7],
                 m_Texte[8], m_Texte[9], m_Texte[10], m_Texte[11]);
}

// The "0" shown for an empty #4 or #5 counts as a change: confirming such
// a line rewrites it with the same content.
bool CRapportBefehlEditDialog::Unterscheidet(const CRapportBefehl& command) const {
  CString texts[kAnzahl];
  BefehlTexte(command, texts);
  for (int i = 0; i < kAnzahl; ++i)
    if (texts[i] != m_Texte[i])
      return true;
  return false;
}

void CRapportBefehlEditDialog::OnAssistent() {
  // Saves what was typed so far into m_Texte; if the assistant is cancelled, the edits stay.
  UpdateData(TRUE);
  CRapportBefehlAssistent assistant(this);
  assistant.LayoutWurzelSetzen(m_pLayoutWurzel);
  if (assistant.DoModal() != IDOK)
    return;
  // Replaces all twelve texts, including those the template leaves empty.
  Uebernehmen(assistant.Befehl());
  UpdateData(FALSE);
}
