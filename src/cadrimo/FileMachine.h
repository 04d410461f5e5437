// The series of files a storing module writes into one mass-storage folder:
// the next file's name, the clean-up that keeps the folder within a number
// of files and a total size, and the notice that the current file has grown
// past its size limit. Also the mass-storage folders of the machine and of
// the project.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "cadrimo/FileNameBuilder.h"

namespace FileIO {

class CADRIMO_API CFileMachine {
public:
  using mask_t = CFileNameBuilder::mask_t;

  // Files go to the project's default folder, all parts empty, no limits.
  CFileMachine();
  // max_count is also the number of files kept, max_size the megabytes the
  // files may occupy, max_file_size the amount after which a new file is
  // due; 0 means no limit for each of them.
  CFileMachine(const wchar_t* folder, const mask_t& mask, const wchar_t* extension,
               const wchar_t* basename, const wchar_t* bench, const wchar_t* basetype,
               const wchar_t* type, const wchar_t* serial, const wchar_t* resultname,
               const wchar_t* teststeps, std::uint32_t count, std::uint32_t max_count,
               std::uint32_t max_size, std::uint32_t max_file_size);
  CFileMachine(const CFileMachine& other);
  CFileMachine& operator=(const CFileMachine& other);
  ~CFileMachine();

  void serial(const wchar_t* serial);
  // Folder and file name, and folder and pattern; relative to the project's
  // default folder when the folder lies inside it.
  const CString& name() const { return m_fullName; }
  const CString& pattern() const { return m_fullPattern; }
  void max_file_size(std::uint32_t max_file_size) { m_maxFileSize = max_file_size; }

  // An empty time stamp stands for the insertion time of the object under test.
  void build_name(const wchar_t* timestamp);
  // Moves on to the next file: the name of the next file is built and old
  // files are removed to make room for it. Returns the count.
  std::uint32_t operator++();
  // Counts an amount written to the current file; false once the sum passes
  // the file size limit, which tells the caller to move on to a new file.
  bool wrote(std::uint32_t amount);

private:
  bool handle_limits();

  CFileNameBuilder m_builder;
  CString m_folder;
  CString m_fullName;
  CString m_fullPattern;
  std::uint32_t m_maxSize;
  std::uint32_t m_written;
  std::uint32_t m_maxFileSize;
};

// The Application-sea "MassStorage" or, without it, the root of drive D or
// of the current drive, with the configured drive substitution.
CADRIMO_API CString GetLocalMassStoragePath();
// <base, or the local mass storage>\<subfolder>\<project name>\ .
CADRIMO_API CString GetProjectMassStoragePath(const wchar_t* subfolder, const wchar_t* base = nullptr);

}  // namespace FileIO
