// Fills a measurement collection in memory, without archives: each
// measurement with its time, serial number, type, bench and result, and as
// needed its database id, group, mark, focus and hidden state. For the
// tests of the pages and of the main program that work on a loaded list.
//
//   CMessungReferenzSammlung sammlung;
//   testsupport::CMessungSammlungBuilder(sammlung)
//       .Messung(kT0, L"S1", L"Gear", L"Bench1", 0).Gruppe(L"Gute").Markiert()
//       .Messung(kT0 + 60, L"S2", L"Gear", L"Bench1", 1).DatenbankId(42).Fokus();
#pragma once

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <stdexcept>

namespace testsupport {

class CMessungSammlungBuilder {
public:
  explicit CMessungSammlungBuilder(CMessungReferenzSammlung& sammlung) : m_sammlung(sammlung) {}

  // A new measurement; the following calls set its further properties.
  // result is the result code (0 good, 1 bad, ...), kind the measurement
  // kind, both as the archive stores them.
  CMessungSammlungBuilder& Messung(std::int64_t time, const wchar_t* serial, const wchar_t* type = L"Typ",
                                   const wchar_t* bench = L"Pruefstand", int result = 0, int kind = 0) {
    m_last = m_sammlung.NeueMessung();
    m_last->EigenschaftenSetzen(time, serial, type, L"", bench, L"");
    m_last->ErgebnisSetzen(result, kind, 0);
    return *this;
  }

  // The row of the measurement in a result database.
  CMessungSammlungBuilder& DatenbankId(int pkIdent, int database = 1) {
    Last().HerkunftSetzen(pkIdent, database, -1, 0);
    return *this;
  }

  // The archive and position it was read from, the archive entered by name.
  CMessungSammlungBuilder& Archiv(const wchar_t* name, std::uint64_t filePosition) {
    const int archiveId = m_sammlung.ArchivEintragen(name);
    Last().HerkunftSetzen(Last().PkIdent(), Last().WhichDatabase(), archiveId, filePosition);
    return *this;
  }

  // Puts it into the group of that name, made with the next free id when
  // the collection has none of that name yet.
  CMessungSammlungBuilder& Gruppe(const wchar_t* name) {
    CMessungGruppenInfo* group = m_sammlung.GruppeZu(CString(name));
    if (!group) {
      group = m_sammlung.GruppeAnlegen();
      group->NameSetzen(name);
    }
    Last().GruppeSetzen(group->Id());
    return *this;
  }

  CMessungSammlungBuilder& Markiert(bool on = true) {
    Last().Markieren(on);
    return *this;
  }

  CMessungSammlungBuilder& Verborgen(bool on = true) {
    Last().Verbergen(on);
    return *this;
  }

  // Makes it the collection's focus measurement.
  CMessungSammlungBuilder& Fokus() {
    m_sammlung.FokusMessungSetzen(&Last());
    return *this;
  }

  CMessungReferenz* Letzte() const { return m_last; }
  CMessungReferenzSammlung& Sammlung() const { return m_sammlung; }

private:
  CMessungReferenz& Last() const {
    if (!m_last)
      throw std::logic_error("CMessungSammlungBuilder: call Messung first");
    return *m_last;
  }

  CMessungReferenzSammlung& m_sammlung;
  CMessungReferenz* m_last = nullptr;
};

}  // namespace testsupport
