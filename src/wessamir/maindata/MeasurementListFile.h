// Measurement list files (".ml"): a saved selection of measurements as the
// list of their idents, written from a temporary id table and read back
// into one, where idents MainData no longer knows are dropped again.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CTemporaryTable;

namespace CMeasurementListFile {

// The file dialogs' filter in the interface language.
WESSAMIR_API CString FileDialogFilter();
// Writes every ident of the table, replacing the file; false when the file
// could not be written.
WESSAMIR_API bool Write(const CString& path, CTemporaryTable& table);
// Adds the file's idents to the table. The idents read (a repeated one and
// one the table held counted too) minus those MainData does not know, whose
// number goes to *removed; 0 and nothing changed when the file cannot be
// read.
WESSAMIR_API int ReadAdd(CTemporaryTable& table, const CString& path, long* removed = nullptr);
// The same after emptying the table.
WESSAMIR_API int Read(CTemporaryTable& table, const CString& path, long* removed = nullptr);
// ReadAdd of a document held in memory.
WESSAMIR_API int ReadAddText(CTemporaryTable& table, const CString& xml, long* removed = nullptr);
// The idents of a list text: its pieces between "§", each read as _wtoi
// reads it; empty pieces are skipped.
WESSAMIR_API std::vector<long> SplitIdents(const CString& text);
// Deletes the table's idents that MainData lacks; their number.
WESSAMIR_API long RemoveMissingIdents(CTemporaryTable& table);

}  // namespace CMeasurementListFile
