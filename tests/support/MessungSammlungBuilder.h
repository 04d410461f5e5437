// Fills a measurement collection in memory, without archives: each
// measurement with its time, serial number, type, bench and result, and as
// needed its database id, group, mark, focus and hidden state. For the
// tests of the pages and of the main program that work on a loaded list.
// Data-reference boxes are added with their kind, data kind and key texts
// (optionally with the ids the texts get), and their values or texts go to
// the collection's measurements in order.
//
//   CMessungReferenzSammlung sammlung;
//   testsupport::CMessungSammlungBuilder(sammlung)
//       .Messung(kT0, L"S1", L"Gear", L"Bench1", 0).Gruppe(L"Gute").Markiert()
//       .Messung(kT0 + 60, L"S2", L"Gear", L"Bench1", 1).DatenbankId(42).Fokus();
//   builder.Box(2, 3, {L"M1", L"I", L"C1", L"L1", L"P", L"S1"}).Einheit(L"Nm").Wert(-3).Wert(-1);
#pragma once

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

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

  // The six key texts of a box in the key's order (mode, instrument,
  // channel, location, parameter, sensor); an empty text leaves the element
  // -1. An id other than -1 is the id the text gets in the collection's
  // name table (a text the table knows keeps its id).
  struct SchluesselText {
    const wchar_t* text = L"";
    int id = -1;
    SchluesselText(const wchar_t* t = L"") : text(t) {}
    SchluesselText(const wchar_t* t, int i) : text(t), id(i) {}
  };

  // A new data-reference box (or the known one of that kind and key); the
  // following calls set its properties and fill it.
  CMessungSammlungBuilder& Box(int boxKind, int dataKind, std::initializer_list<SchluesselText> key,
                               const wchar_t* identName = nullptr) {
    if (key.size() != Clavis::KeySize)
      throw std::logic_error("CMessungSammlungBuilder: a key has six texts");
    CClavis clavis;
    int k = 0;
    for (const SchluesselText& element : key) {
      const auto order = static_cast<Clavis::qOrder>(k++);
      if (element.text && *element.text)
        clavis[order] = m_sammlung.NamenEintragenClavis(order, CString(element.text), element.id);
    }
    m_box = m_sammlung.DRefBoxenContainer().LiefereBox(boxKind, dataKind, clavis, identName);
    if (identName)
      m_box->IdentSetzen(identName);
    m_next = 0;
    return *this;
  }

  // An information box for additional information (info kind above 0).
  CMessungSammlungBuilder& InfoTyp(int infoKind) {
    LastBox().InfoTypSetzen(infoKind);
    return *this;
  }

  CMessungSammlungBuilder& Einheit(const wchar_t* unit) {
    LastBox().Einheit().set(unit);
    return *this;
  }

  // A reference of the box for the next measurement of the collection (in
  // the collection's order), with its value and limit.
  CMessungSammlungBuilder& Wert(float value, float limit = 0) {
    NaechsteReferenz().FWerteSetzen(value, limit, 0, 0);
    return *this;
  }

  // The same with a text value.
  CMessungSammlungBuilder& Text(const wchar_t* text) {
    NaechsteReferenz().TextWertSetzen(text);
    return *this;
  }

  CMessungReferenz* Letzte() const { return m_last; }
  CDatenReferenzBox* LetzteBox() const { return m_box; }
  CMessungReferenzSammlung& Sammlung() const { return m_sammlung; }

private:
  CMessungReferenz& Last() const {
    if (!m_last)
      throw std::logic_error("CMessungSammlungBuilder: call Messung first");
    return *m_last;
  }

  CDatenReferenzBox& LastBox() const {
    if (!m_box)
      throw std::logic_error("CMessungSammlungBuilder: call Box first");
    return *m_box;
  }

  CDatenReferenz& NaechsteReferenz() {
    CDatenReferenzBox& box = LastBox();
    if (m_next >= m_sammlung.Anzahl())
      throw std::logic_error("CMessungSammlungBuilder: more values than measurements");
    return *box.NeueReferenzEindeutig(m_sammlung.Messung(m_next++));
  }

  CMessungReferenzSammlung& m_sammlung;
  CMessungReferenz* m_last = nullptr;
  CDatenReferenzBox* m_box = nullptr;
  std::uint64_t m_next = 0;
};

}  // namespace testsupport
