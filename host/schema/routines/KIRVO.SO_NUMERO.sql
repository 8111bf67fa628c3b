-- FUNCTION KIRVO.SO_NUMERO(TEXTO)
-- The digits of a text, in their order, as text; NULL when it holds none.
SELECT REGEXP_REPLACE(:TEXTO, '[^0-9]', '') FROM DUAL
