// The interactive export of a data box: the file dialog with the workspace
// folder, the file of the chosen format, and the folder export that writes
// one file per box below a container.
#include <elsket/AtomicFile.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceSea.h>
#include <framework/MessageBox.h>
#include <gervanti/Progress.h>

#include <algorithm>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/LumetraExportFileDialog.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxAuswertung.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

namespace {

const wchar_t* ExportErweiterung(int format) {
  switch (format) {
  case ExportText: return L".txt";
  case ExportCsv:
  case ExportCsvAnsi: return L".csv";
  case ExportJson: return L".json";
  default: return L".htm";
  }
}

CString ExportFilter(int format) {
  switch (format) {
  case ExportText: return LoadDllString(IDS_DATENBOX_FILTER_TEXT);
  case ExportCsv:
  case ExportCsvAnsi: return LoadDllString(IDS_DATENBOX_FILTER_CSV);
  case ExportJson: return L"Json files (*.json) | *.json | All files (*.*) | *.* ||";
  default: return LoadDllString(IDS_DATENBOX_FILTER_HTML);
  }
}

// A folder with or without its trailing backslash is the same folder.
bool GleicherOrdner(CString a, CString b) {
  a.TrimRight(L"\\/");
  b.TrimRight(L"\\/");
  return a.CompareNoCase(b) == 0;
}

}  // namespace

void DatenExportPfadTeilen(const CString& path, CString& folder, CString& extension) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  const int dot = path.ReverseFind(L'.');
  // Only a dot inside the file-name part, after its first character.
  if (dot > slash + 1) {
    folder = path.Left(dot);
    extension = path.Mid(dot);
  } else {
    folder = path;
    extension.Empty();
  }
}

void CDatenBox::ExportDialog(CMessungReferenzSammlung* collection, bool skipDataCheck) {
  if (m_typ == 2 && m_subtyp == 16) {
    if (m_pModul)
      m_pModul->ListenExport(true);
    return;
  }
  int orientation = ExportSpalten;
  const int format = ExportFormatLesen(this, &orientation);
  CString path;
  PfadName(path);
  if (!skipDataCheck && AlleDatenLaden(this) <= 0) {
    AfxMessageBox(FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path), MB_OK);
    return;
  }
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  const CString project = m_pModul ? m_pModul->ProjectPath() : CString();
  CString workspace = L"C:\\Korvan\\";
  if (sea)
    sea->LookupFilename(lookup::read, L"WorkspaceFolder", workspace, project);
  CString name;
  Name(name);
  name.Trim();
  FileIO::sanitizeFileName(name);
  name += ExportErweiterung(format);
  CString chosen, finalFolder;
  bool asDefault = false;
  {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    const CString title = LoadDllString(IDS_EXPORT_DATEI);
    const CString filter = ExportFilter(format);
    CLumetraExportFileDialog dialog(false, title, name, workspace, filter, ExportErweiterung(format) + 1);
    if (dialog.DoModal() != IDOK)
      return;
    chosen = dialog.GetPathName();
    finalFolder = dialog.GetFinalFolder();
    asDefault = dialog.SetDefaultExportFolder();
  }
  if (asDefault && !GleicherOrdner(finalFolder, workspace)) {
    CString stored = finalFolder;
    if (stored.Right(1) != L"\\")
      stored += L"\\";
    if (sea)
      sea->LookupFilename(lookup::write, L"WorkspaceFolder", stored, project);
    if (m_pModul)
      m_pModul->SetProjectModified();
  }
  // A container is exported file by file into a folder of the chosen name.
  if ((m_typ == 2 && m_subtyp != 18 && m_subtyp != 19 && ContainerSubtyp() != 19) || (m_typ == 4 && m_subtyp == 0)) {
    MehrfachExport(chosen, format, orientation);
    return;
  }
  FileIO::CAtomicTextFile file(format == ExportCsvAnsi ? CUnicodeFile::CodePage1252 : CUnicodeFile::CodePageUtf8);
  bool written = false;
  if (file.Open(chosen, true)) {
    try {
      CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr;
      if (m_typ == 2 && m_subtyp == 18) {
        if (page && page->Messbericht())
          page->Messbericht()->Exportieren(file, format, orientation);
      } else if (m_typ == 5) {
        Exportieren(file, format, orientation);
      } else if (ContainerSubtyp() == 19) {
        if (collection) {
          CDatenBoxEzakewe::AlleExportieren(this, collection, file, format, orientation, m_exportGenauigkeit);
        } else {
          // Without measurements the file holds the head and the tail.
          CDatenBox::Exportieren(file, format, orientation);
          ExportAbschluss(file, format, 19, false);
        }
      } else {
        Exportieren(file, format, orientation);
      }
      written = file.Commit();
    } catch (CFileException* e) {
      e->Delete();
    }
    if (!written)
      file.Discard();
  }
  if (!written)
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, chosen), MB_ICONERROR);
}

