// Protocol items: one single value of a test with its key, limit, position,
// unit, evaluation settings, defect values and optional curves; a small view
// of one; and the list of items grouped by test step that evaluation fills
// and searches, recycling its items through a pool. The entry record is the
// item's binary form in archives (form 0) and elsewhere (form 1).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "varnholt/format/Palvorn.h"

class CDefectReportOrdner;
class CMiniProtocolItem;
class CSigCurve;
class CSigCurveExt;
class CSigPairs;

class VARNHOLT_API CProtocolItem : public CObject {
  DECLARE_DYNCREATE(CProtocolItem)

public:
  // Evaluation mode bits.
  static constexpr int kUpperLimit = 1;
  static constexpr int kLowerLimit = 2;
  static constexpr int kFurtherEval = 4;
  // Types with an identification prefix.
  static constexpr int kPlainValue = 1;
  static constexpr int kDefectReport = 32;
  // The longest text of an entry record, in UTF-8 bytes.
  static constexpr std::uint32_t kMaxRecordText = 199;

  CProtocolItem();
  CProtocolItem(const CProtocolItem& other);
  ~CProtocolItem() override;
  CProtocolItem& operator=(const CProtocolItem& other);
  CProtocolItem& operator=(const CMiniProtocolItem& view);

  virtual void ResetValues();

  const float& Value() const { return m_value; }
  void Value(const float& value) { m_value = value; }
  const float& Limit() const { return m_limit; }
  void Limit(const float& limit) { m_limit = limit; }
  const float& Position() const { return m_position; }
  void Position(const float& position) { m_position = position; }
  float Average() const { return m_average; }
  void Average(float average) { m_average = average; }
  CString Label() const { return m_label; }
  void Label(CString text) { m_label = std::move(text); }
  CString LongInstName() const { return m_longInstName; }
  void LongInstName(CString text) { m_longInstName = std::move(text); }
  CString Unit() const { return m_unit; }
  void Unit(CString text) { m_unit = std::move(text); }
  CString Specification() const { return m_specification; }
  void Specification(CString text) { m_specification = std::move(text); }
  CString Definition() const { return m_definition; }
  void Definition(CString text) { m_definition = std::move(text); }
  CString MinPolygon() const { return m_minPolygon; }
  void MinPolygon(CString text) { m_minPolygon = std::move(text); }
  CString MaxPolygon() const { return m_maxPolygon; }
  void MaxPolygon(CString text) { m_maxPolygon = std::move(text); }
  CString ECPolygon() const { return m_ecPolygon; }
  void ECPolygon(CString text) { m_ecPolygon = std::move(text); }
  const CPalvornMFC& Palvorn() const { return m_palvorn; }
  void Palvorn(const CPalvornMFC& key) { m_palvorn = key; }
  int DefCode() const { return m_defCode; }
  void DefCode(int code) { m_defCode = code; }
  int ExtCode() const { return m_extCode; }
  int DefGroup() const { return m_defGroup; }
  int Priority() const { return m_priority; }
  void SetDefectValues(int defCode, int extCode, int defGroup, int priority);
  int EvalMode() const { return m_evalMode; }
  void EvalMode(int mode) { m_evalMode = mode; }
  void EnableEval(int bits) { m_evalMode |= bits; }
  void DisableEval(int bits) { m_evalMode &= ~bits; }
  int Type() const { return m_type; }
  void SetType(int type) { m_type = type; }
  bool IsOfType(int bits) const { return (m_type & bits) == bits; }
  void Measured(bool measured) { m_measured = measured ? 1 : 0; }
  bool IsMeasured() const { return m_measured != 0; }
  void Store(int store) { m_toStore = store; }
  int ToStore() const { return m_toStore; }
  int EntryNumber() const { return m_entryNumber; }
  void EntryNumber(int number) { m_entryNumber = number; }

  // 1 fulfilled, 0 not, -1 not evaluated; bit 2 decides over bit 1.
  int EvalOK() const;

  const CSigCurveExt* Curve() const { return m_curve.get(); }
  CSigCurveExt* GetCurve() { return m_curve.get(); }
  const CSigCurveExt* CurveLimit() const { return m_curveLimit.get(); }
  CSigCurveExt* GetCurveLimit() { return m_curveLimit.get(); }
  const CSigPairs* Track() const { return m_track.get(); }
  CSigPairs* GetTrack() { return m_track.get(); }
  const CSigPairs* TrackLimit() const { return m_trackLimit.get(); }
  CSigPairs* GetTrackLimit() { return m_trackLimit.get(); }
  // Null drops the owned object; otherwise it is assigned from the argument,
  // created as a copy when there is none yet.
  void SetCurve(const CSigCurveExt* curve);
  void SetCurveLimit(const CSigCurveExt* curve);
  void SetStdCurve(const CSigCurve* curve);
  void SetStdCurveLimit(const CSigCurve* curve);
  void SetTrack(const CSigPairs* track);
  void SetTrackLimit(const CSigPairs* track);

  void LetzteMessungLernen(float value);
  void NeueLernparameter(int a, int b, float value);

  // Equal type and key.
  bool operator==(const CProtocolItem& other) const;
  bool operator<(const CProtocolItem& other) const;
  bool operator>(const CProtocolItem& other) const { return other < *this; }
  // 1, -1 or 0: type, then channel, instrument, location and parameter.
  int operator%(const CProtocolItem& other) const;

