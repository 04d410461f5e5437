// Rapports run against the real data page: the definitions, conditions and
// automatic parameters read the boxes of a tree read from a byte-built
// archive (single values, additional infos, the results of the modes).
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <orvanel/data/GtrArLuDaten.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenz.h>

#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "RapportLaufHelpers.h"
#include "support/ArchiveFixture.h"
#include "support/MessungSammlungBuilder.h"

namespace rapportdatentest {

using archivefixture::Bytes;
using orvaneltest::CDialogRunner;
using rapporttest::CSkriptSeiten;
using rapporttest::Zeile;

constexpr int kErsteAuswahl = 1342;

archivefixture::BaseNames Namen() {
  archivefixture::BaseNames names;
  names.tables[0] = {{1, "M1"}, {2, "M2"}};
  names.tables[1] = {{1, "I1"}};
  names.tables[2] = {{1, "C1"}};
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

// Measurement n with the infos and data chunks given.
Bytes Messung(int n, const std::vector<std::pair<std::string, std::string>>& infos, std::vector<Bytes> data) {
  std::vector<std::pair<std::string, std::string>> all{{"{SoftwareVersion}", "7.1"}};
  all.insert(all.end(), infos.begin(), infos.end());
  data.insert(data.begin(), archivefixture::InfoStoreWith("S" + std::to_string(n), all));
  return archivefixture::MeasurementNames(archivefixture::T(n), Namen(), data);
}

// Single values of M1 / L1 (C1,S1) / I1 / P1 (value 1.5, limit 2,
// position 100, unit dB) and of M2: the results of modes without single
// values are not read.
Bytes Einzelwerte() {
  archivefixture::SingleValueEntry entry;
  for (std::int32_t& id : entry.ids)
    id = 1;
  archivefixture::SingleValueEntry second = entry;
  second.ids[0] = 2;
  second.value = 7.0f;
  return archivefixture::SingleValuesOf({entry, second});
}

class RapportDatenTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }

  // The measurements written as one archive and read into the module's
  // data page, as loading them does.
  void Einlesen(const std::vector<Bytes>& measurements) {
    Bytes bytes;
    std::vector<std::size_t> positions;
    for (const Bytes& m : measurements) {
      positions.push_back(bytes.size());
      bytes.insert(bytes.end(), m.begin(), m.end());
    }
    const std::wstring path = ordner / L"Inhalt.rdt";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
    CGtrExtraktor* reader = root->Extraktor();
    ASSERT_TRUE(reader->ArchivOeffnen(path.c_str()));
    testsupport::CMessungSammlungBuilder builder(root->Messungen());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::wstring serial = L"S" + std::to_wstring(i + 1);
      builder.Messung(1700000000 + 60LL * static_cast<long long>(i), serial.c_str()).Archiv(path.c_str(), positions[i]);
      messungen.push_back(builder.Letzte());
      EXPECT_EQ(root->DatenSeite()->DatenInhaltEinlesen(builder.Letzte(), path.c_str(), nullptr), 1);
    }
    reader->ArchivSchliessen();
  }

  // The module with its sheet open on the Rapport page.
  CGtrArLuRapport& Seite() {
    root->DialogZeigen();
    Pumpen();
    root->Sheet()->SetActivePage(root->RapportSeite());
    Pumpen();
    return *root->RapportSeite();
  }
  CRapport& Neu(CGtrArLuRapport& page, const std::vector<Zeile>& lines) {
    CRapport* r = page.Speicher().m_Liste.NeuerRapport(L"R");
    r->m_Wurzel = root.get();
    rapporttest::Zeilen(*r, lines);
    page.RapportAuswaehlen(L"R");
    return *r;
  }
  // The first argument of every page command of that text, in order.
  static std::vector<std::wstring> Gesendet(const CSkriptSeiten& pages, const wchar_t* command) {
    std::vector<std::wstring> out;
    for (std::size_t i = 0; i < pages.sent.size(); ++i)
      if (pages.sent[i] == command)
        out.emplace_back(pages.arguments[i].m_Arg1.GetString());
    return out;
  }

  testsupport::TempFolder ordner;
  std::vector<CMessungReferenz*> messungen;
};

