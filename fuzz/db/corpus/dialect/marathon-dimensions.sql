IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MarathonDimensions]') AND OBJECTPROPERTY(id, N'IsUserTable') = 1) BEGIN
CREATE TABLE [dbo].[MarathonDimensions]([MarathonId] [smallint] NOT NULL, [Dimension] [tinyint] NOT NULL, [ApplicationSignalId] [smallint] NOT NULL, [XMin] [real] NOT NULL, [XMax] [real] NOT NULL, [Step] [real] NOT NULL, [Ramp] [bit] NOT NULL) ON [PRIMARY]
CREATE UNIQUE CLUSTERED INDEX [UC_MarathonDimensions] ON [dbo].[MarathonDimensions] ([MarathonId] ASC, [Dimension] ASC) WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, IGNORE_DUP_KEY = OFF, DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
ALTER TABLE [dbo].[MarathonDimensions] WITH CHECK ADD CONSTRAINT [FK_MarathonDimensions_MarathonId] FOREIGN KEY([MarathonId]) REFERENCES [dbo].[MarathonId] ([Id])
ALTER TABLE [dbo].[MarathonDimensions] CHECK CONSTRAINT [FK_MarathonDimensions_MarathonId]
END