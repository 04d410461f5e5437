// The channel-key index "Palvorns": every channel key (mode, channel with
// its sensor, location, instrument, parameter) gets a number the database
// assigns, which the archive data stores in place of the five texts. Both
// directions are cached for the whole process per settings identity and
// table; a cache is emptied at its next use once the settings' version has
// moved on.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"

#include <varnholt/format/Palvorn.h>

struct CPalvornIndexCaches;

class WESSAMIR_API CPalvornIndexTable : public CDatabaseTableAccessor {
public:
  // The longest text a key part may have in the table.
  static constexpr int kMaxText = CDatabaseColumnString::kBufferLength;

  explicit CPalvornIndexTable(const CDatabaseConnectionData& settings);
  ~CPalvornIndexTable() override;

  // True with the key's index; with insert a missing key is added first.
  // False, the index unchanged, when there is none. A key text over 255
  // characters is refused with CDatabaseAccessorException.
  bool GetIndex(const CPalvornMFC& key, long& index, bool insert);
  // False, the key unchanged, when the index is no row.
  bool GetPalvorn(long index, CPalvornMFC& key);
  // Inserts the key; the caches are not touched.
  void AddNewRow(const CPalvornMFC& key);
  void AddNewRow() override;
  // The current row's texts, the channel split at its first comma.
  CPalvornMFC GetCurrentPalvorn() const;
  const CDatabaseColumnList& PalvornList() const { return m_list; }

private:
  void SetKey(const CPalvornMFC& key);

  CDatabaseColumnLong m_id;
  CDatabaseColumnString m_mode;
  CDatabaseColumnString m_channel;
  CDatabaseColumnString m_location;
  CDatabaseColumnString m_instrument;
  CDatabaseColumnString m_parameter;
  CDatabaseColumnList m_list;
  CPalvornIndexCaches* m_caches;
};