int CDatenBox::MehrfachExport(const CString& chosen, int format, int orientation) {
  CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr;
  const CPalvornMFC pattern = page ? page->ArbeitsClavis() : CPalvornMFC::TheAsterisks();
  CObList boxes;
  if (HatAufbereiteteDaten(false) && m_schluessel.matchesPattern(pattern))
    boxes.AddTail(this);
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;)
    static_cast<CDatenBox*>(m_kinder.GetNext(pos))->BoxenMitDatenSammeln(boxes, true, &pattern);
  if (boxes.IsEmpty()) {
    CString path;
    PfadName(path);
    AfxMessageBox(FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path), MB_ICONINFORMATION);
    return 0;
  }
  CString folder, extension;
  DatenExportPfadTeilen(chosen, folder, extension);
  const DWORD attributes = GetFileAttributesW(folder);
  const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!isFolder && (attributes != INVALID_FILE_ATTRIBUTES || !CreateDirectoryW(folder, nullptr))) {
    CString message;
    message.Format(L"Could not create export directory '%s'", folder.GetString());
    AfxMessageBox(message, MB_ICONERROR);
    return 0;
  }
  CWaitCursor wait;
  CInterruptibleProgressBar bar;
  bar.Display();
  const int total = static_cast<int>(boxes.GetCount());
  CNumberProgress step(bar.Progress(), static_cast<float>(total));
  int written = 0;
  try {
    step.Info(LoadDllString(IDS_DATENBOX_EXCEL_EXPORT));
    step.SetProgress(0.0f);
    for (POSITION pos = boxes.GetHeadPosition(); pos;) {
      CDatenBox* box = static_cast<CDatenBox*>(boxes.GetNext(pos));
      CString name;
      box->Name(name);
      CDatenBox* parent = box->Eltern();
      if (parent && parent->Typ() != 2 && parent != this) {
        CString parentName;
        parent->ExportPfadName(parentName, this, L" ");
        CString joined;
        joined.Format(L"%s%s%s", parentName.GetString(), L" ", name.GetString());
        name = joined;
      }
      FileIO::sanitizeFileName(name);
      CString file;
      file.Format(L"%s\\%s%s", folder.GetString(), name.GetString(), extension.GetString());
      FileIO::CAtomicTextFile out(CUnicodeFile::CodePageUtf8);
      bool ok = false;
      if (out.Open(file, false)) {
        try {
          box->Exportieren(out, format, orientation);
          ok = out.Commit();
        } catch (CFileException* e) {
          e->Delete();
        }
        if (!ok)
          out.Discard();
      }
      if (!ok) {
        bar.Close();
        AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, file), MB_ICONERROR);
        return written;
      }
      ++written;
      step.SetProgress(static_cast<float>(written) / static_cast<float>(total));
    }
  } catch (CUserInterruption&) {
    // Files already written stay.
  }
  bar.Close();
  CString message;
  message.Format(LoadDllString(IDS_DATENBOX_EXPORT_FERTIG), written);
  AfxMessageBox(message, MB_ICONINFORMATION);
  return written;
}
