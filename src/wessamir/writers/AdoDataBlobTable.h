// The blob tables of the production database: BlobData holds the bytes of a
// whole file per row, BlobInfo one catalogue row per blob with its backup
// fields. The system writes blobs and never reads their bytes back.
// Each operation opens a connection of its own; one thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/ado/Ado.h>

#include <memory>

#include "wessamir/writers/AdoKeysTable.h"

class CDatabaseConnectionData;

class WESSAMIR_API CAdoDataBlobTable {
public:
  // The settings must outlive the table.
  explicit CAdoDataBlobTable(const CDatabaseConnectionData* settings);
  virtual ~CAdoDataBlobTable();
  CAdoDataBlobTable(const CAdoDataBlobTable&) = delete;
  CAdoDataBlobTable& operator=(const CAdoDataBlobTable&) = delete;

  // True when BlobData holds a row of that ident and type; false after an
  // error (shown), so a caller that writes when none exists goes on.
  bool BlobExists(int ident, int blobType);
  // Copies the bytes; the buffer only grows, a smaller blob reuses it.
  void SetData(const void* bytes, int length);
  // One BlobData row of m_ident, m_blobType, m_blobLen and the buffer; a
  // length of 0 leaves BlobData unassigned.
  bool WriteBlob();

  const CString& TableName() const { return m_tableName; }
  int BufferSize() const { return m_bufferSize; }
  const unsigned char* Buffer() const { return m_buffer.get(); }

  // Set by the caller before WriteBlob (the length by SetData).
  int m_ident = 0;
  int m_blobType = 0;
  int m_blobLen = 0;

private:
  void ShowError() const;

  const CDatabaseConnectionData* m_settings;
  CString m_tableName;
  db::ado::RecordsetPtr m_recordset;  // only while WriteBlob runs
  std::unique_ptr<unsigned char[]> m_buffer;
  int m_bufferSize = 0;
};

class WESSAMIR_API CAdoDataBlobInfoTable : public CAdoKeysTable {
public:
  explicit CAdoDataBlobInfoTable(const CDatabaseConnectionData* settings);

  void ReadRecord() override;
  // "INSERT INTO BlobInfo (FkIdent, BlobType, BackupStatus, BackupMedium) …"
  // through ExecuteSql, which shows its own failures.
  bool InsertRecord() override;

  // Set by the caller before InsertRecord.
  int m_fkIdent = 0;
  int m_blobType = 0;
  int m_backupStatus = 0;
  int m_backupMedium = 0;
};
