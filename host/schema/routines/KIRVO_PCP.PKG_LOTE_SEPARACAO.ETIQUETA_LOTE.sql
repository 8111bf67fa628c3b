-- FUNCTION KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(DATA, CODIGO_PRODUTO, SEQUENCIA, FORMATACAO)
-- The label text of a separation lot: the format of the lot's destination with its placeholders
-- replaced: SEQ by the lot's sequence in at least three digits, PRODUTO by the product code, DD, MM
-- and AA by the lot date's day, month and two-digit year. A lot without a format uses
-- 'DD/MM/AA-PRODUTO-SEQ' (lot 3 of 17/01/2024 for product 0101: '17/01/24-0101-003').
-- NULL when the date, the product code or the sequence is NULL.
SELECT CASE
         WHEN T.DATA IS NULL OR :CODIGO_PRODUTO IS NULL OR T.SEQUENCIA IS NULL THEN NULL
         ELSE REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(NVL(:FORMATACAO, 'DD/MM/AA-PRODUTO-SEQ'),
                'SEQ', LPAD(T.SEQUENCIA, GREATEST(LENGTH(T.SEQUENCIA), 3), '0')),
                'PRODUTO', TO_CHAR(:CODIGO_PRODUTO)),
                'DD', SUBSTR(T.DATA, 1, 2)),
                'MM', SUBSTR(T.DATA, 4, 2)),
                'AA', SUBSTR(T.DATA, 7, 2))
       END
  FROM (SELECT TO_CHAR(:DATA, 'DD/MM/YY') DATA, TO_CHAR(:SEQUENCIA) SEQUENCIA FROM DUAL) T
