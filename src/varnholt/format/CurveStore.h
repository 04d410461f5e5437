// One curve chunk: the key of a curve (its label) with up to three curves
// and three polygons, a content mask naming which of them hold data, and the
// label records that curve chunks and their containers share.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "varnholt/format/PalvornStore.h"

class CGtrDataChunkInfo;
class CIdNameDoubleMap;

// The text buffers of one label record. Built in the order of the record's
// fields (mode, channel, location, instrument, parameter, sensor); a class
// may swap the first two before the record is read or written.
class VARNHOLT_API CStoreLabel {
public:
  CStoreLabel(std::uint32_t dtype, int fields, wchar_t* mode, wchar_t* channel, wchar_t* location,
              wchar_t* instrument, wchar_t* parameter, wchar_t* sensor)
      : dtype(dtype), fields(fields), mode(mode), channel(channel), instrument(instrument), location(location),
        parameter(parameter), sensor(sensor) {}
  void SwapFirstTwo() { std::swap(mode, channel); }

  std::uint32_t dtype;
  int fields;
  wchar_t* mode;
  wchar_t* channel;
  wchar_t* instrument;
  wchar_t* location;
  wchar_t* parameter;
  wchar_t* sensor;
};

class VARNHOLT_API CCurveStore : public CPalvornStore {
  DECLARE_DYNAMIC(CCurveStore)

public:
  enum ContentBit : std::uint32_t {
    kKurve = 0x01,
    kGrenze = 0x02,
    kDieDaten = 0x04,
    kGrenzPolygon = 0x08,
    kRefSpektrum = 0x10,
    kRefPolygon = 0x20,
  };
  // The order in which the curve records follow each other in a file.
  static const std::uint32_t kRecordOrder[6];
  // The record version written in the mask word.
  static constexpr int kRecordVersion = 2;
  // The width of each of the two unit texts.
  static constexpr unsigned kUnitField = 10;

  explicit CCurveStore(const char dtype[4]);
  ~CCurveStore() override;

  void Create(const CString& instanceName, CModule* parent) override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void OnPopupDialog() override;

  virtual bool ReadLabels(CFile& file, CStoreLabel* label);
  virtual void WriteLabels(CFile& file, CStoreLabel* label);
  virtual int NrLabels(int /*bRead*/) { return NrLabelsStat(); }
  static int NrLabelsStat() { return 3; }
  virtual bool ReadOneCurve(CFile& file, CSigCurveExt* curve, const wchar_t* name, const CString& xUnit,
                            const CString& yUnit, CSigPairs* polygon);
  virtual void WriteOneCurve(CFile& file, CSigCurveExt* curve, const CSigPairs* polygon);
  virtual bool ReadExtraData(CFile& /*file*/) { return true; }
  virtual void WriteExtraData(CFile& /*file*/) {}
  virtual void ChunkInfoSetzen(CGtrDataChunkInfo* info);
  virtual bool ReadCurveData(CFile& file);
  virtual void WriteCurveData(CFile& file);

  // The label records of curves and containers. lastByte receives the last
  // byte of the channel field; the fields must lie before end.
  static bool ReadLabelsStat(CFile& file, CStoreLabel* label, char* lastByte, bool unicode, std::uint64_t end);
  static void WriteLabelsStat(CFile& file, CStoreLabel* label);

  CSigCurveExt* Kurve() { return &m_kurve; }
  CSigCurveExt* Grenze() { return &m_grenze; }
  CSigCurveExt* RefSpektrum() { return &m_refSpektrum; }
  CSigPairs* DieDaten() { return &m_dieDaten; }
  CSigPairs* GrenzPolygon() { return &m_grenzPolygon; }
  CSigPairs* RefPolygon() { return &m_refPolygon; }
  const CSigCurveExt* Kurve() const { return &m_kurve; }
  const CSigCurveExt* Grenze() const { return &m_grenze; }
  const CSigPairs* DieDaten() const { return &m_dieDaten; }
  const CSigPairs* GrenzPolygon() const { return &m_grenzPolygon; }
  const CSigPairs* RefPolygon() const { return &m_refPolygon; }

  int MeinTyp() const { return m_type; }
  const CString& MeineKurvenSind() const { return m_caption; }
  const CString& MeineKurvenIntern() const { return m_internalName; }
  bool SollKurvenAuslesen() const { return m_readCurves; }
  void SollKurvenAuslesen(bool read) { m_readCurves = read; }

  std::uint32_t DataVersion() const { return m_dataVersion; }
  std::uint32_t ContentMask() const { return m_contentMask; }
  void SetContentMask(std::uint32_t mask) { m_contentMask = mask & 0xFF; }
  std::uint32_t ReadMask() const { return m_readMask; }
  int CurveRecordVersion() const { return m_recordVersion; }
  // The flag byte of the label's channel field as last read.
  std::uint8_t LabelFlagByte() const { return m_labelFlags; }
  // The units table long unit texts are entered in; null without one.
  CIdNameDoubleMap* UnitMap() const { return m_unitMap; }
  void SetUnitMap(CIdNameDoubleMap* map) { m_unitMap = map; }

  bool KurveVorhanden(int bits) const;
  bool KurvenWirklichVorhanden() const;
  void Zuordnen(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
                const wchar_t* parameter, const wchar_t* sensor);
  bool GehoertZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location, const wchar_t* instrument,
                 const wchar_t* parameter, const wchar_t* sensor) const;
  CString Bezeichnung() const;
  CString StandardTitel() const;

  // Labels are Unicode when the tree's main chunk is of archive version 3 or
  // later; without a main chunk they are ANSI.
  bool UnicodeLabels();
  // A container reads thousands of stores one after the other, and the
  // samples of each push the next one's state out of the cache: it asks for
  // that state ahead, in two steps. First the store's own lines, then (when
  // those are at hand) what their pointers lead to: name texts and children.
  // keyOnly: what matching a label touches.
  void PrefetchState(bool keyOnly) const;
  void PrefetchOwned(bool keyOnly) const;
  // Enters each unit text of the measurement curve that needs 10 bytes or
  // more into the units table, so that the table written before the curves
  // names it.
  void EnterLongUnits();

protected:
  // Fails as a short payload (code 3).
  int Short();
  // The unit text as stored in 10 bytes.
  std::string UnitField(const CMeasuringUnit& unit);
  CString UnitFromField(const char* field) const;

  std::uint32_t m_dataVersion = 0;
  std::uint32_t m_maxVersion = 0;
  std::uint32_t m_contentMask = 0;
  int m_recordVersion = 0;
  std::uint32_t m_readMask = 0;
  std::uint32_t m_preallocation = 1;
  int m_type = 9;
  bool m_versionAlwaysStored = true;
  bool m_readCurves = true;
  CString m_caption;
  CString m_internalName = L"Kurven";
  std::uint8_t m_labelFlags = 0;

  // Names the store after its key (both names), where it is not so named.
  void NameNachSchluessel();

private:
  friend class CChunkStore;
  // The container's bookkeeping while it reads: where the store stood among
  // its children before, and the read whose labels named it last.
  std::size_t m_previousPlace = SIZE_MAX;
  std::uint64_t m_namedInRead = 0;
  // The name each read gives the store, built in room kept from the last.
  CString m_readName;
  void JoinName(CString& text) const;

  CSigCurveExt m_kurve;
  CSigCurveExt m_grenze;
  CSigCurveExt m_refSpektrum;
  CSigPairs m_dieDaten;
  CSigPairs m_grenzPolygon;
  CSigPairs m_refPolygon;
  CIdNameDoubleMap* m_unitMap = nullptr;
};
