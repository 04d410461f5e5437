// The archive filer's filing: target names, gluing measurements, archives
// and files, moving files, the weekday files, the undo and the reports.
#include "varnholt/modules/GtrFiler.h"

#include <string>
#include <vector>

#include "FilerResource.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleWire.h"
#include "dovrane/DateTimeFormat.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "gervanti/FortschrittAnzeiger.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"

namespace {

const wchar_t kGtrFilerCannotOpen[] = L"Cannot open file '%1'!";
const wchar_t kGtrFilerNoMeasurements[] = L"File '%1'\ncontains no measurements.";
const wchar_t kGtrFilerNotDeleted[] =
    L"File %s cannot be deleted automatically.\nExit the Collector-Application and delete the file by hand. (If "
    L"appropriate restart the computer.)";
const wchar_t kGtrFilerDeleting[] = L"Deleting '%1'.";
// A weekday file this much older than the measurement is last week's.
constexpr __time64_t kGtrFilerWeek = 518400;

// The pattern with its "%1" replaced by the argument.
CString GtrFilerText1(const wchar_t* pattern, const CString& argument) {
  CString text = pattern;
  text.Replace(L"%1", argument);
  return text;
}

CString GtrFilerTextS(const wchar_t* pattern, const CString& argument) {
  CString text;
  text.Format(pattern, argument.GetString());
  return text;
}

bool GtrFilerFileSize(const CString& path, std::uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool GtrFilerFileExists(const CString& path) {
  std::uint64_t size = 0;
  return GtrFilerFileSize(path, size);
}

// Bench and type made safe for file names, and the calendar week.
struct GtrFilerNameParts {
  CString bench, type, week;
};

GtrFilerNameParts GtrFilerParts(const CString& pruefstand, const CString& typ, const CTime& zeit) {
  GtrFilerNameParts parts{pruefstand, typ, Kalender::KalenderwocheText(zeit)};
  FileIO::sanitizeFileName(parts.bench);
  FileIO::sanitizeFileName(parts.type);
  return parts;
}

// The file exception of a system error code met on the path.
CFileException GtrFilerException(DWORD error, const CString& path) {
  return CFileException(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error), path);
}

// A text longer than 33 characters as "..." and its last 30.
CString GtrFilerShortened(const CString& text) {
  return text.GetLength() > 33 ? L"..." + text.Right(30) : text;
}

}  // namespace

// ------------------------------------------------------------- names

CString CGtrFilerModuleDialog::ZielDateiNamenBilden(const CString& pruefstand, const CString& typ,
                                                    const CTime& zeit) {
  const GtrFilerNameParts parts = GtrFilerParts(pruefstand, typ, zeit);
  const CString& b = parts.bench;
  const CString& t = parts.type;
  const CString& w = parts.week;
  CString d;
  d.Format(L"%d-%3.3d", zeit.GetYear(), Kalender::TagImJahr(zeit));
  CString ordner;
  CString teil;
  switch (m_sortierung) {
    case NachWoche: teil = w; break;
    case NachTagMitWoche: ordner = w + L"\\"; teil = d; break;
    case Wochentage: teil = zeit.Format(L"%A"); break;
    case NachTyp: teil = t; break;
    case NachTypMitWoche: ordner = w + L"\\"; teil = t; break;
    case AllesInEineDatei: break;
    case NachTagTyp: ordner = w + L"\\"; teil = t + L"_" + d; break;
    case NachTagPruefstand: ordner = w + L"\\"; teil = b + L"_" + d; break;
    case NachTagTypPruefstand: ordner = w + L"\\"; teil = b + L"_" + t + L"_" + d; break;
    case NachTypWochenTagen: ordner = t + L"\\" + w + L"\\"; teil = d; break;
    default: teil = w; break;
  }
  CString ziel = m_zielVerzeichnis;
  FileIO::ensureLimitedPath(ziel);
  if (!ordner.IsEmpty())
    VerzeichnisAnlegen(ziel + ordner, false);
  return ziel + ordner + m_basisName + teil;
}