  // Prefix of the type, then mode/instrument/channel/location/parameter;
  // blanks and colons after the first character become '_'.
  CString IdentificationString() const;
  static void ParseIdentificationString(const wchar_t* text, CString& prefix, CPalvornMFC& key);
  static CPalvornMFC::Pattern pattern(const wchar_t* text);

  // The entry record in form 0 (archives) or 1; reading is false when the
  // record ends early or a text count is 200 or more.
  bool AusDateiLesen(CFile& file, int form);
  void InDateiSchreiben(CFile& file, int form) const;

protected:
  void SetValues(float value, float limit, float average, float position, bool measured);

private:
  friend class CProtocolItemList;
  friend class CMiniProtocolItem;
  void Clear();

  std::int32_t m_entryNumber = 0;
  CString m_label;
  CString m_longInstName;
  float m_value = 0;
  float m_limit = 0;
  float m_average = 0;
  float m_position = 0;
  CString m_unit;
  CString m_specification;
  CString m_definition;
  CString m_minPolygon;
  CString m_maxPolygon;
  CString m_ecPolygon;
  std::int32_t m_defCode = 0;
  std::int32_t m_extCode = 0;
  std::int32_t m_defGroup = 0;
  std::int32_t m_priority = 0;
  CPalvornMFC m_palvorn;
  std::int32_t m_evalMode = 0;
  std::int32_t m_type = kPlainValue;
  std::int32_t m_measured = 0;
  std::int32_t m_toStore = 1;
  std::unique_ptr<CSigCurveExt> m_curve;
  std::unique_ptr<CSigCurveExt> m_curveLimit;
  std::unique_ptr<CSigPairs> m_track;
  std::unique_ptr<CSigPairs> m_trackLimit;
};

// A view of one item's value, limit and position with references to its
// unit, specification and key.
class VARNHOLT_API CMiniProtocolItem {
public:
  CMiniProtocolItem() = default;
  CMiniProtocolItem(const CMiniProtocolItem& other) = default;
  CMiniProtocolItem& operator=(const CMiniProtocolItem& other) = default;
  explicit CMiniProtocolItem(const CProtocolItem& item);
  // Numbers from values, references from texts.
  CMiniProtocolItem(const CProtocolItem& texts, const CProtocolItem& values, void* user);

  float Value() const { return m_value; }
  float Limit() const { return m_limit; }
  float Position() const { return m_position; }
  const CString& Unit() const;
  const CString& Specification() const;
  const CPalvornMFC& Palvorn() const;
  void* User() const { return m_user; }
  void swap(CMiniProtocolItem& other);

private:
  float m_value = 0;
  float m_limit = 0;
  float m_position = 0;
  const CString* m_unit = nullptr;
  const CString* m_specification = nullptr;
  const CPalvornMFC* m_palvorn = nullptr;
  void* m_user = nullptr;
};

class VARNHOLT_API CProtocolItemList {
public:
  // The items of one test step.
  class CIdObList : public CObject {
  public:
    CString name;
    CObList items;
  };

  struct Position {
    POSITION group = nullptr;
    POSITION item = nullptr;
    bool IsValid() const { return group != nullptr; }
  };

  CProtocolItemList() = default;
  CProtocolItemList(const CProtocolItemList&) = delete;
  CProtocolItemList& operator=(const CProtocolItemList&) = delete;
  virtual ~CProtocolItemList();

  CProtocolItem* AddNewItem(const CPalvornMFC& key);
  CProtocolItem* Find(const CPalvornMFC& pattern) const;
  CProtocolItem* FindOrAdd(const CPalvornMFC& key);
  void FindItems(std::vector<CProtocolItem*>& out, const CPalvornMFC& pattern, bool measuredOnly, int typeMask,
                 bool toStoreOnly) const;

  Position GetHeadPosition() const;
  CProtocolItem* GetNext(Position& position) const;
  CProtocolItem* GetAt(const Position& position) const;
  bool NextPositionValid(Position& position) const;
  bool NextPositionLike(Position& position, const CPalvornMFC& pattern, bool measuredOnly, int typeMask,
                        bool toStoreOnly) const;
  bool RemoveAt(Position& position, bool destroy);

  int GetCount() const;
  int GetMeasuredCount() const;
  int GetUnusedCount() const { return static_cast<int>(m_pool.GetCount()); }
  void CleanAll();
  void ResetAll();
  void SetValues(CProtocolItem* item, float value, float limit, float average, float position, const CString& text,
                 int number, bool flag);

  void SetDefectOrdner(CDefectReportOrdner* folder) { m_defectFolder = folder; }
  CDefectReportOrdner* GetDefectOrdner() const { return m_defectFolder; }

private:
  static CIdObList* Group(POSITION p, const CObList& groups) {
    return static_cast<CIdObList*>(const_cast<CObList&>(groups).GetAt(p));
  }
  static bool Passes(const CProtocolItem& item, const CPalvornMFC& pattern, bool measuredOnly, int typeMask,
                     bool toStoreOnly);
  // The group whose name the pattern's mode selects, or every group for "*".
  template <class F>
  void ForSelectedGroups(const CPalvornMFC& pattern, F&& visit) const;

  CObList m_groups;
  CObList m_pool;
  CDefectReportOrdner* m_defectFolder = nullptr;
};
