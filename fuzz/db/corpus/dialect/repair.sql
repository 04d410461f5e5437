DECLARE @repair INT
SET @repair = 1
UPDATE MainData SET [Ordinal] = 1 WHERE [PkIdent] = 101
 UPDATE MainData SET Property=@repair WHERE [PkIdent] = 101
UPDATE MainData SET [Ordinal] = 2 WHERE [PkIdent] = 205
IF (SELECT COUNT(PkIdent) FROM MainData WHERE Time>=(SELECT Time FROM MainData WHERE PkIdent=101) AND Time<=(SELECT Time FROM MainData WHERE PkIdent=205))>10 BEGIN SET @repair = 2 END
 UPDATE MainData SET Property=@repair WHERE [PkIdent] = 205