CString CGtrFilerModuleDialog::ZielVerzeichnisNamenBilden(const CString& pruefstand, const CString& typ,
                                                          const CTime& zeit) {
  const GtrFilerNameParts n = GtrFilerParts(pruefstand, typ, zeit);
  const CString y = zeit.Format(L"%Y-%m-%d");
  CString ordner;
  switch (m_sortierung) {
    case NachWoche: ordner = n.week; break;
    case NachTagMitWoche: ordner = y; break;
    case NachTyp: ordner = n.type + L"\\" + y; break;
    case NachTypMitWoche: ordner = n.week + L"\\" + n.type; break;
    case NachTagTyp: ordner = y + L"\\" + n.type; break;
    case NachTagPruefstand: ordner = y + L"\\" + n.bench; break;
    case NachTagTypPruefstand: ordner = y + L"\\" + n.type + L"\\" + n.bench; break;
    case NachTypWochenTagen: ordner = n.type + L"\\" + n.week + L"\\" + y; break;
    default: break;
  }
  CString pfad = m_zielVerzeichnis;
  FileIO::ensureLimitedPath(pfad);
  if (ordner.IsEmpty())
    return pfad;
  pfad += ordner;
  FileIO::sanitizeFilePath(pfad);
  FileIO::ensureLimitedPath(pfad);
  VerzeichnisAnlegen(pfad, true);
  return pfad;
}

// Creates every missing folder on the way to the one given.
bool CGtrFilerModuleDialog::VerzeichnisAnlegen(const CString& ordner, bool melden) {
  for (int at = 0; (at = ordner.Find(L'\\', at + 1)) > 0;) {
    const CString teil = ordner.Left(at);
    if (teil.GetLength() <= 2 && teil.Right(1) == L":")
      continue;
    const DWORD attributes = GetFileAttributesW(teil);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      continue;
    if (!CreateDirectoryW(teil, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      if (melden)
        PrWin::Output(PrWin::General, PrWin::Warning, L"Could not create directory %s\n", teil);
      return false;
    }
  }
  return true;
}

// ------------------------------------------------------------- reports

void CGtrFilerModuleDialog::FehlerMelden(const CFileException* fehler, const wchar_t* kontext) {
  wchar_t text[1000] = L"";
  if (fehler)
    fehler->GetErrorMessage(text, 1000);
  if (kontext && *kontext) {
    CString mit;
    mit.Format(L"%s: %s", kontext, text);
    FehlerMelden(mit);
  } else {
    FehlerMelden(text);
  }
}

void CGtrFilerModuleDialog::FehlerMelden(const wchar_t* text) {
  PrWin::Output(PrWin::General, m_popups ? PrWin::Error : PrWin::Plain, L"%s: %s\n", UserIfName(), CString(text));
}

// With verbose on: a report of what was done.
void CGtrFilerModuleDialog::Melden(const CString& text) {
  if (m_verbose)
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: %s\n", UserIfName(), text);
}

CString CGtrFilerModuleDialog::LesefehlerText(int code, const CString& quelle) const {
  return code == 1 ? CString(L"Extaktions-Datei nicht ge\x00F6" L"ffnet!") : quelle + L" Lesefehler!\n";
}

void CGtrFilerModuleDialog::DateinamenFuerDialog(const CString& quelle, const CString& ziel) {
  m_letzteDatei = GtrFilerShortened(quelle);
  m_geklebtNach = GtrFilerShortened(ziel);
  if (GetSafeHwnd()) {
    SetDlgItemText(IDC_GTRFILER_LAST_FILE, m_letzteDatei);
    SetDlgItemText(IDC_GTRFILER_GLUED_TO, m_geklebtNach);
  }
}

// ------------------------------------------------------------- the target

int CGtrFilerModuleDialog::OpenFileAndMoveToEnd(CArchivAnhaengen& datei, CString& pfad) {
  CString kandidat = pfad + L".rdt";
  if (!m_nurVerschieben) {
    std::uint64_t groesse = 0;
    for (int n = 1; GtrFilerFileSize(kandidat, groesse) &&
                    groesse / 1024 >= static_cast<std::uint64_t>(m_maxGroesse < 0 ? 0 : m_maxGroesse);
         ++n)
      kandidat.Format(L"%s_%d.rdt", pfad.GetString(), n);
  }
  pfad = kandidat;
  if (!datei.Oeffnen(pfad, m_nurVerschieben ? CArchivAnhaengen::Leeren : CArchivAnhaengen::Archiv)) {
    FehlerMelden(GtrFilerText1(kGtrFilerCannotOpen, pfad));
    return -1;
  }
  if (datei.Abgeschnitten() > 0)
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s: '%s': %I64u bytes of an unfinished append cut off.\n",
                  UserIfName(), pfad, datei.Abgeschnitten());
  return 0;
}

