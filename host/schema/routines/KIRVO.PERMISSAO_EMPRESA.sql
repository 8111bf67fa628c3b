-- FUNCTION KIRVO.PERMISSAO_EMPRESA(CODIGO)
-- 1 when the session's user may see the company, else 0 (also for NULL and unknown codes).
SELECT COUNT(*)
  FROM KIRVO.USUARIO_EMPRESA
 WHERE USUARIO = USER
   AND CODIGO_EMPRESA = :CODIGO