TEST_F(RapportDatenTest, DefinitionsReadTheSingleValueTheInfosAndTheModeResults) {
  Anlegen();
  Einlesen({Messung(1, {{"Werk", "Ost"}}, {Einzelwerte(), archivefixture::CurrentReports()}),
            Messung(2, {{"Werk", "Ost"}}, {archivefixture::CurrentReports()})});
  CGtrArLuRapport& page = Seite();
  // Value, limit part, position and unit of the single value of M1; an
  // info of both measurements; the results of the modes of the first
  // measurement (M1 holds the report's defect); keys and names no box has.
  Neu(page, {{L"Def:Var", L"[wert]", L"", L"%.2f", L"5", L"25", L"M1", L"C1", L"L1"},
             {L"Def:Var", L"[grenzwert]", L"", L"", L"5", L"26", L"M1"},
             {L"Def:Var", L"[pos]", L"", L"", L"5", L"27", L"M1"},
             {L"Def:Var", L"[einheit]", L"", L"", L"5", L"28", L"M1"},
             {L"Def:Var", L"[werk]", L"Werk", L"", L"3", L"6"},
             {L"Def:Var", L"[fehlt]", L"", L"ohne", L"5", L"25", L"XX"},
             {L"Def:Var", L"[keinwerk]", L"Ort", L"irgendwo", L"3", L"6"},
             {L"Def:EvalResult", L"[m1]", L"M1"},
             {L"Def:EvalResult", L"[m2]", L"M2"},
             {L"Def:EvalResult", L"[mx]", L"MX"},
             {L"Probe:Werte", L"[wert]|[grenzwert]|[pos]|[einheit]|[werk]|[fehlt]|[keinwerk]|[m1]|[m2]|[mx]"},
             {L"Wenn:BewertungIO", L"M2"},
             {L"Probe:M2", L"gut"},
             {L"Wenn:BewertungIO", L"M1"},
             {L"Probe:M1", L"gut"}});
  CSkriptSeiten pages(dispatcher);

  EXPECT_TRUE(page.RapportAusfuehren(false, true, 0));

  // The parts read the values of their single value: the limit part gives
  // the value as well, only the position part the second one.
  EXPECT_EQ(Gesendet(pages, L"Probe:Werte"),
            (std::vector<std::wstring>{L"1.50|1.5|100|dB|Ost|ohne|irgendwo|0|1|2"}));
  EXPECT_EQ(Gesendet(pages, L"Probe:M2"), (std::vector<std::wstring>{L"gut"}));
  EXPECT_TRUE(Gesendet(pages, L"Probe:M1").empty()) << "M1 holds the report's defect";
}

TEST_F(RapportDatenTest, AnInfoThatDiffersIsDefinedAsStarsAndOffersEveryValueAsAutomaticParameter) {
  Anlegen();
  Einlesen({Messung(1, {{"Kunde", "Nord"}}, {}), Messung(2, {{"Kunde", "Sued"}}, {}),
            Messung(3, {{"Kunde", "Nord"}}, {})});
  CGtrArLuRapport& page = Seite();
  Neu(page, {{L"Def:Auto", L"Kunde", L"Customer", L"", L"3", L"6"},
             {L"Def:Var", L"[alle]", L"Kunde", L"", L"3", L"6"},
             {L"Probe:Kunde", L"[Kunde]|[alle]"}});
  CSkriptSeiten pages(dispatcher);
  std::vector<std::wstring> angeboten;
  CDialogRunner runner;
  runner.Then([&angeboten](HWND dialog) {
    HWND box = GetDlgItem(dialog, kErsteAuswahl);
    for (int i = 0; i < static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0)); ++i) {
      wchar_t text[32] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      angeboten.emplace_back(text);
    }
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    uitest::PressButton(dialog, IDOK);
  });

  EXPECT_TRUE(page.RapportAusfuehren(false, true, 0));

  EXPECT_TRUE(runner.AllAnswered());
  // Each value once, in the order of the measurements.
  EXPECT_EQ(angeboten, (std::vector<std::wstring>{L"Nord", L"Sued"}));
  EXPECT_EQ(Gesendet(pages, L"Probe:Kunde"), (std::vector<std::wstring>{L"Sued|***"}));
}

TEST_F(RapportDatenTest, AHiddenMeasurementGivesNoValue) {
  Anlegen();
  Einlesen({Messung(1, {{"Kunde", "Nord"}}, {}), Messung(2, {{"Kunde", "Sued"}}, {})});
  messungen[1]->Verbergen(true);
  CGtrArLuRapport& page = Seite();
  Neu(page, {{L"Def:Auto", L"Kunde", L"Customer", L"", L"3", L"6"}, {L"Probe:Kunde", L"[Kunde]"}});
  CSkriptSeiten pages(dispatcher);

  EXPECT_TRUE(page.RapportAusfuehren(false, true, 0));

  // One value left: no dialog, the run takes it.
  EXPECT_EQ(Gesendet(pages, L"Probe:Kunde"), (std::vector<std::wstring>{L"Nord"}));
}

}  // namespace rapportdatentest
