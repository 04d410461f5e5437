// The sequencer's history files, per type of test object: ".dhf" holds the
// value history, ".ma" the learn tables of the moving-average machines, each
// behind a format number of its own. Written whole or not at all, read all
// or nothing per store.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>
#include <vector>

class CTobrekkValueStore;
class CTobrekkLearnStore;

namespace TobrekkSequencer {

constexpr std::uint32_t kHistoryFormat = 1;

// Platform + "_" + base type; the "_" only when both are given.
TOBREKK_API CString HistoryFileName(const CString& baseType, const CString& platform);
// The locals folder (its separator ensured) with "History/".
TOBREKK_API CString HistoryFolder();
// The folder, the name made a valid file name, the extension.
TOBREKK_API CString HistoryFilePath(const CString& name, const wchar_t* extension);

// The format number, then the store's image; false leaves the store as it was.
TOBREKK_API bool ReadValueHistory(CFile& file, CTobrekkValueStore& store);
// The format number, then one learn-table image per store, in order; the
// first that fails ends the reading (earlier stores keep theirs).
TOBREKK_API bool ReadLearnHistory(CFile& file, const std::vector<CTobrekkLearnStore*>& stores);
// Creates the folder and writes the format number and the body into a
// temporary file that replaces the target only when everything succeeded.
TOBREKK_API bool WriteHistoryFile(const CString& path, const std::function<bool(CFile&)>& body);
// Moves every history file of the extension to its name plus ".bak";
// stops at the first that cannot be moved.
TOBREKK_API bool BackUpHistoryFiles(const wchar_t* extension);

}  // namespace TobrekkSequencer
