#include "lumetra/WaveFilenameSettings.h"

#include <elsket/FilePaths.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "resource.h"

namespace {

const wchar_t* const kWaveKey = L"OpenWavesInWWE";
const wchar_t* const kEditorVorgabe = L"C:\\Program Files\\Korvan\\WunekWavEditor\\";
const wchar_t* const kWaveVorgabe = L"D:\\Sound\\";

}  // namespace

CWaveFilenameSettings::CWaveFilenameSettings(CWnd* parent) : CDialogEx(IDD_WAVE_EINSTELLUNGEN, parent) {}

void CWaveFilenameSettings::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WAVE_EDITOR_ORDNER, m_editorEdit);
  DDX_Control(pDX, IDC_WAVE_ORDNER, m_waveEdit);
  DDX_Check(pDX, IDC_WAVE_IM_EDITOR, m_imEditorOeffnen);
  DDX_Text(pDX, IDC_WAVE_EDITOR_ORDNER, m_editorOrdner);
  DDX_Text(pDX, IDC_WAVE_ORDNER, m_waveOrdner);
}

BOOL CWaveFilenameSettings::OnInitDialog() {
  if (CResourceSea* sea = CSeaBase::ApplicationSea()) {
    m_imEditorOeffnen = sea->LookupGetBool(kWaveKey, 0, false) ? 1 : 0;
    m_editorOrdner = sea->LookupGetString(kWaveKey, 1, kEditorVorgabe);
    m_waveOrdner = sea->LookupGetString(kWaveKey, 2, kWaveVorgabe);
  }
  CDialogEx::OnInitDialog();
  // The resource compiler writes no dialog-init data: the folder mode is
  // set here.
  m_editorEdit.EnableFolderBrowseButton();
  m_waveEdit.EnableFolderBrowseButton();
  return TRUE;
}

void CWaveFilenameSettings::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (!m_editorOrdner.IsEmpty())
    FileIO::ensureLimitedPath(m_editorOrdner);
  if (!m_waveOrdner.IsEmpty())
    FileIO::ensureLimitedPath(m_waveOrdner);
  if (CResourceSea* sea = CSeaBase::ApplicationSea()) {
    sea->LookupSetBool(kWaveKey, m_imEditorOeffnen != 0, 0);
    sea->LookupSetString(kWaveKey, m_editorOrdner, 1);
    sea->LookupSetString(kWaveKey, m_waveOrdner, 2);
  }
  CDialogEx::OnOK();
}
