// The persistent forms of a data-server connection: list lines and single
// entries of a sea, and the ".rdci" file. The status is never stored.
#include "ambrosk/settings/OstrelConnectionInfo.h"

#include "ambrosk/settings/RdciFile.h"
#include "ambrosk/settings/SettingsText.h"

#include <elsket/JsonData.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

namespace {

const wchar_t* const kOstrelRdciMember = L"OstrelConnectionSettings";
const wchar_t* const kOstrelRdciOtherMember = L"ResultDbConnectionSettings";
const wchar_t* const kOstrelListHeading = L" Server | Factory | Line | Label | https | active mark";

}  // namespace

void COstrelConnectionInfo::SeaListLookup(CResourceEntry* line, lookup::mode mode, bool& active) {
  if (!line)
    return;
  if (mode == lookup::write) {
    line->SetText(ServerName, 0);
    line->SetText(Factory, 1);
    line->SetText(Line, 2);
    line->SetText(Label, 3);
    line->SetBool(UseHttps, 4);
    line->SetBool(active, 5);
    return;
  }
  // Missing texts stay empty: a line without its factory or line is
  // incomplete rather than pointing at the defaults' data.
  ServerName = SettingsText::LineString(line, mode, 0, CString());
  Factory = SettingsText::LineString(line, mode, 1, CString());
  Line = SettingsText::LineString(line, mode, 2, CString());
  const CString label = SettingsText::LineString(line, mode, 3, CString());
  UseHttps = SettingsText::LineBool(line, mode, 4, false);
  active = SettingsText::LineBool(line, mode, 5, false);
  AfterRead(label);
  m_status = CnNotTested;
}

void COstrelConnectionInfo::SeaLookup(CResourceSea* sea, const wchar_t* key, lookup::mode mode, bool scrambled) {
  if (!sea || !key)
    return;
  const CString ext = CString(key) + L"Ext";
  if (mode == lookup::write) {
    if (scrambled) {
      sea->LookupSetString(ext, SettingsText::Scramble(ServerName), 0);
      sea->LookupSetString(ext, SettingsText::Scramble(Factory), 1);
      sea->LookupSetString(ext, SettingsText::Scramble(Line), 2);
      sea->LookupSetString(ext, SettingsText::Scramble(Label), 3);
      sea->LookupSetBool(ext, UseHttps, 4);
      sea->Delete(key);
    } else {
      sea->LookupSetString(key, ServerName, 0);
      sea->LookupSetString(key, Factory, 1);
      sea->LookupSetString(key, Line, 2);
      sea->LookupSetString(key, Label, 3);
      sea->LookupSetBool(key, UseHttps, 4);
      sea->Delete(ext);
    }
    return;
  }
  CString label = Label;
  if (scrambled) {
    ServerName = SettingsText::Unscramble(sea->LookupGetString(ext, 0, CString()));
    Factory = SettingsText::Unscramble(sea->LookupGetString(ext, 1, CString()));
    Line = SettingsText::Unscramble(sea->LookupGetString(ext, 2, CString()));
    label = SettingsText::Unscramble(sea->LookupGetString(ext, 3, CString()));
    UseHttps = sea->LookupGetBool(ext, 4, false);
  } else {
    sea->LookupString(mode, key, ServerName, 0);
    sea->LookupString(mode, key, Factory, 1);
    sea->LookupString(mode, key, Line, 2);
    sea->LookupString(mode, key, label, 3);
    sea->LookupBool(mode, key, UseHttps, 4);
  }
  AfterRead(label);
  m_status = CnNotTested;
}

CString COstrelConnectionInfo::ProposedFileName() const {
  return RdciFile::ProposedName(Label, L" YmbraConnectionInfo.rdci");
}

bool COstrelConnectionInfo::JsonWrite(CUnicodeFile& file) const {
  CJsonDataContainer json;
  CJsonDataItem* top = json.CreateTopLevelItem();
  CJsonDataItem* settings = top->AddMapItem(kOstrelRdciMember);
  settings->SetValueAsMap();
  settings->AddMapItem(L"Label")->SetValueString(Label);
  settings->AddMapItem(L"ServerName")->SetValueString(ServerName);
  settings->AddMapItem(L"Factory")->SetValueString(Factory);
  settings->AddMapItem(L"Line")->SetValueString(Line);
  settings->AddMapItem(L"UseHttps")->SetValueBool(UseHttps);
  return json.WriteToFile(file);
}

void COstrelConnectionInfo::JsonExport(const wchar_t* path) const {
  RdciFile::Export(path, [this](CUnicodeFile& file) { return JsonWrite(file); });
}

bool COstrelConnectionInfo::JsonImport(const wchar_t* path) {
  return RdciFile::Import(path, [this](CUnicodeFile& file) { return JsonImport(file); });
}

bool COstrelConnectionInfo::JsonImport(CUnicodeFile& file) {
  CJsonDataContainer json;
  const CJsonDataItem* settings = RdciFile::ReadSettings(
      json, file, kOstrelRdciMember, kOstrelRdciOtherMember,
      L"This file contains SQL Server connection info, not Ostrel connection info.",
      L"File does not contain Ostrel connection information.");
  if (!settings)
    return false;
  const auto text = [settings](const wchar_t* name) {
    return SettingsText::JsonMember(settings, name, CJsonDataItem::TypeString);
  };
  if (const CJsonDataItem* item = text(L"ServerName"))
    ServerName = SettingsText::JsonText(item);
  if (const CJsonDataItem* item = text(L"Factory"))
    Factory = SettingsText::JsonText(item);
  if (const CJsonDataItem* item = text(L"Line"))
    Line = SettingsText::JsonText(item);
  const CJsonDataItem* label = text(L"Label");
  const CString labelText = label ? SettingsText::JsonText(label) : CString();
  if (const CJsonDataItem* item = SettingsText::JsonMember(settings, L"UseHttps", CJsonDataItem::TypeBool))
    UseHttps = item->ValueBool();
  AfterRead(labelText);
  return true;
}

void COstrelConnectionInfoList::SeaLookup(CResourceSea* sea, const wchar_t* prefix, lookup::mode mode) {
  if (!sea)
    return;
  const CString name = CString(prefix ? prefix : L"") + L"List";
  if (mode == lookup::write) {
    CResourceList list(sea, name);
    list.RemoveAll();
    list.AddLineTail()->SetToComment(kOstrelListHeading);
    WriteLines(list);
    return;
  }
  ReadLines(sea, name, mode);
  // There are no older keys to fall back to.
  if (IsEmpty())
    AddTail(new COstrelConnectionInfo);
  if (!m_active)
    m_active = GetHead();
}