// ------------------------------------------------------------- gluing

bool CGtrFilerModuleDialog::DieseMessungKleben(CGtrExtraktor* reader, const CString& quelle,
                                               CKleberProtokoll* protokoll) {
  CGtrChunkStore* main = reader ? reader->MainChunk() : nullptr;
  if (!main)
    return false;
  const CTime zeit(main->Zeitpunkt());
  CString ziel;
  if (m_nurVerschieben)
    ziel = ZielVerzeichnisNamenBilden(main->Pruefstand(), main->TeilName(), zeit) +
           FileIO::stripFileName(quelle, 4);
  else
    ziel = ZielDateiNamenBilden(main->Pruefstand(), main->TeilName(), zeit);

  CArchivAnhaengen datei;
  if (OpenFileAndMoveToEnd(datei, ziel) < 0)
    return false;
  const std::uint64_t offset = datei.Ende();
  DateinamenFuerDialog(quelle, ziel);

  int count = 0;
  try {
    count = reader->InSpeicherKopieren(main->StartImFile(), &m_chunkPuffer, m_chunkKapazitaet);
  } catch (int code) {
    FehlerMelden(LesefehlerText(code, quelle));
    return false;
  } catch (CFileException* e) {
    FehlerMelden(e, quelle);
    e->Delete();
    return false;
  }
  if (count <= 0) {
    FehlerMelden(LesefehlerText(2, quelle));
    return false;
  }
  try {
    datei.Anhaengen(m_chunkPuffer, static_cast<UINT>(count));
  } catch (CFileException* e) {
    FehlerMelden(e, ziel);
    e->Delete();
    return false;
  }
  if (!datei.Festschreiben()) {
    const CFileException fehler = GtrFilerException(datei.Fehler(), ziel);
    FehlerMelden(&fehler, nullptr);
    return false;
  }
  datei.Schliessen();
  if (protokoll) {
    CString basis = m_zielVerzeichnis;
    FileIO::ensureLimitedPath(basis);
    const CString relativ = ziel.Left(basis.GetLength()).CompareNoCase(basis) == 0 ? ziel.Mid(basis.GetLength()) : ziel;
    *protokoll = CKleberProtokoll(basis, relativ, offset);
    protokoll->Laenge(static_cast<std::uint64_t>(count));
  }
  return true;
}

int CGtrFilerModuleDialog::EinArchivKleben(const CString& pfad) {
  CGtrExtraktor& leser = *m_leser;
  if (!leser.ArchivOeffnen(pfad)) {
    PrWin::Output(GtrFilerText1(kGtrFilerCannotOpen, pfad), PrWin::General, PrWin::Error);
    return 0;
  }
  leser.ArchivBesichtigen();
  if (leser.AnzahlEintraege() == 0) {
    PrWin::Output(GtrFilerText1(kGtrFilerNoMeasurements, pfad), PrWin::General, PrWin::Error);
    leser.ArchivSchliessen();
    return 0;
  }
  // Long archives show how far the copy is.
  std::unique_ptr<CFortschrittAnzeiger> fortschritt;
  HCURSOR cursor = nullptr;
  if (leser.AnzahlEintraege() > 5) {
    cursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    fortschritt = std::make_unique<CFortschrittAnzeiger>();
    fortschritt->BereichIst(static_cast<int>(leser.AnzahlEintraege()));
    fortschritt->Beschriftung(L"Copy data...");
    fortschritt->AufDenSchirm();
  }
  int geklebt = 0;
  for (POSITION at = leser.StartEintraege(); at;) {
    CGtrChunkInfo* eintrag = leser.NaechsterEintrag(at);
    if (CGtrChunkStore* main = leser.MainChunk())
      main->ResetContent();
    leser.KurvendatenSollenGelesenWerden(false, false, true);
    // Only the serial of the infos is needed.
    if (CGtrInfoStore* info = leser.InfoChunk())
      info->AllesAuslesen(0);
    if (leser.ChunkExtrahieren(eintrag) && DieseMessungKleben(&leser, pfad, nullptr)) {
      ++geklebt;
      if (fortschritt)
        ++*fortschritt;
    }
  }
  leser.ArchivSchliessen();
  fortschritt.reset();
  if (cursor)
    ::SetCursor(cursor);
  return geklebt;
}

