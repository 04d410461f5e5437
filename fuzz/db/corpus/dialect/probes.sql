SELECT ISNULL( COL_LENGTH( 'MainData', 'Serial'), 0) AS Result
select character_maximum_length from information_schema.columns where table_name = 'MainData' AND column_name = 'Serial'
SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[spXmlRejectSort]') AND OBJECTPROPERTY(id, N'IsProcedure') = 1
SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData