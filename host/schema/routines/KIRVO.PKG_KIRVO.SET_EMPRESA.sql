-- PROCEDURE KIRVO.PKG_KIRVO.SET_EMPRESA(EMPRESA)
-- Selects the session's current company until it is set again; NULL selects none (0). The company is
-- a number: a text that is not one raises the database's conversion error.
UPDATE KIRVO_SESSION_STATE SET VALUE = NVL(TO_NUMBER(:EMPRESA), 0) WHERE ATTRIBUTE = 'EMPRESA'
