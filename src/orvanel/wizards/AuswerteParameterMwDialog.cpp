/*
 * Edits factor and offset between two accesses to the sea: the constructor reads them into the
 * members, the data exchange moves them to and from the controls, and OnOK writes them back. The
 * colour numbers pass through the controls only.
 */
#include "orvanel/wizards/AuswerteParameterMwDialog.h"

#include <fannulo/SeaBase.h>

#include "orvanel/OrvanelModule.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CAuswerteParameterMwDialog, CDialog3d)

CAuswerteParameterMwDialog::CAuswerteParameterMwDialog(CWnd* parent, CResourceSea* sea)
    : CDialog3d(OrvanelDLL, IDD_AUSW_MW_STDABW, parent), m_pSea(sea ? sea : CSeaBase::ApplicationSea()) {
  // Starts with the structure's defaults, so a missing entry shows factor 2 and offset 0.
  AuswParameterSpeicher::MwParameter parameters;
  AuswParameterSpeicher::MwParameterLesen(m_pSea, parameters);
  m_faktor = parameters.faktor;
  m_offset = parameters.offset;
}

CAuswerteParameterMwDialog::~CAuswerteParameterMwDialog() = default;

void CAuswerteParameterMwDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_MW_SPIN_MW, m_spinMw);
  DDX_Control(dx, IDC_MW_SPIN_SA, m_spinSa);
  DDX_Text(dx, IDC_MW_FAKTOR, m_faktor);
  DDX_Text(dx, IDC_MW_OFFSET, m_offset);
  DDX_Text(dx, IDC_MW_FARBE_MW, m_farbeMw);
  DDX_Text(dx, IDC_MW_FARBE_SA, m_farbeSa);
}

BOOL CAuswerteParameterMwDialog::OnInitDialog() {
  // The base call runs the data exchange that attaches the spin controls; their ranges can be set
  // only after it.
  CDialog3d::OnInitDialog();
  m_spinMw.SetRange32(0, 100);
  m_spinSa.SetRange32(0, 100);
  return TRUE;
}

void CAuswerteParameterMwDialog::OnOK() {
  // UpdateData fails on text that is no number; the dialog then stays open and nothing is stored.
  if (!UpdateData(TRUE))
    return;
  AuswParameterSpeicher::MwParameter parameters;
  parameters.faktor = m_faktor;
  parameters.offset = m_offset;
  AuswParameterSpeicher::MwParameterSchreiben(m_pSea, parameters);
  EndDialog(IDOK);
}
