/*
 * Turns a table of measurement idents into a small XML document and back. Write walks the table
 * once and joins the idents into one text under the root. The reading functions all end in
 * AddIdents, which splits that text, adds what the table lacks and then removes idents without a
 * row in MainData. A connection is held across the table calls, and the cleanup comes last because
 * it judges the filled table.
 */
#include "wessamir/maindata/MeasurementListFile.h"

#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/tables/TemporaryTable.h"

#include <elsket/XmlDocument.h>

#include <cstdlib>
#include <string>

#include "resource.h"

namespace {

const wchar_t kListRoot[] = L"MessungenListe";
const wchar_t kListIdents[] = L"PkIdents";
const wchar_t kListCount[] = L"Anzahl";
const wchar_t kListIdentColumn[] = L"Ident";
// Written as an escape, so the character does not depend on the encoding the source is read in.
const wchar_t kListSeparator = L'\u00A7';

// The text of the root's first child of that name; the root's own name and
// the count are not looked at.
CString ListText(CXmlDocument& document) {
  const CXmlNodeList& children = document.RootNode()->SubNodes();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    const CXmlNode* child = children.GetNextNode(pos);
    if (child->Type() == XmlNodeElement && child->Name() == kListIdents)
      return child->Value();
  }
  return CString();
}

// The idents of the list text go into the table over one held connection.
int AddIdents(CTemporaryTable& table, const CString& text, long* removed) {
  COpenConnection use = table.GetOpenConnection();
  int counted = 0;
  for (long ident : CMeasurementListFile::SplitIdents(text)) {
    if (!table.Contains(ident))
      table.AddNewRow(ident);
    ++counted;
  }
  const long gone = CMeasurementListFile::RemoveMissingIdents(table);
  if (removed)
    *removed = gone;
  return counted - static_cast<int>(gone);
}

}  // namespace

namespace CMeasurementListFile {

CString FileDialogFilter() { return WessamirString(IDS_WESSAMIR_MEASUREMENT_LIST_FILTER); }

bool Write(const CString& path, CTemporaryTable& table) {
  CXmlDocument document;
  document.StartNewDocument();
  CXmlNode* root = document.RootNode();
  root->SetName(kListRoot);
  CXmlNode* idents = root->NewSubNode(kListIdents);
  CDatabaseColumnLong id(kListIdentColumn);
  CDatabaseReader reader = table.GetTableReader(CString(), {&id});
  idents->NewAttribute(kListCount)->SetValue(static_cast<int>(reader->Rows()));
  // Every ident is written, however long the list grows.
  std::wstring text;
  // Each ident is followed by a separator, the last one too: 12 and 40 become "12§40§".
  // SplitIdents skips the empty piece this leaves at the end.
  for (; !reader->Empty(); reader->MoveNext()) {
    text += std::to_wstring(static_cast<int>(id.m_value));
    text += kListSeparator;
  }
  idents->SetValue(CString(text.c_str(), static_cast<int>(text.size())));
  return document.WriteDocument(path, CString()) != 0;
}

int ReadAdd(CTemporaryTable& table, const CString& path, long* removed) {
  CXmlDocument document;
  if (document.ReadDocument(path) == 0)
    return 0;
  return AddIdents(table, ListText(document), removed);
}

int Read(CTemporaryTable& table, const CString& path, long* removed) {
  COpenConnection use = table.GetOpenConnection();
  // Emptied before the file is opened, so a file that cannot be read leaves an empty table and the
  // result 0.
  table.ClearTable(CString());
  return ReadAdd(table, path, removed);
}

int ReadAddText(CTemporaryTable& table, const CString& xml, long* removed) {
  CXmlDocument document;
  if (document.ParseXMLFromString(xml) == 0)
    return 0;
  return AddIdents(table, ListText(document), removed);
}

std::vector<long> SplitIdents(const CString& text) {
  std::vector<long> idents;
  const wchar_t* p = text.GetString();
  const wchar_t* end = p + text.GetLength();
  while (p < end) {
    const wchar_t* piece = p;
    while (p < end && *p != kListSeparator)
      ++p;
    if (p > piece) {
      // The copy ends the piece with a null, which _wtoi needs; a piece without leading digits
      // gives 0.
      const std::wstring digits(piece, p);
      idents.push_back(_wtoi(digits.c_str()));
    }
    if (p < end)
      ++p;
  }
  return idents;
}

long RemoveMissingIdents(CTemporaryTable& table) {
  CString sql;
  // The whole table is checked, so idents it held before the reading can go as well.
  sql.Format(L"DELETE FROM %s WHERE %s NOT IN (SELECT PkIdent FROM MainData)", table.TableName().GetString(),
             kListIdentColumn);
  return table.ExecuteSqlCommand(sql);
}

}  // namespace CMeasurementListFile