int CGtrFilerModuleDialog::EineDateiKleben(const CString& pfad, bool quelleLoeschen) {
  CGtrExtraktor& leser = *m_leser;
  if (!leser.ArchivOeffnen(pfad)) {
    FehlerMelden(GtrFilerText1(kGtrFilerCannotOpen, pfad));
    return 0;
  }
  leser.ArchivBesichtigen();
  const CGtrChunkInfo* erster = leser.ErsterEintrag();
  if (!erster) {
    leser.ArchivSchliessen();
    FehlerMelden(GtrFilerText1(kGtrFilerNoMeasurements, pfad));
    return 0;
  }
  const CString pruefstand = erster->bench;
  const CString typ = erster->type;
  const CTime zeit(erster->time);
  leser.ArchivSchliessen();

  if (m_nurVerschieben) {
    CString ordner = ZielVerzeichnisNamenBilden(pruefstand, typ, zeit);
    CString ziel = m_zielVerzeichnis;
    FileIO::ensureLimitedPath(ziel);
    if (ordner == ziel)
      return 1;
    ziel = ordner + FileIO::getFileName(pfad);
    const bool ok = quelleLoeschen ? MoveFileW(pfad, ziel) != FALSE : CopyFileW(pfad, ziel, TRUE) != FALSE;
    if (ok) {
      DateinamenFuerDialog(pfad, ziel);
      CString text;
      text.Format(L"%s --> %s", pfad.GetString(), ordner.GetString());
      Melden(text);
    }
    return ok ? 1 : 0;
  }

  CString ziel = ZielDateiNamenBilden(pruefstand, typ, zeit);
  const CString identisch =
      L"Source and destination file are identical:\n%1\nNo copy operation will be performed.";
  if (ziel + L".rdt" == pfad) {
    FehlerMelden(GtrFilerText1(identisch, pfad));
    return 1;
  }
  if (m_sortierung == Wochentage)
    AltenWochentagLoeschen(zeit);

  CArchivAnhaengen datei;
  if (OpenFileAndMoveToEnd(datei, ziel) < 0)
    return -1;
  // A full target sends the glue on to a continuation, which may be the
  // source itself: it is never appended to itself.
  if (ziel == pfad) {
    datei.Schliessen();
    FehlerMelden(GtrFilerText1(identisch, pfad));
    return 1;
  }
  CFile quelle;
  CFileException fehler;
  if (!quelle.Open(pfad, CFile::modeRead | CFile::shareDenyWrite, &fehler)) {
    FehlerMelden(&fehler, nullptr);
    return 0;
  }
  try {
    datei.DateiAnhaengen(quelle);
  } catch (CFileException* e) {
    FehlerMelden(e, nullptr);
    e->Delete();
    return 0;
  }
  quelle.Close();
  if (!datei.Festschreiben()) {
    const CFileException flush = GtrFilerException(datei.Fehler(), ziel);
    FehlerMelden(&flush, nullptr);
    return 0;
  }
  datei.Schliessen();
  DateinamenFuerDialog(pfad, ziel);
  CString text;
  text.Format(L"%s --> %s", pfad.GetString(), ziel.GetString());
  Melden(text);
  if (quelleLoeschen && !DeleteFileW(pfad)) {
    FehlerMelden(GtrFilerTextS(kGtrFilerNotDeleted, pfad));
    return -1;
  }
  return 1;
}

