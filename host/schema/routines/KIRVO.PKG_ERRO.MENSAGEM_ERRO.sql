-- FUNCTION KIRVO.PKG_ERRO.MENSAGEM_ERRO(MENSAGEM)
-- The text a user reads for an error message:
-- - a message holding an application error "ORA-20nnn: text" gives that text, up to the end of its
--   line (the lines after it, such as the error stack, are left out);
-- - another message with a database code gives "Erro no banco de dados: " and the message without its
--   first "ORA-nnnnn: " code;
-- - any other message gives "Ocorreu um erro: " and the message; NULL gives NULL.
SELECT CASE
         WHEN Y.APLICACAO = 1 THEN
           REGEXP_REPLACE(SUBSTR(Y.RESTO, 1, INSTR(Y.RESTO || Y.NL, Y.NL) - 1), '[[:space:]]+$', '')
         WHEN Y.M IS NULL THEN NULL
         WHEN Y.CODIGO = 1 THEN
           'Erro no banco de dados: ' || SUBSTR(Y.M, 1, Y.P_ORA - 1) || LTRIM(SUBSTR(Y.M, Y.P_ORA + 10), ' ')
         ELSE 'Ocorreu um erro: ' || Y.M
       END
  FROM (SELECT X.M,
               X.NL,
               X.P_ORA,
               CASE WHEN X.P_APP > 0
                     AND REGEXP_REPLACE(SUBSTR(X.M, X.P_APP, 10), '^ORA-20[0-9]{3}:$', 'S') = 'S'
                    THEN 1 ELSE 0 END APLICACAO,
               CASE WHEN X.P_ORA > 0
                     AND REGEXP_REPLACE(SUBSTR(X.M, X.P_ORA, 10), '^ORA-[0-9]{5}:$', 'S') = 'S'
                    THEN 1 ELSE 0 END CODIGO,
               LTRIM(SUBSTR(X.M, X.P_APP + 10), ' ') RESTO
          FROM (SELECT :MENSAGEM M,
                       INSTR(:MENSAGEM, 'ORA-20') P_APP,
                       INSTR(:MENSAGEM, 'ORA-') P_ORA,
                       '
' NL
                  FROM DUAL) X) Y
