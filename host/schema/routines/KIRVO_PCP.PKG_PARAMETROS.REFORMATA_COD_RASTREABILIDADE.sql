-- FUNCTION KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(EMPRESA, CODIGO)
-- A traceability code as printed, the same for every company: without surrounding blanks, its first
-- nine characters in three groups of three and the rest as a fourth group, separated by '.'
-- ('240117012345' gives '240.117.012.345'). NULL when the code is NULL.
SELECT CASE
         WHEN T.C IS NULL THEN NULL
         ELSE SUBSTR(T.C, 1, 3)
              || CASE WHEN LENGTH(T.C) > 3 THEN '.' || SUBSTR(T.C, 4, 3) END
              || CASE WHEN LENGTH(T.C) > 6 THEN '.' || SUBSTR(T.C, 7, 3) END
              || CASE WHEN LENGTH(T.C) > 9 THEN '.' || SUBSTR(T.C, 10) END
       END
  FROM (SELECT TRIM(:CODIGO) C FROM DUAL) T
