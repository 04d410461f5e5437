// The query dialog's options as a sea stores them: one entry
// "<prefix>-AbfrageOptionen" with types by base type, the requery delay in
// milliseconds, the list limit and the list-column bits. No window code, so
// the readers' fuzz target reads it too.
#pragma once

#include <framework/FrameworkCore.h>

class CResourceSea;

struct AMBROSK_API CResultDbQueryOptions {
  bool queryByBaseTypes = false;
  int requeryDelayMs = 700;
  int listLimit = 200;
  unsigned listColumns = 15;

  // The key is cut to 99 characters; a null sea does nothing.
  void SeaLookup(CResourceSea* sea, const wchar_t* prefix, int mode);
  static constexpr int kKeyLength = 99;
};
