// Stable ids for the clavis elements, test types and test benches met in
// archives: the names of the parameter data base are the main names; names
// an archive uses that the data base does not know are bound to an existing
// id as additional names (by the user, or from a saved sea list).
#pragma once

#include <framework/FrameworkCore.h>

#include <map>
#include <utility>

#include "dovrane/IdNameDoubleMap.h"
#include "fannulo/PrWin.h"
#include "undrava/Clavis.h"
#include "varnholt/index/StringClavis.h"

class CComboBox;
class CWnd;
class CClavisSet;
class CQIdx8Set;
class CResourceSea;

class VARNHOLT_API CArchivIdNameService {
public:
  // Categories: the clavis elements in clavis order, then type and bench.
  enum : int {
    catMode = 0,
    catInstrument = 1,
    catChannel = 2,
    catLocation = 3,
    catParameter = 4,
    catSensor = 5,
    catType = 6,
    catBench = 7,
    kCategories = 8,
  };

  using id_name_map_t = std::map<int, CString>;
  using name_id_map_t = std::map<CString, int, CIdNameDoubleMap::NameLess>;
  // parameter id -> (instrument id, parameter name)
  using inst_param_map_t = std::map<int, std::pair<int, CString>>;
  // Test-system assignments: key with mode -1 -> the five texts as written.
  using tamrel_map_t = std::map<CClavis, CStringClavis*>;

  CArchivIdNameService();
  CArchivIdNameService(const CArchivIdNameService& other);
  CArchivIdNameService& operator=(const CArchivIdNameService& other);
  ~CArchivIdNameService();

  void InitIdNameMap(int category, const id_name_map_t& names);
  void InitInstParamMap(const inst_param_map_t& parameters);

  // Categories 0..7; others give an empty table.
  const id_name_map_t& IdNameMap(int category) const;
  const name_id_map_t& NameIdMap(int category) const;
  const inst_param_map_t& InstParamMap() const { return m_instParams; }
  const tamrel_map_t& TamrelMap() const { return m_tamrel; }

  bool AddName(int category, const wchar_t* name, int id, int instrument = -1);
  int GetId(int category, const wchar_t* name) const;
  int GetIpId(const wchar_t* parameterName, int instrument) const;
  // "-" for -1, "?" for an id without a main name.
  CString GetName(int category, int id) const;
  // Null for an id without a main name.
  const CString* FindMainName(int category, int id) const;
  // The name is the main name of the id (an additional name otherwise).
  bool IsMainName(int category, const CString& name, int id) const;

  // Texts in clavis order: mode, instrument, channel, location, parameter, sensor.
  bool GetClavis(CClavis& out, const wchar_t* mode, const wchar_t* instrument, const wchar_t* channel,
                 const wchar_t* location, const wchar_t* parameter, const wchar_t* sensor) const;
  bool GetClavis(const CStringClavis& texts, CClavis& out) const;
  void GetClavisNames(const CClavis& clavis, CStringClavis& out) const;
  void FormatClavisNames(const CClavis& clavis, CString& out, const wchar_t* separator) const;

  // Assignments of the texts the test system writes (clavis order).
  bool AddTamrelClavis(const CClavis& clavis, const wchar_t* mode, const wchar_t* instrument,
                       const wchar_t* channel, const wchar_t* location, const wchar_t* parameter,
                       const wchar_t* sensor);
  bool GetTamrelClavis(CClavis& out, const wchar_t* mode, const wchar_t* instrument, const wchar_t* channel,
                       const wchar_t* location, const wchar_t* parameter, const wchar_t* sensor) const;
  bool GetTamrelNames(const CClavis& clavis, CStringClavis& out) const;

  bool BuildInstrParName(const std::pair<int, int>& instrumentParameter, CString& out) const;
  bool BuildLocaChanName(const std::pair<int, int>& locationChannel, CString& out) const;

  void FillComboBox(int category, CComboBox* combo, int select) const;
  void FillComboBoxInstParam(CComboBox* combo, int instrument, int select) const;

  void PrintClavisNames(const CClavisSet& set, PrWin::Category category) const;
  void PrintClavisNames(const CQIdx8Set& set, PrWin::Category category) const;

  // The nine lists "<prefix>-Modes" ... "<prefix>-TamrelPalvorn".
  void ResSeaExport(CResourceSea* sea, const wchar_t* prefix) const;
  void ResSeaImport(CResourceSea* sea, const wchar_t* prefix);

  void ResetAdditionalNames();
  void Neustart();

  INT_PTR ShowManagerDialog(CWnd* parent = nullptr);

protected:
  friend class CAssignClavisManagerDlg;
  // Drops the additional names of one category (the manager's "delete all").
  void ResetAdditionalNamesElement(int category);

  static bool ValidCategory(int category) { return category >= 0 && category < kCategories; }
  void RebuildNames(int category);
  CStringClavis* TakePooled();
  void DropTamrel();
  void CopyFrom(const CArchivIdNameService& other);
  void FreePool();

  id_name_map_t m_mainNames[kCategories];
  name_id_map_t m_allNames[kCategories];
  inst_param_map_t m_instParams;
  tamrel_map_t m_tamrel;
  // Pooled texts of the assignments: capacity 16, doubled when full;
  // entries behind the used count are reused.
  CStringClavis** m_pool = nullptr;
  int m_poolCapacity = 0;
  int m_poolUsed = 0;
};
