// The production database's statements as its writers send them, shared by
// the dialect's text tests and the engine tests.
#pragma once

#include <string>
#include <vector>

namespace dbtest {

// The collector base's script of ApplicationSignalId: lines ended by CR LF,
// indented by tabs.
inline const wchar_t kApplicationSignalIdScript[] =
    L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[ApplicationSignalId]') AND "
    L"OBJECTPROPERTY(id, N'IsUserTable') = 1)\r\n"
    L"BEGIN\r\n"
    L"\tCREATE TABLE[dbo].[ApplicationSignalId](\r\n"
    L"\t\t[Id][smallint] NOT NULL,\r\n"
    L"\t\t[Name][nvarchar](80) NOT NULL,\r\n"
    L"\tCONSTRAINT[PK_ApplicationSignalId] PRIMARY KEY NONCLUSTERED\r\n"
    L"\t(\r\n"
    L"\t\t[Id] ASC\r\n"
    L"\t)WITH(PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, "
    L"ALLOW_PAGE_LOCKS = ON) ON[PRIMARY]\r\n"
    L"\t) ON[PRIMARY]\r\n"
    L"END";

// Opens a BEGIN that the script using it closes with its own END. The name is passed as a plain
// literal between wide ones; adjacent literals join into one wide string, so a variable can't be
// passed.
#define LUMETRA_TABLE_TEST(name)                                                                              \
  L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[" name "]') AND OBJECTPROPERTY(id, " \
  L"N'IsUserTable') = 1) BEGIN\n"
// Starts with a space so that it can follow a closing bracket. It is used behind the key of
// MarathonId and behind the indexes of the two name tables.
#define LUMETRA_OPTIONS_A                                                                                      \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, "         \
  L"ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"
// The longer option list, used behind the unique indexes of MarathonDimensions, MarathonModeInfo
// and MarathonModeCounter. The scripts keep both spellings, so the dialect has to cope with
// either.
#define LUMETRA_OPTIONS_B                                                                                      \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, IGNORE_DUP_KEY = OFF, "         \
  L"DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"
// Makes two statements: one adds the constraint, the other switches its checking on, and both have
// to carry the same key name. Each ends with a line break, so that a following use or the closing
// END starts on a line of its own. The target table has to exist by then.
#define LUMETRA_FOREIGN_KEY(table, key, column, target, targetColumn)                                          \
  L"ALTER TABLE [dbo].[" table "] WITH CHECK ADD CONSTRAINT [" key "] FOREIGN KEY([" column                     \
  "]) REFERENCES [dbo].[" target "] ([" targetColumn "])\n"                                                    \
  L"ALTER TABLE [dbo].[" table "] CHECK CONSTRAINT [" key "]\n"

// The marathon tables' six scripts, one statement per line.
inline const std::vector<std::wstring> kMarathonScripts = {
    LUMETRA_TABLE_TEST("MarathonId")
    L"CREATE TABLE [dbo].[MarathonId]([Id] [smallint] NOT NULL, [Name] [nvarchar](256) NOT NULL, CONSTRAINT "
    L"[PK_MarathonId] PRIMARY KEY NONCLUSTERED ([Id] ASC)" LUMETRA_OPTIONS_A L") ON [PRIMARY]\n"
    L"END",
    LUMETRA_TABLE_TEST("MarathonPhysModeNames")
    L"CREATE TABLE [dbo].[MarathonPhysModeNames]([MarathonId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL) ON [PRIMARY]\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonPhysModeNames] ON [dbo].[MarathonPhysModeNames] ([MarathonId] "
    L"ASC, [PhysModeId] ASC)" LUMETRA_OPTIONS_A L"\n"
    L"END",
    LUMETRA_TABLE_TEST("MarathonParamModeNames")
    L"CREATE TABLE [dbo].[MarathonParamModeNames]([MarathonId] [smallint] NOT NULL, [ParamModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL, [PhysModeId] [smallint] NOT NULL) ON [PRIMARY]\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonParamModeNames] ON [dbo].[MarathonParamModeNames] ([MarathonId] "
    L"ASC, [ParamModeId] ASC)" LUMETRA_OPTIONS_A L"\n"
    L"END",
    LUMETRA_TABLE_TEST("MarathonDimensions")
    L"CREATE TABLE [dbo].[MarathonDimensions]([MarathonId] [smallint] NOT NULL, [Dimension] [tinyint] NOT NULL, "
    L"[ApplicationSignalId] [smallint] NOT NULL, [XMin] [real] NOT NULL, [XMax] [real] NOT NULL, [Step] [real] NOT "
    L"NULL, [Ramp] [bit] NOT NULL) ON [PRIMARY]\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonDimensions] ON [dbo].[MarathonDimensions] ([MarathonId] ASC, "
    L"[Dimension] ASC)" LUMETRA_OPTIONS_B L"\n"
    LUMETRA_FOREIGN_KEY("MarathonDimensions", "FK_MarathonDimensions_MarathonId", "MarathonId", "MarathonId", "Id")
    LUMETRA_FOREIGN_KEY("MarathonDimensions", "FK_MarathonDimensions_ApplicationSignalId", "ApplicationSignalId",
                        "ApplicationSignalId", "Id")
    L"END",
    LUMETRA_TABLE_TEST("MarathonModeInfo")
    L"CREATE TABLE [dbo].[MarathonModeInfo]([MarathonId] [smallint] NOT NULL, [ModeId] [smallint] NOT NULL, "
    L"[ParamModeId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT NULL, [Cell1] [int] NULL, [Ramp1] [int] NULL, "
    L"[Cell2] [int] NULL, [Ramp2] [int] NULL, [Cell3] [int] NULL, [Ramp3] [int] NULL, [Cell4] [int] NULL, [Ramp4] "
    L"[int] NULL, [Cell5] [int] NULL, [Ramp5] [int] NULL, [Cell6] [int] NULL, [Ramp6] [int] NULL) ON [PRIMARY]\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeInfo] ON [dbo].[MarathonModeInfo] ([MarathonId] ASC, [ModeId] "
    L"ASC)" LUMETRA_OPTIONS_B L"\n"
    LUMETRA_FOREIGN_KEY("MarathonModeInfo", "FK_MarathonModeInfo_MarathonId", "MarathonId", "MarathonId", "Id")
    L"END",
    LUMETRA_TABLE_TEST("MarathonModeCounter")
    L"CREATE TABLE [dbo].[MarathonModeCounter]([MarathonId] [smallint] NOT NULL, [FkIdent] [int] NOT NULL, "
    L"[ModeId] [smallint] NOT NULL) ON [PRIMARY]\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeCounter] ON [dbo].[MarathonModeCounter] ([MarathonId] ASC, "
    L"[FkIdent] ASC, [ModeId] ASC)" LUMETRA_OPTIONS_B L"\n"
    LUMETRA_FOREIGN_KEY("MarathonModeCounter", "FK_MarathonModeCounter_MarathonId", "MarathonId", "MarathonId", "Id")
    LUMETRA_FOREIGN_KEY("MarathonModeCounter", "FK_MarathonModeCounter_MainData", "FkIdent", "MainData", "PkIdent")
    L"END",
};

#undef LUMETRA_TABLE_TEST
#undef LUMETRA_OPTIONS_A
#undef LUMETRA_OPTIONS_B
#undef LUMETRA_FOREIGN_KEY

// Looks for Id 0 itself rather than for an empty table, so other marathons don't keep the seed row
// out. It needs the MarathonId table and therefore runs after the scripts.
inline const wchar_t kMarathonSeed[] =
    L"IF (SELECT COUNT(*) FROM MarathonId WHERE Id = 0) = 0 BEGIN    INSERT INTO MarathonId(Id, Name) VALUES (0, "
    L"N'EOL-Test') END";

// The identity tables' largest id, 0 or -1 for none.
inline const wchar_t kTypeIdMax[] =
    L"IF (SELECT COUNT(ID) FROM TypeId) = 0 BEGIN SELECT 0 as Max END ELSE BEGIN SELECT MAX(ID) AS Max FROM TypeId END";
// Answers for the fixed measurement 42. No rows give -1 and not 0, because 0 is a number in use: a
// measurement with the single defect 0 answers 0, and one without defects stays distinct from it.
inline const wchar_t kErrorDataHighestNr[] =
    L"IF (SELECT COUNT(Nr) FROM ErrorData WHERE [FkIdent] = 42) = 0 BEGIN SELECT -1 as Result END ELSE BEGIN SELECT "
    L"MAX(Nr) AS Result FROM ErrorData WHERE [FkIdent] = 42 END";

// The cross-reference table's numbered insert of a key, such as "1,2,3,4,5".
inline std::wstring CrossReferenceInsert(const std::wstring& key) {
  // The key is put into both branches as it stands, so it has to be five values parted by commas,
  // one for each column after PkIdent. The empty table needs a branch of its own because MAX over
  // no rows is null, and null + 1 is no number. With 1 as the highest PkIdent, the key "6,2,3,4,5"
  // enters the row 2,6,2,3,4,5.
  return L"IF (SELECT COUNT(*) FROM ProtocolCrossReference)=0 BEGIN INSERT INTO ProtocolCrossReference "
         L"(PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam) VALUES( 1," + key + L") END ELSE BEGIN INSERT "
         L"INTO ProtocolCrossReference (PkIdent,FkMode,FkInstance,FkLocation,FkInstrument,FkParam)SELECT "
         L"MAX(PkIdent)+1," + key + L" FROM ProtocolCrossReference END";
}
// Built by a function call when the program starts, unlike the literal arrays here, so
// initialisers of globals in other source files can't count on it being ready.
inline const std::wstring kCrossReferenceInsert = CrossReferenceInsert(L"1,2,3,4,5");

// The modes table's upgrade.
inline const wchar_t kModesUpgrade[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ModesPerMeasurement' AND "
    L"column_name = 'FkResultId' ) ALTER TABLE ModesPerMeasurement ADD FkResultId INT NOT NULL DEFAULT 0";

// The order repair of a history of PkIdents 101 and 205 with threshold 10.
inline const wchar_t kRepairBatch[] =
    L"DECLARE @repair INT\n"
    L"SET @repair = 1\n"
    L"UPDATE MainData SET [Ordinal] = 1 WHERE [PkIdent] = 101\n"
    L" UPDATE MainData SET Property=@repair WHERE [PkIdent] = 101\n"
    L"UPDATE MainData SET [Ordinal] = 2 WHERE [PkIdent] = 205\n"
    L"IF (SELECT COUNT(PkIdent) FROM MainData WHERE Time>=(SELECT Time FROM MainData WHERE PkIdent=101) AND "
    L"Time<=(SELECT Time FROM MainData WHERE PkIdent=205))>10 BEGIN SET @repair = 2 END\n"
    L" UPDATE MainData SET Property=@repair WHERE [PkIdent] = 205\n";

// Every table script of the system and the seed row of the marathons, as
// run gives them (twice: the scripts make their tables once).
template <typename Run>
void RunTableScriptsTwice(Run run) {
  // The first round meets missing tables and makes them. The second meets them all and must change
  // nothing, so a caller whose run reports failures sees a missing guard there.
  for (int round = 0; round < 2; ++round) {
    // Comes before the marathon scripts because MarathonDimensions has a foreign key to this
    // table.
    run(kApplicationSignalIdScript);
    // The order of the list matters: MarathonId stands first, as later scripts refer to it.
    // MarathonModeCounter also refers to MainData, which none of these scripts makes, so the
    // database has to bring it along.
    for (const std::wstring& script : kMarathonScripts)
      run(script);
    // Needs MarathonId, so it comes last in the round. In the second round it finds its row and
    // enters nothing.
    run(kMarathonSeed);
  }
}

// The three probes of a text column's declared length.
inline std::vector<std::wstring> LengthProbes(const std::wstring& table, const std::wstring& column) {
  // The order is part of the contract, as tests pick a probe by index. Probe 0 gives one row in
  // any case, with 0 for a missing column; probes 1 and 2 give no row then. Table and column are
  // put between quotes as they stand, so neither may contain a quote. For ApplicationSignalId and
  // Name, declared nvarchar(80), all three are expected to answer 80.
  return {L"SELECT ISNULL( COL_LENGTH( '" + table + L"', '" + column + L"'), 0) AS Result",
          L"select character_maximum_length from information_schema.columns where table_name = '" + table +
              L"' AND column_name = '" + column + L"'",
          L"SELECT prec FROM syscolumns WHERE name = '" + column + L"' AND id = (SELECT id FROM sysobjects WHERE name = '" +
              table + L"')"};
}

}  // namespace dbtest
