IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[ApplicationSignalId]') AND OBJECTPROPERTY(id, N'IsUserTable') = 1)
BEGIN
	CREATE TABLE[dbo].[ApplicationSignalId](
		[Id][smallint] NOT NULL,
		[Name][nvarchar](80) NOT NULL,
	CONSTRAINT[PK_ApplicationSignalId] PRIMARY KEY NONCLUSTERED
	(
		[Id] ASC
	)WITH(PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON[PRIMARY]
	) ON[PRIMARY]
END