int CGtrFilerModuleDialog::AltenWochentagLoeschen(const CTime& zeit) {
  CString stamm = m_zielVerzeichnis;
  FileIO::ensureLimitedPath(stamm);
  stamm += m_basisName + zeit.Format(L"%A");
  const CString datei = stamm + L".rdt";
  if (!GtrFilerFileExists(datei))
    return 1;
  // A file whose first measurement cannot be read is not dated, and so
  // never taken for last week's.
  CGtrChunkInfo erster;
  const bool gelesen = m_leser->ArchivOeffnen(datei, &erster);
  m_leser->ArchivSchliessen();
  if (!gelesen || zeit.GetTime() - erster.time < kGtrFilerWeek)
    return 1;
  if (m_popups) {
    if (Nachfrage(GtrFilerText1(L"OK to delete\n'%1'?", datei), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return 1;
  } else {
    Melden(GtrFilerText1(kGtrFilerDeleting, datei));
  }
  if (!DeleteFileW(datei)) {
    FehlerMelden(GtrFilerTextS(kGtrFilerNotDeleted, datei));
    return 0;
  }
  std::vector<CString> folgen;
  WIN32_FIND_DATAW gefunden;
  const CString ordner = FileIO::getFilePath(stamm);
  HANDLE suche = FindFirstFileW(stamm + L"_*.rdt", &gefunden);
  if (suche != INVALID_HANDLE_VALUE) {
    do {
      if (!(gefunden.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        folgen.push_back(ordner + gefunden.cFileName);
    } while (FindNextFileW(suche, &gefunden));
    FindClose(suche);
  }
  for (const CString& folge : folgen) {
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: %s\n", UserIfName(), GtrFilerText1(kGtrFilerDeleting, folge));
    if (!DeleteFileW(folge)) {
      FehlerMelden(GtrFilerTextS(kGtrFilerNotDeleted, folge));
      return 0;
    }
  }
  return 1;
}

// ------------------------------------------------------------- commands

long CGtrFilerModuleDialog::OnSpecialMode(std::uint32_t phase, const void* /*data*/, const wchar_t* /*text*/,
                                          const void* /*parameter*/) {
  if (phase == 1) {
    CModuleInputWire* wire = m_boundModule ? static_cast<CModuleInputWire*>(m_boundModule->SubModules().FindModule(
                                                 L"Input", RUNTIME_CLASS(CModuleInputWire), 0))
                                           : nullptr;
    if (wire)
      wire->Connect(this, &CGtrFilerModuleDialog::Datenverarbeitung, UserIfName(), nullptr);
  } else if (phase == 3) {
    Informieren(2);
  }
  return 0;
}

long CGtrFilerModuleDialog::Datenverarbeitung(std::uint32_t code, const void* /*data*/, const wchar_t* text,
                                              const void* /*parameter*/) {
  if (!m_aktiv || static_cast<int>(code) != m_schritt || !text || !*text)
    return 0;
  return EineDateiKleben(text, !m_quellenBehalten);
}

long CGtrFilerModuleDialog::DieseMessungKleben_CD(std::uint32_t /*code*/, const void* data, const wchar_t* /*text*/,
                                                  const void* /*parameter*/) {
  if (!m_aktiv) {
    if (m_verbose)
      PrWin::Output(PrWin::General, PrWin::Plain, L"%s: Messung nicht geklebt, da Modul ausgeschaltet.\n",
                    UserIfName());
    return 0;
  }
  const auto* auftrag = static_cast<const SDieseMessungKleben*>(data);
  if (!auftrag || !auftrag->reader || !auftrag->pfad || !*auftrag->pfad) {
    if (m_verbose)
      PrWin::Output(PrWin::General, PrWin::Plain, L"%s: Messung nicht geklebt, unzureichende Argumente.\n",
                    UserIfName());
    return 0;
  }
  return DieseMessungKleben(auftrag->reader, auftrag->pfad, auftrag->protokoll) ? 1 : 0;
}

long CGtrFilerModuleDialog::KlebevorgangRueckgaengig_CD(std::uint32_t /*code*/, const void* data,
                                                        const wchar_t* /*text*/, const void* /*parameter*/) {
  const auto* protokoll = static_cast<const CKleberProtokoll*>(data);
  if (!protokoll)
    return 0;
  const CString pfad = protokoll->ZielBasisPfad() + protokoll->ZieldateiRelativ();
  CArchivAnhaengen datei;
  const auto scheitern = [&]() {
    const CFileException fehler = GtrFilerException(datei.Fehler(), pfad);
    FehlerMelden(&fehler, GtrFilerTextS(L"Bereits geklebte Messung in Datei \"%s\" kann nicht wieder entklebt werden.",
                                        pfad));
    return 0L;
  };
  // The target is taken as it is: only the recorded glue is cut.
  if (!datei.Oeffnen(pfad, CArchivAnhaengen::Unbesehen))
    return scheitern();
  if (protokoll->Offset() + protokoll->Laenge() != datei.Ende()) {
    if (m_verbose)
      PrWin::Output(PrWin::General, PrWin::Plain,
                    L"%s: Bereits geklebte Messung in Datei \"%s\" kann nicht wieder entklebt werden, da sie nicht "
                    L"mehr die letzte Messung des Archivs ist.\n",
                    UserIfName(), pfad);
    return 0;
  }
  if (!datei.Abschneiden(protokoll->Offset()))
    return scheitern();
  datei.Schliessen();
  if (m_verbose)
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: Bereits geklebte Messung in Datei \"%s\" wurde entfernt.\n",
                  UserIfName(), pfad);
  return 1;
}

// ------------------------------------------------------------- parameters

void CGtrFilerModuleDialog::Informieren(int modus) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea || !m_boundModule)
    return;
  const lookup::mode mode = modus == 2 ? lookup::write : lookup::read;
  const CString name = Name();
  sea->LookupString(mode, name + L"-Basisname", m_basisName);
  sea->LookupFilename(mode, name + L"-Zielverzeichnis", m_zielVerzeichnis, CSeaBase::DefaultPath());
  int optionen[5] = {m_aktiv ? 1 : 0, m_sortierung, m_popups ? 1 : 0, m_nurVerschieben ? 1 : 0,
                     m_quellenBehalten ? 1 : 0};
  std::size_t count = 5;
  sea->LookupIntVector(mode, name + L"-Optionen", optionen, count);
  sea->LookupInt(mode, name + L"-MaxGroesse", m_maxGroesse);
  int schritt = modus == 2 ? m_schrittAnzeige : m_schritt;
  sea->LookupInt(mode, name + L"-ArchivePostProcessStep", schritt);
  if (modus == 2)
    return;
  m_aktiv = count > 0 && optionen[0] != 0;
  m_sortierung = count > 1 && optionen[1] >= 0 && optionen[1] <= NachTypWochenTagen ? optionen[1] : NachWoche;
  m_popups = count > 2 && optionen[2] != 0;
  m_nurVerschieben = count > 3 && optionen[3] != 0;
  m_quellenBehalten = count > 4 && optionen[4] != 0;
  if (m_maxGroesse < 0)
    m_maxGroesse = 0;
  if (m_maxGroesse > kMaxGroesseGrenze)
    m_maxGroesse = kMaxGroesseGrenze;
  m_schritt = schritt >= static_cast<int>(mcArchivePostProcessing::FirstStep) &&
                      schritt <= static_cast<int>(mcArchivePostProcessing::LastStep)
                  ? schritt
                  : 2;
  m_schrittAnzeige = m_schritt;
  if (m_zielVerzeichnis.IsEmpty())
    m_zielVerzeichnis = CSeaBase::DefaultPath();
  FileIO::ensureLimitedPath(m_zielVerzeichnis);
}
