// CCommandLine: a program's command line split into its tokens, in order,
// with the double quotes around quoted tokens taken off.
#pragma once

#include <framework/FrameworkCore.h>

class ELSKET_API CCommandLine : public CStringArray {
public:
  explicit CCommandLine(const wchar_t* commandLine);
  ~CCommandLine() override;
};
